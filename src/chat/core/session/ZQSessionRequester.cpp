/*
 * Sends every chat request of the session through one IPullRequester. Each method makes a builder
 * for the request and a parser for its reply, gives the parser what it will need to act on the
 * answer, such as the room, message, transcript or callback, and hands over both. The methods
 * return nothing, so an outcome can come back only by way of the parser. The one piece of state
 * that changes between calls is leftRooms_, filled on leaving a room and passed along when the
 * session is restored.
 */
#include "src/chat/core/session/ZQSessionRequester.h"

#include <cmath>

#include "platform/foundation/Clock.h"

#include "src/chat/core/network/pull/IPullRequester.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/FetchChatHistoryWqsResponseParser.h"
#include "src/chat/core/session/ZQRoomListParsers.h"
#include "src/chat/core/session/ZQSessionRequestBuilders.h"
#include "src/chat/core/session/ZQSessionResponseParsers.h"

namespace {

// The room service's arguments take 64-bit ids while callers hold int. A vector does not convert
// to one of another element type, so the elements are copied one by one, order and sign kept.
std::vector<long long> widened(const std::vector<int>& uuids) {
    return std::vector<long long>(uuids.begin(), uuids.end());
}

// With the clock at 1000.9 the result is 1000 plus kHistoryLeadSeconds. floor rounds down for
// times before 1970 too, where a bare cast would round towards zero.
long inAWhile() {
    return static_cast<long>(std::floor(platform::Clock::now().secondsSince1970)) + ZQSessionRequester::kHistoryLeadSeconds;
}

}  // namespace

// commandFactory_ goes to every parser made below except NullResponseParser; messageFactory_ is
// needed only by the three history requests.
ZQSessionRequester::ZQSessionRequester(std::shared_ptr<IPullRequester> requester,
                                       std::shared_ptr<IChatMessageFactory> messageFactory,
                                       std::shared_ptr<IZQResponseCommandFactory> commandFactory)
    : requester_(std::move(requester)),
      messageFactory_(std::move(messageFactory)),
      commandFactory_(std::move(commandFactory)) {}

void ZQSessionRequester::requestPersistentChatRooms(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                                    const std::shared_ptr<IFetchChatRoomsCallback>& callback) {
    // Kept in a local because the parser needs the builder's message id as well. The other
    // '|'-delimited requests with a real parser follow the same pattern.
    auto builder = std::make_shared<FetchPersistentChatRoomsRequestBuilder>();
    requester_->sendRequest(builder,
                            std::make_shared<FetchPersistentChatRoomsResponseParser>(roomFactory, commandFactory_,
                                                                                     builder->getMessageId(), callback),
                            false, false, false);
}

// Gives the parser the ids gathered by desubscribeFromTransientChatRoom, so that the rooms in the
// reply can be told apart from those already left. No message id is passed, as text requests are
// labelled by application id.
void ZQSessionRequester::createOrRestoreSessionRequest(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                                       const std::shared_ptr<IFetchChatRoomsCallback>& callback) {
    requester_->sendRequest(std::make_shared<CreateOrRestoreSessionWqsRequestBuilder>(),
                            std::make_shared<CreateOrRestoreSessionWqsResponseParser>(roomFactory, commandFactory_,
                                                                                      callback, leftRooms_),
                            false, false, false);
}

// The room's present id is read here, at the time of the call, and given to the parser; the
// request itself does not mention it. The room must not be null.
void ZQSessionRequester::createTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room,
                                                 const std::string& message, const std::vector<int>& uuids,
                                                 const std::vector<std::string>& spdls, bool addMobileTag) {
    requester_->sendRequest(
        std::make_shared<CreateTransientChatRoomWqsRequestBuilder>(message, widened(uuids), spdls, addMobileTag),
        std::make_shared<CreateTransientChatRoomWqsResponseParser>(room->roomId(), commandFactory_), false, false,
        false);
}

