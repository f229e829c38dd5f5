#include "src/chat/core/commands/LocalUserAckRemotelyCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

LocalUserAckRemotelyCommand::LocalUserAckRemotelyCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId)
    : transientChatRooms_(std::move(transientChatRooms)), roomId_(std::move(roomId)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void LocalUserAckRemotelyCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->setAcknowledged();
    room->resetUnreadCount();
}
