/*
 * Finds the room for a pushed message, or creates and registers it, then stores the message and
 * decides on notices. The first message of a new chat can raise two notices: one from
 * findOrCreateChatRoom, before the message is stored, and one after it. The sender is passed
 * separately from the message and serves both to describe the new room's user and to suppress
 * notices for the local user.
 */
#include "src/chat/core/commands/AddMessageToTransientChatRoomCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

AddMessageToTransientChatRoomCommand::AddMessageToTransientChatRoomCommand(
    std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<IChatRoomFactory> chatRoomFactory,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::shared_ptr<ChatMessage> chatMessage, std::shared_ptr<const ChatUser> sender)
    : notifier_(std::move(notifier)),
      localUser_(std::move(localUser)),
      chatRoomFactory_(std::move(chatRoomFactory)),
      transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      chatMessage_(std::move(chatMessage)),
      sender_(std::move(sender)) {
    // A null argument throws here, so no half-built command can reach the queue.
    Requires::notNull(notifier_, "notifier");
    Requires::notNull(localUser_, "localUser");
    Requires::notNull(chatRoomFactory_, "chatRoomFactory");
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notNull(chatMessage_, "chatMessage");
    Requires::notNull(sender_, "sender");
}

void AddMessageToTransientChatRoomCommand::processWithLoggedExceptions() {
    auto room = findOrCreateChatRoom();
    // The room was already registered and perhaps announced by now; a refused message stops only
    // the second notice.
    if (!room->newPushMessage(chatMessage_)) return;  // a repeat announces nothing
    fireNewChatMessageNotification(room);
}

std::shared_ptr<TransientChatRoom> AddMessageToTransientChatRoomCommand::findOrCreateChatRoom() {
    if (auto room = transientChatRooms_->findChatRoom(roomId_)) return room;
    auto room = chatRoomFactory_->createExistingTransientChatRoom(roomId_, ChatUserInfo::describe(*sender_, true));
    // Runs before the room is added: if it throws, the collection stays unchanged and a later
    // message creates the room afresh.
    room->requestQueryRoomDetails(false);
    // Added before the notice, so a notifier that looks the room up in the collection can find it.
    transientChatRooms_->addChatRoom(room);
    fireNewChatRoomNotification(room);
    return room;
}

void AddMessageToTransientChatRoomCommand::fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *localUser_) && room->isActive())
        notifier_->onNewChatReceived(room, sender_);
}

void AddMessageToTransientChatRoomCommand::fireNewChatMessageNotification(
    const std::shared_ptr<TransientChatRoom>& room) {
    // A room that is not acknowledged still keeps the message; only its notice is held back.
    if (!chat_commands::isLocalUser(sender_.get(), *localUser_) && room->isAcknowledged()) {
        notifier_->onNewMessageReceived(room, chatMessage_);
    }
}