// The room id travels twice: as text in the request, and as a ChatRoomId in the parser, which has
// to know the room the reply belongs to.
void ZQSessionRequester::inviteTransientChatUsers(const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                                  const ChatRoomId& roomId) {
    requester_->sendRequest(
        std::make_shared<InviteTransientChatUsersWqsRequestBuilder>(widened(uuids), spdls, roomId.str()),
        std::make_shared<InviteTransientChatUsersWqsResponseParser>(roomId, commandFactory_), false, false, false);
}

// Builder and parser share the room, so it lives until both are released. userInitiated is not
// sent; it only reaches the parser.
void ZQSessionRequester::requestQueryRoomDetails(const std::shared_ptr<IChatRoom>& room, bool userInitiated) {
    requester_->sendRequest(std::make_shared<QueryRoomDetailsWqsRequestBuilder>(room),
                            std::make_shared<QueryRoomDetailsWqsResponseParser>(commandFactory_, room, userInitiated),
                            false, false, false);
}

// Neither latest nor userInitiated changes the request; both go to the parser that receives the
// transcript. The time is worked out now, not when the request is built.
void ZQSessionRequester::requestOneOnOneChatHistory(const std::shared_ptr<TransientChatRoom>& room,
                                                    const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                                    bool userInitiated) {
    requester_->sendRequest(std::make_shared<OneOnOneChatHistoryRequestBuilder>(room, inAWhile()),
                            std::make_shared<FetchChatHistoryWqsResponseParser>(messageFactory_, commandFactory_,
                                                                                transcript, latest, userInitiated),
                            false, false, false);
}

// The last builder argument is false because the caller cannot supply a time here, so the request
// goes out as INTERACTIVE. userInitiated matters to the parser alone; the builder merely stores
// it.
void ZQSessionRequester::requestGroupTransientChatHistory(const std::shared_ptr<IChatRoom>& room,
                                                          const std::shared_ptr<ChatTranscript>& transcript,
                                                          bool latest, bool userInitiated) {
    requester_->sendRequest(
        std::make_shared<FetchChatHistoryWqsRequestBuilder>(room, FetchChatHistoryWqsRequestBuilder::kGroupTransient,
                                                            inAWhile(), userInitiated, false),
        std::make_shared<FetchChatHistoryWqsResponseParser>(messageFactory_, commandFactory_, transcript, latest,
                                                            userInitiated),
        false, false, false);
}

// A null oldestTime means that the caller has no time in mind: the request then uses inAWhile()
// and type INTERACTIVE. A pointer to 5000 sends 5000 with type INITIAL. The value is copied during
// the call, so the pointer need not stay valid afterwards.
void ZQSessionRequester::requestPersistentChatHistory(const std::shared_ptr<IChatRoom>& room,
                                                      const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                                      bool userInitiated, const long* oldestTime) {
    // One test drives three things: the time sent, the request type, and the second flag of
    // sendRequest, which every other method leaves false. Keep them in step.
    const bool explicitTime = oldestTime != nullptr;
    requester_->sendRequest(
        std::make_shared<FetchChatHistoryWqsRequestBuilder>(room, FetchChatHistoryWqsRequestBuilder::kPersistent,
                                                            explicitTime ? *oldestTime : inAWhile(), userInitiated,
                                                            explicitTime),
        std::make_shared<FetchChatHistoryWqsResponseParser>(messageFactory_, commandFactory_, transcript, latest,
                                                            userInitiated),
        false, explicitTime, false);
}

// The room id is copied into the builder now, but the message is shared and its text read at build
// time, so a change to the text before then would be sent. The parser gets the same message and
// room, letting the reply be applied to the very object that was sent.
void ZQSessionRequester::sendTextMessage(int destinationUserId, const std::shared_ptr<IChatRoom>& room,
                                         const std::shared_ptr<ChatMessage>& message, bool addMobileTag,
                                         const std::shared_ptr<SessionId>& sessionId) {
    auto builder = std::make_shared<SendTextMessageRequestBuilder>(
        destinationUserId, room->roomId().str(), ChatMessage::unicodeLanguageTag(), message, addMobileTag, sessionId);
    // The only request that passes true as the last flag.
    requester_->sendRequest(
        builder, std::make_shared<SendTextMessageResponseParser>(room, message, commandFactory_, builder->getMessageId()),
        false, false, true);
}

