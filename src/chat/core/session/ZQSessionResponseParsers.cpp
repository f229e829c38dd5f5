#include "src/chat/core/session/ZQSessionResponseParsers.h"

#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/connection/NullCommand.h"
#include "src/chat/core/parsing/MzqRT_Service.h"
#include "src/chat/core/session/CompoundCommand.h"
#include "src/chat/core/session/ZQUserInfos.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace {

std::shared_ptr<ICommand> failedThen(std::shared_ptr<ICommand> first, std::shared_ptr<ICommand> second) {
    return std::make_shared<CompoundCommand>(std::move(first), std::move(second));
}

}  // namespace

SendTextMessageResponseParser::SendTextMessageResponseParser(std::shared_ptr<IChatRoom> room,
                                                             std::shared_ptr<ChatMessage> message,
                                                             std::shared_ptr<IZQResponseCommandFactory> factory,
                                                             int messageId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), room_(std::move(room)), message_(std::move(message)) {}

std::shared_ptr<ICommand> SendTextMessageResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return factory()->createMessageSendSuccessCommand(room_, message_);
}

std::shared_ptr<ICommand> SendTextMessageResponseParser::failed(int code, const std::string& message, bool transport) {
    return failedThen(factory()->createMessageSendFailedCommand(room_, message_, code, message, transport),
                ZQResponseParser::handleError(code, message));
}

std::shared_ptr<ICommand> SendTextMessageResponseParser::handleError(int code, const std::string& message) {
    return failed(code, message, false);
}

std::shared_ptr<ICommand> SendTextMessageResponseParser::handleTransportError(int code, const std::string& message) {
    return failed(code, message, true);
}

HeartbeatResponseParser::HeartbeatResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                                                 std::shared_ptr<IHeartbeatListener> listener)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), listener_(std::move(listener)) {}

std::shared_ptr<ICommand> HeartbeatResponseParser::parse(ByteArrayTokenizer& tokenizer) {
    auto action = HeartbeatAction::Continue;
    if (tokenizer.hasMoreTokens()) {
        try {
            if (tokenizer.nextInt() == -100) action = HeartbeatAction::SignOut;
        } catch (const KXException&) {
            // A further field that is no number asks for nothing. The server did answer the beat, so
            // this is a success (continue), not a failure: a failure would retry every 10 s against a
            // server that is answering, and only the sign-out value is meant to change anything.
        }
    }
    return factory()->createHeartbeatSuccessCommand(listener_, action);
}

std::shared_ptr<ICommand> HeartbeatResponseParser::handleError(int code, const std::string& message) {
    return failedThen(ZQResponseParser::handleError(code, message),
                factory()->createHeartbeatFailedCommand(listener_, code, message));
}

TransientChatInviteResponseParser::TransientChatInviteResponseParser(ChatRoomId roomId, int uuid,
                                                                     std::shared_ptr<IZQResponseCommandFactory> factory,
                                                                     int messageId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), roomId_(std::move(roomId)), uuid_(uuid) {}

std::shared_ptr<ICommand> TransientChatInviteResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return factory()->createTransientChatInviteSentCommand(roomId_, uuid_);
}

std::shared_ptr<ICommand> TransientChatInviteResponseParser::handleError(int code, const std::string& message) {
    return failedThen(factory()->createTransientChatInviteFailedCommand(roomId_, uuid_, message),
                ZQResponseParser::handleError(code, message));
}

AcknowledgeChatInviteResponseParser::AcknowledgeChatInviteResponseParser(
    std::shared_ptr<IZQResponseCommandFactory> factory, int messageId, ChatRoomId roomId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), roomId_(std::move(roomId)) {}

std::shared_ptr<ICommand> AcknowledgeChatInviteResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return factory()->createAcknowledgeTransientChatCommand(roomId_);
}

IgnoreChatInviteResponseParser::IgnoreChatInviteResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory,
                                                               int messageId, ChatRoomId roomId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), roomId_(std::move(roomId)) {}

std::shared_ptr<ICommand> IgnoreChatInviteResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return factory()->createIgnoreTransientChatCommand(roomId_);
}

TestRoomStatusResponseParser::TestRoomStatusResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory,
                                                           int messageId,
                                                           std::shared_ptr<ITestRoomStatusCallback> callback)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), callback_(std::move(callback)) {}

std::shared_ptr<ICommand> TestRoomStatusResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return factory()->createTestRoomStatusSuccessCommand(callback_);
}

