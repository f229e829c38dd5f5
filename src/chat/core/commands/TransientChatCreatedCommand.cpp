/*
 * Turns a pending transient room into the created one: find it by its pending id, give it the new
 * id, subscribe its users, announce the creation, then confirm the first message.
 */
#include "src/chat/core/commands/TransientChatCreatedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatCreatedCommand::TransientChatCreatedCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId pendingRoomId,
    ChatRoomId newRoomId, std::vector<std::shared_ptr<const IChatUserInfo>> usersInRoom,
    std::vector<std::shared_ptr<const IChatUserInfo>> otherUsers, long messageTime)
    : transientChatRooms_(std::move(transientChatRooms)),
      pendingRoomId_(std::move(pendingRoomId)),
      newRoomId_(std::move(newRoomId)),
      usersInRoom_(std::move(usersInRoom)),
      otherUsers_(std::move(otherUsers)),
      messageTime_(std::move(messageTime)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TransientChatCreatedCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(pendingRoomId_);
    if (!room) return;
    transientChatRooms_->updateChatRoom(room, newRoomId_);
    for (const auto& info : usersInRoom_) room->subscribe(info);
    room->onCreated(otherUsers_);
    const auto messages = room->messagesMutable();
    // A room without messages is done here; calling front() on an empty container would be
    // undefined.
    if (messages.empty()) return;
    const auto& first = messages.front();
    // Time and state are set before onMessageSent, so whoever handles that call sees the message
    // already retimed and marked as sent.
    room->chatTranscript()->retimeMessage(first, messageTime_, std::nullopt);
    first->setState(ChatMessageState::Sent);
    room->onMessageSent(first);
}
