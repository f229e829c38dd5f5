#include "src/chat/core/commands/IgnoreTransientChatCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

IgnoreTransientChatCommand::IgnoreTransientChatCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId)
    : transientChatRooms_(std::move(transientChatRooms)), roomId_(std::move(roomId)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void IgnoreTransientChatCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->setIgnored();
}
