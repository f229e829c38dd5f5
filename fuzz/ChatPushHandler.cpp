// Fuzz target for the chat push entry: the input is one push payload, tokenized as the session's
// push handler does and processed; the commands it queues run against an empty session model.
// Nothing may escape the processor.
#include <cstdint>

#include "fuzz/ChatFuzzSupport.h"
#include "src/chat/core/network/push/ZQPushProcessor.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& s = chat_fuzz::services();
    static auto processor =
        std::make_shared<ZQPushProcessor>(s.pushes, s.queue, s.messageFactory, s.repository, s.localUser);
    ByteArrayTokenizer payload(reinterpret_cast<const char*>(data), static_cast<int>(size), false, true);
    processor->process(payload);
    return 0;
}
