/*
 * Declares the factory that turns decoded pushes into commands bound to one session. It keeps
 * shared pointers to the session's objects and passes them on without giving up its own, so it can
 * be called any number of times. Callers supply only what came with the push.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/IZQPushCommandFactory.h"

class IChatRoomFactory;
class IZQNotifier;
class PersistentChatRoom;
class TransientChatRoom;
class ZQSessionFreshness;
template <typename T>
class IChatRoomCollection;

// The push command factory of one chat session, over the session's live model.
class ZQPushCommandFactory : public IZQPushCommandFactory {
public:
    // The transient collection comes before the persistent one here, while the members are
    // declared the other way round.
    ZQPushCommandFactory(std::shared_ptr<IChatRoomFactory> chatRoomFactory, std::shared_ptr<const ChatUser> localUser,
                         std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                         std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                         std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<ZQSessionFreshness> sessionFreshness);

    Command createAddMessageToPersistentChatRoomCommand(const ChatRoomId& roomId,
                                                        std::shared_ptr<ChatMessage> message) override;
    Command createIncrementalTransientChatInviteCommand(const ChatRoomId& roomId,
                                                        std::shared_ptr<const ChatUser> sender) override;
    // Shorthand for the overload below, for pushes without forwarding text.
    Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                 std::shared_ptr<const ChatUser> sender) override;
    // Needs a modifiable string variable from the caller; a literal or a temporary does not
    // compile.
    Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                 std::shared_ptr<const ChatUser> sender,
                                                 std::string& forwardingText) override;
    Command createTransientChatIgnoreCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                             std::shared_ptr<const ChatUser> sender) override;
    Command createAddMessageToTransientChatRoomCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                       std::shared_ptr<const ChatUser> sender) override;
    Command createLocalUserAckRemotelyCommand(const ChatRoomId& roomId) override;
    Command createSubscribeUserToChatRoomCommand(const ChatRoomId& roomId, int uuid, const std::string& name) override;
    // The uuid is that of the user who leaves; the local user's is added by the factory.
    Command createDesubscribeUserFromChatRoomCommand(const ChatRoomId& roomId, int uuid) override;
    Command createMakeChatRoomNonCopyableCommand(const ChatRoomId& roomId) override;
    Command createMarkAllRoomsAsMightBeStaleCommand() override;
    Command createTypingNotificationCommand(const ChatRoomId& roomId, const std::string& typingText,
                                            bool started) override;

private:
    std::shared_ptr<IChatRoomFactory> chatRoomFactory_;
    // May be null: the desubscribe method tests it before reading the uuid, while other methods
    // pass the pointer on as it is.
    std::shared_ptr<const ChatUser> localUser_;
    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // keep the two in step when adding or moving one.
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    std::shared_ptr<IZQNotifier> notifier_;
    // Used by a single method, the one that marks all rooms as possibly stale.
    std::shared_ptr<ZQSessionFreshness> sessionFreshness_;
};
