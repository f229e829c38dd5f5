/*
 * Turns the outcome of a chat request or server event into a command object. Each create method is
 * a single make_shared call that pairs the caller's data with the session state the command needs,
 * and none of them calls process(). Events that name a room by id also receive
 * transientChatRooms_, while events that already hold a room, transcript, listener or callback
 * pass that object straight on. The members are set in the constructor and not reassigned
 * afterwards, so the create methods can be called in any order.
 */
#include "src/chat/core/commands/ZQResponseCommandFactory.h"

#include "src/chat/core/commands/AcknowledgeTransientChatCommand.h"
#include "src/chat/core/commands/ChatHistoryUpdateFailedCommand.h"
#include "src/chat/core/commands/HeartbeatFailedCommand.h"
#include "src/chat/core/commands/HeartbeatSuccessCommand.h"
#include "src/chat/core/commands/IgnoreTransientChatCommand.h"
#include "src/chat/core/commands/MessageSendFailedCommand.h"
#include "src/chat/core/commands/MessageSendSuccessCommand.h"
#include "src/chat/core/commands/RefreshChatRoomUsersCommand.h"
#include "src/chat/core/commands/RefreshChatRoomUsersFailedCommand.h"
#include "src/chat/core/commands/RefreshChatRoomsCommand.h"
#include "src/chat/core/commands/RefreshChatRoomsFailedCommand.h"
#include "src/chat/core/commands/SignOffFromZQCommand.h"
#include "src/chat/core/commands/SignOffFromZQFailedCommand.h"
#include "src/chat/core/commands/SignOnToZQCommand.h"
#include "src/chat/core/commands/SignOnToZQFailedCommand.h"
#include "src/chat/core/commands/SignOutDueToMultipleSignInCommand.h"
#include "src/chat/core/commands/TestRoomStatusCommand.h"
#include "src/chat/core/commands/TestRoomStatusConnectionFailureCommand.h"
#include "src/chat/core/commands/TestRoomStatusFailureCommand.h"
#include "src/chat/core/commands/TransientChatAllInvitesFailedCommand.h"
#include "src/chat/core/commands/TransientChatCreatedCommand.h"
#include "src/chat/core/commands/TransientChatInviteFailedCommand.h"
#include "src/chat/core/commands/TransientChatInviteSentCommand.h"
#include "src/chat/core/commands/TransientChatUsersAddedCommand.h"
#include "src/chat/core/commands/UpdateChatHistoryCommand.h"
#include "src/chat/core/commands/UpdateChatRoomRemoteUserStatusCommand.h"
#include "src/chat/core/commands/UpdateChatRoomRemoteUsersStatusFailedCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

// The two collection parameters arrive transient first, but the initialiser list follows the
// declaration order in the header, persistent first. Their types differ, so mixing them up fails
// to compile.
ZQResponseCommandFactory::ZQResponseCommandFactory(
    std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
    std::shared_ptr<ZQSessionFreshness> sessionFreshness)
    : localUser_(std::move(localUser)),
      persistentChatRooms_(std::move(persistentChatRooms)),
      transientChatRooms_(std::move(transientChatRooms)),
      sessionFreshness_(std::move(sessionFreshness)) {}

