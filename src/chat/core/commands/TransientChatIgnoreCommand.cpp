/*
 * Delivers a last message to a transient room and then removes its sender. Message and sender are
 * checked at construction because the run step relies on both.
 */
#include "src/chat/core/commands/TransientChatIgnoreCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatIgnoreCommand::TransientChatIgnoreCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::shared_ptr<ChatMessage> chatMessage, std::shared_ptr<const ChatUser> sender)
    : transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      chatMessage_(std::move(chatMessage)),
      sender_(std::move(sender)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notNull(chatMessage_, "chatMessage");
    Requires::notNull(sender_, "sender");
}

void TransientChatIgnoreCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->newPushMessage(chatMessage_);
    // Comes after the message, so the sender is still subscribed while the room takes it in.
    room->desubscribe(sender_->uuid());
}