std::shared_ptr<ICommand> TestRoomStatusResponseParser::handleError(int code, const std::string& message) {
    if (code == kRoomGone)
        return failedThen(ZQResponseParser::handleError(code, message), factory()->createTestRoomStatusFailureCommand(callback_));
    if (code == kSignedInElsewhere) return factory()->createSignOutDueToMultipleSignInCommand();
    return factory()->createTestRoomStatusConnectionFailureCommand(callback_);
}

std::shared_ptr<ICommand> NullResponseParser::parse(const ByteBuffer& /*payload*/) {
    return NullCommand::create();
}

std::shared_ptr<ICommand> NullResponseParser::handleError(int /*code*/, const std::string& /*message*/) {
    return NullCommand::create();
}

std::shared_ptr<ICommand> TypingNotificationWqsResponseParser::parse(const Json::Value& root) {
    MzqRT::Success success;
    if (!MzqRT::Service::readSuccessResponse(root, success)) failWithError(root, false);
    return NullCommand::create();
}

QueryRoomDetailsWqsResponseParser::QueryRoomDetailsWqsResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory,
                                                                     std::shared_ptr<IChatRoom> room, bool userInitiated)
    : ZQWqsResponseParser(std::move(factory)), room_(std::move(room)), userInitiated_(userInitiated) {}

std::shared_ptr<ICommand> QueryRoomDetailsWqsResponseParser::parse(const Json::Value& root) {
    MzqRT::RoomDetails details;
    if (!MzqRT::Service::readQueryRoomDetailsResponse(root, details)) failWithError(root, false);
    IZQResponseCommandFactory::UserInfos users;
    for (const auto& user : details.getUsers()) users.push_back(ZQUserInfos::describe(user, user.getIsInRoom()));
    return factory()->createRefreshChatRoomUsersCommand(room_, users);
}

std::shared_ptr<ICommand> QueryRoomDetailsWqsResponseParser::handleError(int code, const std::string& message) {
    return failedThen(ZQResponseParser::handleError(code, message),
                factory()->createRefreshChatRoomUsersFailedCommand(room_, userInitiated_, code, message));
}

CreateTransientChatRoomWqsResponseParser::CreateTransientChatRoomWqsResponseParser(
    ChatRoomId pendingRoomId, std::shared_ptr<IZQResponseCommandFactory> factory)
    : ZQWqsResponseParser(std::move(factory)), pendingRoomId_(std::move(pendingRoomId)) {}

std::shared_ptr<ICommand> CreateTransientChatRoomWqsResponseParser::parse(const Json::Value& root) {
    MzqRT::NewTransientChatRoom room;
    if (!MzqRT::Service::readCreateTransientChatRoomResponse(root, room)) failWithError(root, false);
    IZQResponseCommandFactory::UserInfos inRoom;
    IZQResponseCommandFactory::UserInfos others;
    ZQUserInfos::split(room.getChatRoom().getUsers(), inRoom, others);
    return factory()->createTransientChatCreatedCommand(pendingRoomId_, room.getChatRoom().getRoomId(), inRoom, others,
                                                        room.getMessageTime());
}

std::shared_ptr<ICommand> CreateTransientChatRoomWqsResponseParser::handleError(int code, const std::string& message) {
    return failedThen(factory()->createTransientChatAllInvitesFailedCommand(pendingRoomId_, message),
                ZQResponseParser::handleError(code, message));
}

InviteTransientChatUsersWqsResponseParser::InviteTransientChatUsersWqsResponseParser(
    ChatRoomId roomId, std::shared_ptr<IZQResponseCommandFactory> factory)
    : ZQWqsResponseParser(std::move(factory)), roomId_(std::move(roomId)) {}

std::shared_ptr<ICommand> InviteTransientChatUsersWqsResponseParser::parse(const Json::Value& root) {
    MzqRT::InvitedTransientChatRoomUsers invited;
    if (!MzqRT::Service::readInviteTransientChatRoomUsersResponse(root, invited)) failWithError(root, false);
    IZQResponseCommandFactory::UserInfos inRoom;
    IZQResponseCommandFactory::UserInfos others;
    ZQUserInfos::split(invited.getUsers(), inRoom, others);
    return factory()->createTransientChatInvitedUsersCommand(roomId_, inRoom, others);
}

std::shared_ptr<ICommand> InviteTransientChatUsersWqsResponseParser::handleError(int code, const std::string& message) {
    return failedThen(factory()->createTransientChatAllInvitesFailedCommand(roomId_, message),
                ZQResponseParser::handleError(code, message));
}
