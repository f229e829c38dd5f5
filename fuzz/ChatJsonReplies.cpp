// Fuzz target for the chat's JSON replies (room service and history service): the input is a
// reply body, read by every JSON reply parser. A reply gives a command or a failure; the
// main-thread part of the model-building ones runs.
#include <cstdint>
#include <exception>

#include "fuzz/ChatFuzzSupport.h"
#include "src/chat/core/session/FetchChatHistoryWqsResponseParser.h"
#include "src/chat/core/session/ZQRoomListParsers.h"
#include "src/chat/core/session/ZQSessionResponseParsers.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace {

void chatFuzzJson(IZQResponseParser& parser, const ByteBuffer& payload) {
    try {
        if (auto command = parser.parse(payload)) command->process();
    } catch (const std::exception&) {
        // every failure reaches handleError through the transaction layer
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& s = chat_fuzz::services();
    static auto room = s.roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-FUZZ"), "Fuzz", {});
    ByteBuffer payload(0);
    payload.putBytes(reinterpret_cast<const char*>(data), size);
    CreateOrRestoreSessionWqsResponseParser restore(s.roomFactory, s.responses, nullptr, {});
    QueryRoomDetailsWqsResponseParser details(s.responses, room, false);
    CreateTransientChatRoomWqsResponseParser created(ChatRoomId("CHAT-1000-0-1"), s.responses);
    InviteTransientChatUsersWqsResponseParser invited(ChatRoomId("CHAT-1"), s.responses);
    TypingNotificationWqsResponseParser typing(s.responses);
    FetchChatHistoryWqsResponseParser history(s.messageFactory, s.responses, room->chatTranscript(), true, false);
    for (IZQResponseParser* parser : std::initializer_list<IZQResponseParser*>{&restore, &details, &created, &invited,
                                                                              &typing, &history})
        chatFuzzJson(*parser, payload);
    return 0;
}
