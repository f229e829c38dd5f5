// Fuzz target for what the rich-text page hands back to native code: one input is read as a
// page's answer to a call (the reply envelope), as the text after "rteapp://" (a callback), and,
// when it is JSON, as the result of setting a message. Nothing may throw or crash; a decoded
// reply has either a result or an error, never both; a decoded callback names its event.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/reader/F2MessageRteCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = F2MessageRteCodec::decodeReply(text);
    if (reply.result.has_value() == reply.error.has_value()) std::abort();
    if (const auto callback = F2MessageRteCodec::decodeCallbackUrl("rteapp://" + text)) {
        if (callback->ok() && !callback->data.isNull()) (void)F2MessageRteCodec::linkFromData(callback->data);
    } else {
        std::abort();
    }
    Json::Value value;
    if (MSG::JsonRead::parse(text, value)) {
        (void)F2MessageRteCodec::contentInfo(value);
        (void)F2MessageRteCodec::linkFromData(value);
        Json::Value arguments(Json::arrayValue);
        arguments.append(value);
        if (const auto script = F2MessageRteCodec::scriptForFunction("RTE_FUNC_SET_MESSAGE", arguments)) {
            if (script->rfind(F2MessageRteCodec::kEntryPoint, 0) != 0) std::abort();
        }
    }
    // The page side: whatever event name comes in, its address decodes back to it.
    const auto url = F2MessageRteCodec::callbackUrl(text, std::nullopt);
    const auto back = F2MessageRteCodec::decodeCallbackUrl(url);
    if (!back || (back->ok() && back->name != text)) std::abort();
    return 0;
}
