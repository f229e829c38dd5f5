#include "src/chat/core/commands/UpdateChatRoomRemoteUserStatusCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

UpdateChatRoomRemoteUserStatusCommand::UpdateChatRoomRemoteUserStatusCommand(
    std::shared_ptr<IChatRoom> chatRoom, std::vector<std::shared_ptr<const IChatUserInfo>> users)
    : chatRoom_(std::move(chatRoom)), users_(std::move(users)) {}

void UpdateChatRoomRemoteUserStatusCommand::processWithLoggedExceptions() {
    if (chatRoom_) chatRoom_->updateUsers(users_, IChatRoom::StatusUpdate);
}
