/*
 * Declares the creation methods for replies, with success and failure of a request mostly as
 * separate methods, so the caller picks the outcome by the method it calls. The arguments follow
 * from who must hear the result: a listener or callback, a room or transcript object, or just a
 * room id that the command has to resolve when it runs. Shared pointers come in by const
 * reference, so the caller keeps its own share, and a command that stores one keeps the object
 * alive until it has run.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/chat/core/session/HeartbeatAction.h"
#include "src/transport/commands/queue/Interface.h"

class ChatMessage;
class ChatRoomId;
class ChatTranscript;
class ICommand;
class IChatRoom;
class IChatUserInfo;
class IFetchChatRoomsCallback;
class IHeartbeatListener;
class ITestRoomStatusCallback;
class IZQSignOffListener;
class IZQSignOnListener;
class PersistentChatRoom;
class TransientChatRoom;

// Turns every parsed reply of the chat service into one command for the main thread. Callable from
// any thread: it only builds objects. A refused argument throws, and no command exists then.
class IZQResponseCommandFactory : public Interface<IZQResponseCommandFactory> {
public:
    using UserInfos = std::vector<std::shared_ptr<const IChatUserInfo>>;
    using Command = std::shared_ptr<ICommand>;

    ~IZQResponseCommandFactory() override = default;
    // Both room lists travel in one command, so the two kinds can be refreshed in a single step on
    // the main thread.
    virtual Command createRefreshChatRoomsCommand(const std::vector<std::shared_ptr<TransientChatRoom>>& transientRooms,
                                                  const std::vector<std::shared_ptr<PersistentChatRoom>>& persistentRooms,
                                                  const std::shared_ptr<IFetchChatRoomsCallback>& callback) = 0;
    // No rooms are passed, so a failure brings no new list to replace the current one.
    virtual Command createRefreshChatRoomsFailedCommand(const std::shared_ptr<IFetchChatRoomsCallback>& callback,
                                                        int errorCode, const std::string& errorMessage,
                                                        bool retryWithLegacyRequest) = 0;
    virtual Command createRefreshChatRoomUsersCommand(const std::shared_ptr<IChatRoom>& room, const UserInfos& users) = 0;
    // Here `userInitiated` comes before `errorCode`, while the history failure below takes it
    // last. Bool and int convert silently, so a mix-up compiles: passing 5, true gives
    // userInitiated true and errorCode 1.
    virtual Command createRefreshChatRoomUsersFailedCommand(const std::shared_ptr<IChatRoom>& room, bool userInitiated,
                                                            int errorCode, const std::string& errorMessage) = 0;
    // `rangeEnd`: the end of the page's range when the reply gives it (see UpdateChatHistoryCommand).
    virtual Command createUpdateChatHistoryCommand(const std::shared_ptr<ChatTranscript>& transcript,
                                                   const std::vector<std::shared_ptr<ChatMessage>>& messages, long time,
                                                   bool latestPage, const std::string& historyToken,
                                                   std::optional<long> rangeEnd = std::nullopt) = 0;
    // ChatHistoryUpdateFailedCommand refuses a null transcript and turns an empty text into
    // "Unknown error".
    virtual Command createChatHistoryUpdateFailedCommand(const std::shared_ptr<ChatTranscript>& transcript,
                                                         int errorCode, const std::string& errorMessage,
                                                         bool userInitiated) = 0;
    // Room and message are passed as objects, so the outcome can be settled on the very message
    // that was sent.
    virtual Command createMessageSendSuccessCommand(const std::shared_ptr<IChatRoom>& room,
                                                    const std::shared_ptr<ChatMessage>& message) = 0;
    // `transportFailure` is separate from the code, so the two must be set independently.
    virtual Command createMessageSendFailedCommand(const std::shared_ptr<IChatRoom>& room,
                                                   const std::shared_ptr<ChatMessage>& message, int errorCode,
                                                   const std::string& errorMessage, bool transportFailure) = 0;
    // Reports on a single uuid: a request that invited three users needs three such commands to
    // report each of them.
    virtual Command createTransientChatInviteSentCommand(const ChatRoomId& roomId, int uuid) = 0;
    // Has no error code, so the text is the only detail of the failure.
    virtual Command createTransientChatInviteFailedCommand(const ChatRoomId& roomId, int uuid,
                                                           const std::string& errorMessage) = 0;
    virtual Command createSignOnToZQCommand(const std::shared_ptr<IZQSignOnListener>& listener, int uuid,
                                            const std::string& name) = 0;
    virtual Command createSignOffFromZQCommand(const std::shared_ptr<IZQSignOffListener>& listener) = 0;
    // The failure carries neither uuid nor name, only the text for the listener.
    virtual Command createSignOnToZQFailedCommand(const std::shared_ptr<IZQSignOnListener>& listener,
                                                  const std::string& errorMessage) = 0;
    virtual Command createSignOffFromZQFailedCommand(const std::shared_ptr<IZQSignOffListener>& listener,
                                                     const std::string& errorMessage) = 0;
    // Takes no listener: whoever must learn of this has to be known to the implementation.
    virtual Command createSignOutDueToMultipleSignInCommand() = 0;
    virtual Command createUpdateUserStatusFailedCommand(const std::shared_ptr<IChatRoom>& room, int errorCode,
                                                        const std::string& errorMessage) = 0;
    // Takes the same arguments as createRefreshChatRoomUsersCommand, so the compiler cannot catch
    // one used for the other.
    virtual Command createUpdateBulkUserStatusCommand(const std::shared_ptr<IChatRoom>& room, const UserInfos& users) = 0;
    // The room is looked up when the command runs, so it may have gone since the request was sent.
    virtual Command createAcknowledgeTransientChatCommand(const ChatRoomId& roomId) = 0;
    virtual Command createIgnoreTransientChatCommand(const ChatRoomId& roomId) = 0;
    // HeartbeatSuccessCommand refuses a null listener by throwing, so the listener must be set
    // before this call.
    virtual Command createHeartbeatSuccessCommand(const std::shared_ptr<IHeartbeatListener>& listener,
                                                  HeartbeatAction::Value action) = 0;
    // An empty `errorMessage` is allowed; HeartbeatFailedCommand replaces it with "Unknown error".
    virtual Command createHeartbeatFailedCommand(const std::shared_ptr<IHeartbeatListener>& listener, int errorCode,
                                                 const std::string& errorMessage) = 0;
    // This method and the next two take the same single argument, so the outcome lies only in
    // which one is called.
    virtual Command createTestRoomStatusSuccessCommand(const std::shared_ptr<ITestRoomStatusCallback>& callback) = 0;
    virtual Command createTestRoomStatusFailureCommand(const std::shared_ptr<ITestRoomStatusCallback>& callback) = 0;
    virtual Command createTestRoomStatusConnectionFailureCommand(
        const std::shared_ptr<ITestRoomStatusCallback>& callback) = 0;
    // The pending id is a ChatRoomId but the new one is plain text, which keeps the two from being
    // swapped unnoticed. The two user lists share one type and have no such protection: their
    // order must be checked by hand.
    virtual Command createTransientChatCreatedCommand(const ChatRoomId& pendingRoomId, const std::string& newRoomId,
                                                      const UserInfos& usersInRoom, const UserInfos& otherUsers,
                                                      long messageTime) = 0;
    // Names no users, since the failure applies to all of the invitations.
    virtual Command createTransientChatAllInvitesFailedCommand(const ChatRoomId& roomId,
                                                               const std::string& errorMessage) = 0;
    // Covers a mixed outcome in one command: of three invited users, two may be in the first list
    // and one in the second. Both lists have the same type, so swapping them still compiles.
    virtual Command createTransientChatInvitedUsersCommand(const ChatRoomId& roomId, const UserInfos& invitedUsers,
                                                           const UserInfos& failedUsers) = 0;
};
