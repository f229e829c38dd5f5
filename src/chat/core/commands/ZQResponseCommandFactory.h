/*
 * Declares the factory that binds a session's shared objects to the commands built from server
 * replies. Callers supply what is specific to one reply, and the private members supply what is
 * common to the session. Commands come back through the Command type of the base interface, so
 * callers need not know the concrete command classes. A new kind of outcome needs a method in that
 * interface, an override here and a make_shared call in the implementation.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/IZQResponseCommandFactory.h"

// Forward declarations are enough, because these types appear here only as arguments of
// shared_ptr.
class ChatUser;
class ZQSessionFreshness;
template <typename T>
class IChatRoomCollection;

// The response command factory of one chat session, over its collections and freshness signal.
class ZQResponseCommandFactory : public IZQResponseCommandFactory {
public:
    // Each argument is taken by value and moved into its member, so a caller that wants to keep
    // its own pointer passes a copy.
    ZQResponseCommandFactory(std::shared_ptr<const ChatUser> localUser,
                             std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                             std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                             std::shared_ptr<ZQSessionFreshness> sessionFreshness);

    // transientRooms and persistentRooms are the result of one fetch, separate from the session's
    // collections, which the caller does not pass.
    Command createRefreshChatRoomsCommand(const std::vector<std::shared_ptr<TransientChatRoom>>& transientRooms,
                                          const std::vector<std::shared_ptr<PersistentChatRoom>>& persistentRooms,
                                          const std::shared_ptr<IFetchChatRoomsCallback>& callback) override;
    // A failure reaches the callback alone; neither room collection is involved.
    Command createRefreshChatRoomsFailedCommand(const std::shared_ptr<IFetchChatRoomsCallback>& callback, int errorCode,
                                                const std::string& errorMessage, bool retryWithLegacyRequest) override;
    Command createRefreshChatRoomUsersCommand(const std::shared_ptr<IChatRoom>& room, const UserInfos& users) override;
    // A bool and an int stand side by side and convert silently, so keep userInitiated before
    // errorCode at the call.
    Command createRefreshChatRoomUsersFailedCommand(const std::shared_ptr<IChatRoom>& room, bool userInitiated,
                                                    int errorCode, const std::string& errorMessage) override;
    // Pass std::nullopt for rangeEnd when the range has no end; 0 counts as a real value.
    Command createUpdateChatHistoryCommand(const std::shared_ptr<ChatTranscript>& transcript,
                                           const std::vector<std::shared_ptr<ChatMessage>>& messages, long time,
                                           bool latestPage, const std::string& historyToken,
                                           std::optional<long> rangeEnd) override;
    Command createChatHistoryUpdateFailedCommand(const std::shared_ptr<ChatTranscript>& transcript, int errorCode,
                                                 const std::string& errorMessage, bool userInitiated) override;
    Command createMessageSendSuccessCommand(const std::shared_ptr<IChatRoom>& room,
                                            const std::shared_ptr<ChatMessage>& message) override;
    // Expects the same room and message pair that the success variant would get.
    Command createMessageSendFailedCommand(const std::shared_ptr<IChatRoom>& room,
                                           const std::shared_ptr<ChatMessage>& message, int errorCode,
                                           const std::string& errorMessage, bool transportFailure) override;
    // The uuid is the invited user's, not the local user's.
    Command createTransientChatInviteSentCommand(const ChatRoomId& roomId, int uuid) override;
    Command createTransientChatInviteFailedCommand(const ChatRoomId& roomId, int uuid,
                                                   const std::string& errorMessage) override;
    Command createSignOnToZQCommand(const std::shared_ptr<IZQSignOnListener>& listener, int uuid,
                                    const std::string& name) override;
    Command createSignOffFromZQCommand(const std::shared_ptr<IZQSignOffListener>& listener) override;
    Command createSignOnToZQFailedCommand(const std::shared_ptr<IZQSignOnListener>& listener,
                                          const std::string& errorMessage) override;
    Command createSignOffFromZQFailedCommand(const std::shared_ptr<IZQSignOffListener>& listener,
                                             const std::string& errorMessage) override;
    // Takes no arguments, since the affected session is fixed when the factory is constructed.
    Command createSignOutDueToMultipleSignInCommand() override;
    Command createUpdateUserStatusFailedCommand(const std::shared_ptr<IChatRoom>& room, int errorCode,
                                                const std::string& errorMessage) override;
    Command createUpdateBulkUserStatusCommand(const std::shared_ptr<IChatRoom>& room, const UserInfos& users) override;
    Command createAcknowledgeTransientChatCommand(const ChatRoomId& roomId) override;
    Command createIgnoreTransientChatCommand(const ChatRoomId& roomId) override;
    Command createHeartbeatSuccessCommand(const std::shared_ptr<IHeartbeatListener>& listener,
                                          HeartbeatAction::Value action) override;
    Command createHeartbeatFailedCommand(const std::shared_ptr<IHeartbeatListener>& listener, int errorCode,
                                         const std::string& errorMessage) override;
    // Exactly one of the three status methods fits a given test: this one for success, the next
    // for a failure, the last for a failed connection.
    Command createTestRoomStatusSuccessCommand(const std::shared_ptr<ITestRoomStatusCallback>& callback) override;
    Command createTestRoomStatusFailureCommand(const std::shared_ptr<ITestRoomStatusCallback>& callback) override;
    Command createTestRoomStatusConnectionFailureCommand(const std::shared_ptr<ITestRoomStatusCallback>& callback) override;
    // Note the mixed id types: the pending room as a ChatRoomId, the new one as a string.
    Command createTransientChatCreatedCommand(const ChatRoomId& pendingRoomId, const std::string& newRoomId,
                                              const UserInfos& usersInRoom, const UserInfos& otherUsers,
                                              long messageTime) override;
    Command createTransientChatAllInvitesFailedCommand(const ChatRoomId& roomId, const std::string& errorMessage) override;
    // Meant for a round whose results may be mixed; both lists belong to the same room.
    Command createTransientChatInvitedUsersCommand(const ChatRoomId& roomId, const UserInfos& invitedUsers,
                                                   const UserInfos& failedUsers) override;

private:
    std::shared_ptr<const ChatUser> localUser_;
    // Members are initialised in this declaration order whatever the constructor's list says, so
    // keep the two in step when adding one.
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    // Used by the commands that name a transient room by id and by the full room refresh.
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    // Used only for the sign-out caused by a second sign-in.
    std::shared_ptr<ZQSessionFreshness> sessionFreshness_;
};
