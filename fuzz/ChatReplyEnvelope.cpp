// Fuzz target for the '|' reply envelope: the input is a reply body, read as the answer to a
// sign-on, to the legacy room list and to a heartbeat. Every reply either gives a command or a
// BackendErrorException; the commands run.
#include <cstdint>
#include <exception>

#include "fuzz/ChatFuzzSupport.h"
#include "src/chat/core/connection/SignOnResponseParser.h"
#include "src/chat/core/session/HeartbeatManager.h"
#include "src/chat/core/session/IZQSignOnListener.h"
#include "src/chat/core/session/ZQRoomListParsers.h"
#include "src/chat/core/session/ZQSessionResponseParsers.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

namespace {

class Nobody : public IZQSignOnListener {
public:
    void onSignOnSuccess(int, const std::string&) override {}
    void onSignOnFailed(const std::string&) override {}
};

// As the transaction layer would: the parsed command, or the failure command of the exception.
void chatFuzzReply(IZQResponseParser& parser, const ByteBuffer& payload) {
    std::shared_ptr<ICommand> command;
    try {
        try {
            command = parser.parse(payload);
        } catch (const BackendErrorException& error) {
            command = parser.handleError(error.errorCode(), error.reason());
        } catch (const std::exception&) {
            command = parser.handleError(-1, "Unknown error");
        }
    } catch (const std::exception&) {
        return;  // a failure command that cannot be built is logged and dropped by the callback
    }
    if (command) command->process();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& s = chat_fuzz::services();
    ByteBuffer payload(0);
    payload.putBytes(reinterpret_cast<const char*>(data), size);
    static auto listener = std::make_shared<Nobody>();
    static auto beats = std::make_shared<HeartbeatManager::HeartbeatListener>(std::weak_ptr<HeartbeatManager>());
    SignOnResponseParser signOn(listener, nullptr, 2600);
    FetchPersistentChatRoomsResponseParser rooms(s.roomFactory, s.responses, 3800, nullptr);
    HeartbeatResponseParser heartbeat(s.responses, 2200, beats);
    chatFuzzReply(signOn, payload);
    chatFuzzReply(rooms, payload);
    chatFuzzReply(heartbeat, payload);
    return 0;
}
