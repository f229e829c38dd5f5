/*
 * Puts one user into a transient room when the command runs. The constructor only stores and
 * checks its input; the room is looked up by id later, and one that is gone by then ends the
 * command without effect.
 */
#include "src/chat/core/commands/SubscribeUserToChatRoomCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/users/ChatUserNameInfo.h"

SubscribeUserToChatRoomCommand::SubscribeUserToChatRoomCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId, int uuid,
    std::string name)
    : transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      uuid_(std::move(uuid)),
      name_(std::move(name)) {
    // The checks read the members because the parameters have been moved from: the pointer
    // parameter would be null here on every call.
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notEqual(uuid_, 0, "uuid");
    Requires::notEmpty(name_, "name");
}

void SubscribeUserToChatRoomCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->subscribe(std::make_shared<ChatUserNameInfo>(uuid_, name_, std::string(), ChatUserStatus::Unknown, true));
}
