/*
 * Builds the command for each kind of push, but runs none of them: the caller gets the command
 * back and decides when it is processed. The factory adds what the push itself lacks, namely the
 * session's room collections, local user, notifier, room factory and freshness state. Which
 * collections a command receives settles which rooms it can reach, so that choice is the main
 * thing to keep right here.
 */
#include "src/chat/core/commands/ZQPushCommandFactory.h"

#include "src/chat/core/commands/AddMessageToPersistentChatRoomCommand.h"
#include "src/chat/core/commands/AddMessageToTransientChatRoomCommand.h"
#include "src/chat/core/commands/DesubscribeUserFromChatRoomCommand.h"
#include "src/chat/core/commands/IncrementalTransientChatInviteCommand.h"
#include "src/chat/core/commands/LocalUserAckRemotelyCommand.h"
#include "src/chat/core/commands/MakeChatRoomNonCopyableCommand.h"
#include "src/chat/core/commands/MarkAllRoomsAsMightBeStaleCommand.h"
#include "src/chat/core/commands/SoloTransientChatInviteCommand.h"
#include "src/chat/core/commands/SubscribeUserToChatRoomCommand.h"
#include "src/chat/core/commands/TransientChatIgnoreCommand.h"
#include "src/chat/core/commands/TypingNotificationCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/users/ChatUser.h"

// Stores the pointers unchecked. A null collection is therefore not noticed here but later, for
// instance when a subscribe or typing command is built and its constructor checks it.
ZQPushCommandFactory::ZQPushCommandFactory(std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                           std::shared_ptr<const ChatUser> localUser,
                                           std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                           std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                           std::shared_ptr<IZQNotifier> notifier,
                                           std::shared_ptr<ZQSessionFreshness> sessionFreshness)
    : chatRoomFactory_(std::move(chatRoomFactory)),
      localUser_(std::move(localUser)),
      persistentChatRooms_(std::move(persistentChatRooms)),
      transientChatRooms_(std::move(transientChatRooms)),
      notifier_(std::move(notifier)),
      sessionFreshness_(std::move(sessionFreshness)) {}

// Gets the persistent collection alone, and neither a room factory nor a sender, unlike the
// transient counterpart below.
IZQPushCommandFactory::Command ZQPushCommandFactory::createAddMessageToPersistentChatRoomCommand(
    const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message) {
    return std::make_shared<AddMessageToPersistentChatRoomCommand>(notifier_, localUser_, persistentChatRooms_, roomId,
                                                                   std::move(message));
}

// Receives the room factory along with the transient collection, but no message: an incremental
// invite carries just its room id and sender.
IZQPushCommandFactory::Command ZQPushCommandFactory::createIncrementalTransientChatInviteCommand(
    const ChatRoomId& roomId, std::shared_ptr<const ChatUser> sender) {
    return std::make_shared<IncrementalTransientChatInviteCommand>(notifier_, localUser_, chatRoomFactory_,
                                                                   transientChatRooms_, roomId, std::move(sender));
}

IZQPushCommandFactory::Command ZQPushCommandFactory::createSoloTransientChatInviteCommand(
    const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message, std::shared_ptr<const ChatUser> sender) {
    // A named string is needed because the overload below takes a non-const reference, which
    // cannot bind to a temporary.
    std::string noForwarding;
    return createSoloTransientChatInviteCommand(roomId, std::move(message), std::move(sender), noForwarding);
}

// The overload that does the work; the shorter one ends here too. The text is handed to the
// command's constructor, and this function itself does not change it.
IZQPushCommandFactory::Command ZQPushCommandFactory::createSoloTransientChatInviteCommand(
    const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message, std::shared_ptr<const ChatUser> sender,
    std::string& forwardingText) {
    return std::make_shared<SoloTransientChatInviteCommand>(notifier_, localUser_, chatRoomFactory_,
                                                            transientChatRooms_, roomId, std::move(message),
                                                            std::move(sender), forwardingText);
}

// Message and sender must not be null: the command's constructor checks both, so a bad push shows
// up during this call and not when the command runs.
IZQPushCommandFactory::Command ZQPushCommandFactory::createTransientChatIgnoreCommand(
    const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message, std::shared_ptr<const ChatUser> sender) {
    return std::make_shared<TransientChatIgnoreCommand>(transientChatRooms_, roomId, std::move(message),
                                                        std::move(sender));
}

// Takes the same arguments as the solo invite without forwarding text, and passes the same session
// objects, so the two are easy to confuse; the class being made is the difference.
IZQPushCommandFactory::Command ZQPushCommandFactory::createAddMessageToTransientChatRoomCommand(
    const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message, std::shared_ptr<const ChatUser> sender) {
    return std::make_shared<AddMessageToTransientChatRoomCommand>(notifier_, localUser_, chatRoomFactory_,
                                                                  transientChatRooms_, roomId, std::move(message),
                                                                  std::move(sender));
}

// Works on the transient collection alone, with no user argument; the room id is all the push
// supplies.
IZQPushCommandFactory::Command ZQPushCommandFactory::createLocalUserAckRemotelyCommand(const ChatRoomId& roomId) {
    return std::make_shared<LocalUserAckRemotelyCommand>(transientChatRooms_, roomId);
}

// The command's constructor checks for a uuid of 0 and for an empty name, so those checks happen
// inside this call. The name is copied into the command, and the caller's string may go away
// afterwards.
IZQPushCommandFactory::Command ZQPushCommandFactory::createSubscribeUserToChatRoomCommand(const ChatRoomId& roomId,
                                                                                          int uuid,
                                                                                          const std::string& name) {
    return std::make_shared<SubscribeUserToChatRoomCommand>(transientChatRooms_, roomId, uuid, name);
}

// Passes two user ids: first the local user's, then the one from the push. Without a local user
// the first becomes 0, so a push for uuid 42 yields the pair 0 and 42. Both are plain ints, so the
// compiler would not notice a swap.
IZQPushCommandFactory::Command ZQPushCommandFactory::createDesubscribeUserFromChatRoomCommand(const ChatRoomId& roomId,
                                                                                              int uuid) {
    // The local user's uuid is taken now, when the push is decoded.
    return std::make_shared<DesubscribeUserFromChatRoomCommand>(transientChatRooms_, persistentChatRooms_,
                                                                localUser_ ? localUser_->uuid() : 0, roomId, uuid);
}

// Persistent rooms only: the transient collection is not passed, so a transient room under this id
// is out of the command's reach.
IZQPushCommandFactory::Command ZQPushCommandFactory::createMakeChatRoomNonCopyableCommand(const ChatRoomId& roomId) {
    return std::make_shared<MakeChatRoomNonCopyableCommand>(persistentChatRooms_, roomId);
}

// Takes no room id because it concerns all rooms, and is the one command here that receives the
// session freshness object.
IZQPushCommandFactory::Command ZQPushCommandFactory::createMarkAllRoomsAsMightBeStaleCommand() {
    return std::make_shared<MarkAllRoomsAsMightBeStaleCommand>(sessionFreshness_, notifier_, transientChatRooms_,
                                                               persistentChatRooms_);
}

// Persistent collection first, the reverse of the order used for the two commands above that take
// both. The pointer types differ, so a mix-up fails to compile.
IZQPushCommandFactory::Command ZQPushCommandFactory::createTypingNotificationCommand(const ChatRoomId& roomId,
                                                                                     const std::string& typingText,
                                                                                     bool started) {
    return std::make_shared<TypingNotificationCommand>(persistentChatRooms_, transientChatRooms_, roomId, typingText,
                                                       started);
}
