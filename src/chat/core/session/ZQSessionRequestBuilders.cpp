/*
 * Turns each chat request into what is sent, by one of two routes. The '|'-delimited builders let
 * ZQPipeDelimitedRequestBuilder::build write the start and then append their own fields to the
 * same buffer, so that call has to come first. The others fill an argument object and have a
 * service writer turn it into text, which ZQWqsRequestBuilder copies into the buffer. Rooms,
 * messages and sessions held by pointer are read when build runs, not when the builder is made.
 */
#include "src/chat/core/session/ZQSessionRequestBuilders.h"

#include <algorithm>
#include <ctime>

#include "platform/text/TimeZone.h"
#include "src/chat/core/parsing/MzqCT_EventType.h"
#include "src/chat/core/parsing/MzqCT_Service.h"
#include "src/chat/core/parsing/MzqRT_Service.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/SessionId.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

// Calls the text overload that the concrete builder overrides, then drops every '\n' before the
// text enters the buffer: "ab\ncd\n" leaves as "abcd". Only that byte is removed; a '\r' would
// stay.
void ZQWqsRequestBuilder::build(ByteBuffer& buffer) {
    std::string text;
    build(text);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    buffer.put(text);
}

void FetchPersistentChatRoomsRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(std::string("1|"));
}

SendTextMessageRequestBuilder::SendTextMessageRequestBuilder(int destination, std::string roomId,
                                                             std::string languageTag,
                                                             std::shared_ptr<ChatMessage> message, bool addMobileTag,
                                                             std::shared_ptr<SessionId> sessionId)
    : destination_(destination),
      roomId_(std::move(roomId)),
      languageTag_(std::move(languageTag)),
      message_(std::move(message)),
      addMobileTag_(addMobileTag),
      sessionId_(std::move(sessionId)) {}

void SendTextMessageRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(destination_).put('|');
    // The literal first closes the room field, then adds a field holding 0 and an empty one.
    buffer.putLengthPrepended(roomId_, "|").put(std::string("|0||"));
    // Tag and text are joined before they are measured, so one length covers both: a 3-byte tag
    // and a 5-byte text count as 8. Measuring the text alone would make the reader stop 3 bytes
    // early.
    buffer.putLengthPrepended(languageTag_ + message_->text(), "|").put('|');
    buffer.put(std::string(addMobileTag_ ? "1" : "0")).put('|');
    buffer.put(message_->id()).put('|');
    // Without a session the field is still written, as 0, so the number of fields stays the same.
    buffer.put(static_cast<long>(sessionId_ ? sessionId_->creationTime() : 0)).put('|');
}

void HeartbeatRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(std::string("0|"));
}

// For uuid 42 the fields after the message id begin 1|1|42| and end with the room, its length in
// front because an id is free text to this format.
void TransientChatInviteRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(1).put('|').put(1).put('|').put(uuid_).put('|');
    buffer.putLengthPrepended(roomId_.str(), "|").put('|');
}

// Shared by the requests whose body is just a room. They differ in the message id that their
// getMessageId returns.
void RoomRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.putLengthPrepended(roomId_.str(), "|").put('|');
}

void DesubscribeFromTransientChatRequestBuilder::build(ByteBuffer& buffer) {
    RoomRequestBuilder::build(buffer);
    buffer.put(std::string("|0||"));
}

// The call has no arguments; Void fills the place where the other writers take theirs.
void CreateOrRestoreSessionWqsRequestBuilder::build(std::string& text) {
    MzqRT::Service::writeCreateOrRestoreSessionRequest(MzqRT::Void(), text);
}

CreateTransientChatRoomWqsRequestBuilder::CreateTransientChatRoomWqsRequestBuilder(std::string message,
                                                                                   std::vector<long long> uuids,
                                                                                   std::vector<std::string> spdls,
                                                                                   bool addMobileTag)
    : message_(std::move(message)), uuids_(std::move(uuids)), spdls_(std::move(spdls)), addMobileTag_(addMobileTag) {}

void CreateTransientChatRoomWqsRequestBuilder::build(std::string& text) {
    MzqRT::TransientChatRoomArgs args;
    args.setUuids(uuids_);
    args.setSpdls(spdls_);
    args.setAddMobileTag(addMobileTag_);
    args.setMessage(message_);
    MzqRT::Service::writeCreateTransientChatRoomRequest(args, text);
}

