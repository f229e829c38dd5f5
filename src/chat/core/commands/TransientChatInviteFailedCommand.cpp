/*
 * Tells a transient room that inviting one user failed, and why. The room is looked up by id at
 * run time; the uuid and the text are forwarded unchecked, so a uuid of 0 would reach the room
 * too.
 */
#include "src/chat/core/commands/TransientChatInviteFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatInviteFailedCommand::TransientChatInviteFailedCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId, int uuid,
    std::string errorMessage)
    : transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      uuid_(std::move(uuid)),
      errorMessage_(std::move(errorMessage)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TransientChatInviteFailedCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->onInviteFailed(uuid_, errorMessage_);
}