// The request carries nothing about the listener; it is handed to the parser, which is its sole
// link to this heartbeat's outcome.
void ZQSessionRequester::sendHeartbeat(const std::shared_ptr<IHeartbeatListener>& listener) {
    auto builder = std::make_shared<HeartbeatRequestBuilder>();
    requester_->sendRequest(
        builder, std::make_shared<HeartbeatResponseParser>(commandFactory_, builder->getMessageId(), listener), false,
        false, false);
}

// Handles one invitee, so several need a call each. The parser is told both the room and the uuid,
// since the room alone would not show which invite a reply concerns.
void ZQSessionRequester::sendTransientChatInvite(int uuid, const ChatRoomId& roomId) {
    auto builder = std::make_shared<TransientChatInviteRequestBuilder>(uuid, roomId);
    requester_->sendRequest(builder,
                            std::make_shared<TransientChatInviteResponseParser>(roomId, uuid, commandFactory_,
                                                                                builder->getMessageId()),
                            false, false, false);
}

void ZQSessionRequester::desubscribeFromTransientChatRoom(const ChatRoomId& roomId) {
    // Recorded before the request goes out, so that a session restore asked for from then on
    // already counts this room as left. The entry does not wait for the service to agree, and no
    // method here takes it out again.
    leftRooms_.insert(roomId);
    // NullResponseParser is given neither room nor command factory, so the reply has no way to
    // affect a room.
    requester_->sendRequest(std::make_shared<DesubscribeFromTransientChatRequestBuilder>(roomId),
                            std::make_shared<NullResponseParser>(), false, false, false);
}

// Twin of ignoreChatInvite: the same body with message id 1500 in place of 1501. Each has its own
// parser, and both parsers learn the room id, so the reply can be matched to the invite.
void ZQSessionRequester::acknowledgeChatInvite(const ChatRoomId& roomId) {
    auto builder = std::make_shared<AcknowledgeChatInviteRequestBuilder>(roomId);
    requester_->sendRequest(
        builder, std::make_shared<AcknowledgeChatInviteResponseParser>(commandFactory_, builder->getMessageId(), roomId),
        false, false, false);
}

void ZQSessionRequester::ignoreChatInvite(const ChatRoomId& roomId) {
    auto builder = std::make_shared<IgnoreChatInviteRequestBuilder>(roomId);
    requester_->sendRequest(
        builder, std::make_shared<IgnoreChatInviteResponseParser>(commandFactory_, builder->getMessageId(), roomId),
        false, false, false);
}

// Needs just an id, not a room object, so a room that the session does not hold can be asked about
// too. The callback travels with the parser.
void ZQSessionRequester::testRoomStatus(const ChatRoomId& roomId,
                                        const std::shared_ptr<ITestRoomStatusCallback>& callback) {
    auto builder = std::make_shared<QueryRoomStatusRequestBuilder>(roomId);
    requester_->sendRequest(
        builder, std::make_shared<TestRoomStatusResponseParser>(commandFactory_, builder->getMessageId(), callback),
        false, false, false);
}

// The type goes through unchanged, and the builder turns it into one of two service calls. The
// parser receives no room id, so a reply is not tied to a particular room.
void ZQSessionRequester::sendTypingNotification(const ChatRoomId& roomId, TypingType type) {
    requester_->sendRequest(std::make_shared<TypingNotificationWqsRequestBuilder>(roomId, type),
                            std::make_shared<TypingNotificationWqsResponseParser>(commandFactory_), false, false, false);
}