// Hands over two pairs: the session's own collections and the room lists of this refresh. It is
// the one method that needs persistentChatRooms_. Empty lists are passed on like full ones, so
// what a missing room means is left to the command.
IZQResponseCommandFactory::Command ZQResponseCommandFactory::createRefreshChatRoomsCommand(
    const std::vector<std::shared_ptr<TransientChatRoom>>& transientRooms,
    const std::vector<std::shared_ptr<PersistentChatRoom>>& persistentRooms,
    const std::shared_ptr<IFetchChatRoomsCallback>& callback) {
    return std::make_shared<RefreshChatRoomsCommand>(transientChatRooms_, persistentChatRooms_, transientRooms,
                                                     persistentRooms, callback);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createRefreshChatRoomsFailedCommand(
    const std::shared_ptr<IFetchChatRoomsCallback>& callback, int errorCode, const std::string& errorMessage,
    bool retryWithLegacyRequest) {
    // The retry flag is only carried along; no new request is started from here.
    return std::make_shared<RefreshChatRoomsFailedCommand>(callback, errorCode, errorMessage, retryWithLegacyRequest);
}

// Takes the same arguments as createUpdateBulkUserStatusCommand but builds another command type.
// Calling the wrong one of the two compiles without a warning, so check which event is being
// answered.
IZQResponseCommandFactory::Command ZQResponseCommandFactory::createRefreshChatRoomUsersCommand(
    const std::shared_ptr<IChatRoom>& room, const UserInfos& users) {
    return std::make_shared<RefreshChatRoomUsersCommand>(room, users);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createRefreshChatRoomUsersFailedCommand(
    const std::shared_ptr<IChatRoom>& room, bool userInitiated, int errorCode, const std::string& errorMessage) {
    // The constructor takes userInitiated before room, the reverse of this method's own order.
    return std::make_shared<RefreshChatRoomUsersFailedCommand>(userInitiated, room, errorCode, errorMessage);
}

// The neighbouring time and latestPage convert into each other implicitly, so swapping them would
// still compile and turn a time of 5000 into true. rangeEnd stays an optional all the way, which
// keeps "no end given" distinct from an end of 0.
IZQResponseCommandFactory::Command ZQResponseCommandFactory::createUpdateChatHistoryCommand(
    const std::shared_ptr<ChatTranscript>& transcript, const std::vector<std::shared_ptr<ChatMessage>>& messages,
    long time, bool latestPage, const std::string& historyToken, std::optional<long> rangeEnd) {
    return std::make_shared<UpdateChatHistoryCommand>(transcript, messages, time, latestPage, historyToken, rangeEnd);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createChatHistoryUpdateFailedCommand(
    const std::shared_ptr<ChatTranscript>& transcript, int errorCode, const std::string& errorMessage,
    bool userInitiated) {
    // Here userInitiated goes last, unlike in the failure command for room users, where it goes
    // first.
    return std::make_shared<ChatHistoryUpdateFailedCommand>(transcript, errorCode, errorMessage, userInitiated);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createMessageSendSuccessCommand(
    const std::shared_ptr<IChatRoom>& room, const std::shared_ptr<ChatMessage>& message) {
    // Passes the message object itself rather than an id, so the command works on the same
    // ChatMessage the caller holds.
    return std::make_shared<MessageSendSuccessCommand>(room, message);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createMessageSendFailedCommand(
    const std::shared_ptr<IChatRoom>& room, const std::shared_ptr<ChatMessage>& message, int errorCode,
    const std::string& errorMessage, bool transportFailure) {
    // transportFailure travels beside errorCode as a separate fact; neither is derived from the
    // other here.
    return std::make_shared<MessageSendFailedCommand>(room, message, errorCode, errorMessage, transportFailure);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTransientChatInviteSentCommand(
    const ChatRoomId& roomId, int uuid) {
    // The room is given by id only, so the command also gets the collection in which that id can
    // be looked up. The uuid tells which user's invite is meant.
    return std::make_shared<TransientChatInviteSentCommand>(transientChatRooms_, roomId, uuid);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTransientChatInviteFailedCommand(
    const ChatRoomId& roomId, int uuid, const std::string& errorMessage) {
    // Covers one user's failed invite; createTransientChatAllInvitesFailedCommand is the form
    // without a uuid.
    return std::make_shared<TransientChatInviteFailedCommand>(transientChatRooms_, roomId, uuid, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createSignOnToZQCommand(
    const std::shared_ptr<IZQSignOnListener>& listener, int uuid, const std::string& name) {
    // SignOnResponseParser builds this same command directly instead of calling this method, so a
    // change to the command's constructor has to be made in both places.
    return std::make_shared<SignOnToZQCommand>(listener, uuid, name);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createSignOffFromZQCommand(
    const std::shared_ptr<IZQSignOffListener>& listener) {
    // SignOffResponseParser also constructs this type on its own, with the listener as the sole
    // argument.
    return std::make_shared<SignOffFromZQCommand>(listener);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createSignOnToZQFailedCommand(
    const std::shared_ptr<IZQSignOnListener>& listener, const std::string& errorMessage) {
    // Carries the text and no error code, matching IZQSignOnListener::onSignOnFailed, which
    // accepts only a message.
    return std::make_shared<SignOnToZQFailedCommand>(listener, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createSignOffFromZQFailedCommand(
    const std::shared_ptr<IZQSignOffListener>& listener, const std::string& errorMessage) {
    return std::make_shared<SignOffFromZQFailedCommand>(listener, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createSignOutDueToMultipleSignInCommand() {
    // Needs nothing from the caller: the event concerns the whole session, so the command works on
    // the shared sessionFreshness_ object instead of a room or listener.
    return std::make_shared<SignOutDueToMultipleSignInCommand>(sessionFreshness_);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createUpdateUserStatusFailedCommand(
    const std::shared_ptr<IChatRoom>& room, int errorCode, const std::string& errorMessage) {
    // The room is passed as an object, so no collection lookup is involved, unlike the transient
    // chat commands.
    return std::make_shared<UpdateChatRoomRemoteUsersStatusFailedCommand>(room, errorCode, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createUpdateBulkUserStatusCommand(
    const std::shared_ptr<IChatRoom>& room, const UserInfos& users) {
    return std::make_shared<UpdateChatRoomRemoteUserStatusCommand>(room, users);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createAcknowledgeTransientChatCommand(
    const ChatRoomId& roomId) {
    // Acknowledge and ignore take identical arguments; only the command type records which choice
    // was made.
    return std::make_shared<AcknowledgeTransientChatCommand>(transientChatRooms_, roomId);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createIgnoreTransientChatCommand(
    const ChatRoomId& roomId) {
    return std::make_shared<IgnoreTransientChatCommand>(transientChatRooms_, roomId);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createHeartbeatSuccessCommand(
    const std::shared_ptr<IHeartbeatListener>& listener, HeartbeatAction::Value action) {
    // The action is forwarded without being interpreted. A listener decides what it means: the one
    // in ZQConnectionManager, for example, reacts to SignOut and to no other value.
    return std::make_shared<HeartbeatSuccessCommand>(listener, action);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createHeartbeatFailedCommand(
    const std::shared_ptr<IHeartbeatListener>& listener, int errorCode, const std::string& errorMessage) {
    return std::make_shared<HeartbeatFailedCommand>(listener, errorCode, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTestRoomStatusSuccessCommand(
    const std::shared_ptr<ITestRoomStatusCallback>& callback) {
    // The three room status outcomes each carry just the callback, so the command type alone tells
    // success, failure and connection failure apart.
    return std::make_shared<TestRoomStatusCommand>(callback);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTestRoomStatusFailureCommand(
    const std::shared_ptr<ITestRoomStatusCallback>& callback) {
    return std::make_shared<TestRoomStatusFailureCommand>(callback);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTestRoomStatusConnectionFailureCommand(
    const std::shared_ptr<ITestRoomStatusCallback>& callback) {
    return std::make_shared<TestRoomStatusConnectionFailureCommand>(callback);
}

// The pending room is already a ChatRoomId, but the new id arrives as plain text and is wrapped
// here: "abc" becomes ChatRoomId("abc"). The command thus gets both ids in one type, the old one
// first. usersInRoom and otherUsers share a type as well, so the compiler would not notice if they
// were swapped.
IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTransientChatCreatedCommand(
    const ChatRoomId& pendingRoomId, const std::string& newRoomId, const UserInfos& usersInRoom,
    const UserInfos& otherUsers, long messageTime) {
    return std::make_shared<TransientChatCreatedCommand>(transientChatRooms_, pendingRoomId, ChatRoomId(newRoomId),
                                                         usersInRoom, otherUsers, messageTime);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTransientChatAllInvitesFailedCommand(
    const ChatRoomId& roomId, const std::string& errorMessage) {
    // One message stands for the whole group of invites, so no user is named.
    return std::make_shared<TransientChatAllInvitesFailedCommand>(transientChatRooms_, roomId, errorMessage);
}

IZQResponseCommandFactory::Command ZQResponseCommandFactory::createTransientChatInvitedUsersCommand(
    const ChatRoomId& roomId, const UserInfos& invitedUsers, const UserInfos& failedUsers) {
    // Successes and failures of one invite round travel together in a single command. Either list
    // may be empty without changing which command is built; keep the invited users before the
    // failed ones, since both have the same type.
    return std::make_shared<TransientChatUsersAddedCommand>(transientChatRooms_, roomId, invitedUsers, failedUsers);
}
