#include "src/chat/core/commands/UpdateChatRoomRemoteUserStatusCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

UpdateChatRoomRemoteUserStatusCommand::UpdateChatRoomRemoteUserStatusCommand(
    std::shared_ptr<IChatRoom> chatRoom, std::vector<std::shared_ptr<const IChatUserInfo>> users)
    : chatRoom_(std::move(chatRoom)), users_(std::move(users)) {}

void UpdateChatRoomRemoteUserStatusCommand::processWithLoggedExceptions() {
    // The constructor takes the room unchecked, so it may be empty: then there is no one to tell.
    // Calling through it would bring the main thread down, which process() cannot catch.
    if (chatRoom_) chatRoom_->updateUsers(users_, IChatRoom::StatusUpdate);
}
