/*
 * Brings the outcome of an invitation round into a transient room: invited users are subscribed,
 * failed ones are merely reported.
 */
#include "src/chat/core/commands/TransientChatUsersAddedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatUsersAddedCommand::TransientChatUsersAddedCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::vector<std::shared_ptr<const IChatUserInfo>> invitedUsers,
    std::vector<std::shared_ptr<const IChatUserInfo>> failedUsers)
    : transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      invitedUsers_(std::move(invitedUsers)),
      failedUsers_(std::move(failedUsers)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TransientChatUsersAddedCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    // Subscribing comes first, so the room already has the new users when onInviteSuccess runs.
    // With no invited users the loop does nothing, yet the report is still made.
    for (const auto& info : invitedUsers_) room->subscribe(info);
    room->onInviteSuccess(invitedUsers_, failedUsers_);
}
