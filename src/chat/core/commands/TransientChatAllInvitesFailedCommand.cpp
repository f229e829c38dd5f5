/*
 * Hands one error text to a transient room whose invitations all failed. The room is looked up
 * when the command runs, and the text is passed on as received: unlike the collection, it is not
 * checked at construction.
 */
#include "src/chat/core/commands/TransientChatAllInvitesFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatAllInvitesFailedCommand::TransientChatAllInvitesFailedCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::string errorMessage)
    : transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      errorMessage_(std::move(errorMessage)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TransientChatAllInvitesFailedCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->onAllInvitesFailed(errorMessage_);
}
