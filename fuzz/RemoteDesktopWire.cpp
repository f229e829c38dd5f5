// Fuzz target for the remote-desktop kit's session wire as the engine reads it from the host:
// messages are cut from the stream until it runs dry or a fault is refused.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/remotedesktop/Wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace rd = platform::remotedesktop;
    platform::Data buffer(data, data + size);
    try {
        while (auto message = rd::Wire::take(buffer)) {
            if (message->payload.size() > rd::kMaxPayload) std::abort();
            if (message->type == rd::MessageType::Channel) rd::Wire::splitChannel(message->payload);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
