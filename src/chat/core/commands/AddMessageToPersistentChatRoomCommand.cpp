/*
 * Looks the room up by id when the command runs, not when it is built, so a room removed in
 * between counts as missing. The room then takes the message and reports whether it was new, and
 * only a new one goes on to the notifier.
 */
#include "src/chat/core/commands/AddMessageToPersistentChatRoomCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

AddMessageToPersistentChatRoomCommand::AddMessageToPersistentChatRoomCommand(
    std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms, ChatRoomId roomId,
    std::shared_ptr<ChatMessage> chatMessage)
    : notifier_(std::move(notifier)),
      localUser_(std::move(localUser)),
      persistentChatRooms_(std::move(persistentChatRooms)),
      roomId_(std::move(roomId)),
      chatMessage_(std::move(chatMessage)) {
    // The checks read the members because the parameters are already moved from and empty here.
    Requires::notNull(notifier_, "notifier");
    Requires::notNull(localUser_, "localUser");
    Requires::notNull(persistentChatRooms_, "persistentChatRooms");
    Requires::notNull(chatMessage_, "chatMessage");
}

void AddMessageToPersistentChatRoomCommand::processWithLoggedExceptions() {
    auto room = persistentChatRooms_->findChatRoom(roomId_);
    // Without a room the message is dropped, with no notice.
    if (!room) return;
    if (!room->newPushMessage(chatMessage_)) return;  // a repeat announces nothing
    fireNewChatMessageNotification(room, chatMessage_->user());
}

void AddMessageToPersistentChatRoomCommand::fireNewChatMessageNotification(
    const std::shared_ptr<PersistentChatRoom>& room, const std::shared_ptr<const ChatUser>& messageUser) {
    // isLocalUser is false for a null user, so a message without an author is announced.
    if (!chat_commands::isLocalUser(messageUser.get(), *localUser_)) notifier_->onNewMessageReceived(room, chatMessage_);
}