InviteTransientChatUsersWqsRequestBuilder::InviteTransientChatUsersWqsRequestBuilder(std::vector<long long> uuids,
                                                                                     std::vector<std::string> spdls,
                                                                                     std::string roomId)
    : uuids_(std::move(uuids)), spdls_(std::move(spdls)), roomId_(std::move(roomId)) {}

void InviteTransientChatUsersWqsRequestBuilder::build(std::string& text) {
    MzqRT::InviteTransientChatRoomUsersArgs args;
    args.setUuids(uuids_);
    args.setSpdls(spdls_);
    args.setChatRoomId(roomId_);
    MzqRT::Service::writeInviteTransientChatRoomUsersRequest(args, text);
}

// Only the id is taken from the room, as it stands when the request is built.
void QueryRoomDetailsWqsRequestBuilder::build(std::string& text) {
    MzqRT::Service::writeQueryRoomDetailsRequest(room_->roomId().str(), text);
}

// Both calls carry the same event, so the choice of writer alone tells start from stop. Any type
// other than TypingStarted goes out as stopped.
void TypingNotificationWqsRequestBuilder::build(std::string& text) {
    MzqRT::UserEventInRoom event;
    event.setRoomId(roomId_.str());
    if (type_ == TYPE::TypingStarted) MzqRT::Service::writeNotifyStartedTypingRequest(event, text);
    else MzqRT::Service::writeNotifyStoppedTypingRequest(event, text);
}

namespace {

// Appends the four event types that both history builders ask for and clears nothing, so callers
// pass the request's own list and may add more afterwards.
void addSupportedEvents(std::vector<std::string>& events) {
    using MzqCT::EventType;
    for (const auto id : {EventType::INVITE_USER, EventType::REMOVE_USER, EventType::TEXT, EventType::NEWS_ATTACHMENT})
        events.push_back(EventType::asString(id));
}

// An empty token gives a value that was never assigned, which is different from one assigned an
// empty string. A room with no token yet therefore asks for history without one.
WqsGen::NullableValue<std::string> tokenOf(const std::string& token) {
    WqsGen::NullableValue<std::string> value;
    if (!token.empty()) value = token;
    return value;
}

}  // namespace

void OneOnOneChatHistoryRequestBuilder::build(std::string& text) {
    MzqCT::OneOnOneRequest request;
    // The id of an uninitiated room is left out; the other user's uuid, set below in either case,
    // then says whose conversation is wanted.
    if (!room_->isUninitiated()) request.setRoomId(room_->roomId().str());
    request.setOldestEventTime(oldestEventTime_);
    addSupportedEvents(request.getSupportedEvents());
    request.setOtherUuid(static_cast<long long>(room_->destinationUserId()));
    request.setResponseMetadata(tokenOf(room_->historyToken()));
    MzqCT::Service::writeOneOnOneTransientChatHistoryRequest(request, text);
}

// Serves two service calls with one request type; kind_ picks the writer at the end. The zone
// offset is taken at oldestEventTime_, so daylight saving follows that moment, and is turned from
// seconds into whole minutes: 19800 seconds east of GMT is sent as 330.
void FetchChatHistoryWqsRequestBuilder::build(std::string& text) {
    MzqCT::ChatHistoryRequest request;
    request.setRoomId(room_->roomId().str());
    request.setOldestEventTime(oldestEventTime_);
    addSupportedEvents(request.getSupportedEvents());
    // ZQSessionRequester sets explicitTime_ only for persistent rooms with a given time, so its
    // group requests go out as INTERACTIVE.
    request.setType(MzqCT::ChatHistoryType::asString(explicitTime_ ? MzqCT::ChatHistoryType::INITIAL
                                                                   : MzqCT::ChatHistoryType::INTERACTIVE));
    // The device's own zone at that moment, not the process's.
    request.setTimezoneOffsetMinutes(
        static_cast<long long>(platform::text::TimeZone::local().secondsFromGMT(platform::Date{static_cast<double>(oldestEventTime_)}) / 60));
    request.setResponseMetadata(tokenOf(room_->historyToken()));
    // Returns before the two additions below, so a persistent room asks for four event types and a
    // group room for six. Any kind other than kPersistent takes the group path.
    if (kind_ == kPersistent) {
        MzqCT::Service::writePersistentChatHistoryRequest(request, text);
        return;
    }
    request.getSupportedEvents().push_back(MzqCT::EventType::asString(MzqCT::EventType::ENTER));
    request.getSupportedEvents().push_back(MzqCT::EventType::asString(MzqCT::EventType::LEAVE));
    MzqCT::Service::writeGroupTransientChatHistoryRequest(request, text);
}
