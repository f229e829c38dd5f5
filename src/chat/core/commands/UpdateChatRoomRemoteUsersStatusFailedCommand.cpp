#include "src/chat/core/commands/UpdateChatRoomRemoteUsersStatusFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

UpdateChatRoomRemoteUsersStatusFailedCommand::UpdateChatRoomRemoteUsersStatusFailedCommand(
    std::shared_ptr<IChatRoom> chatRoom, int errorCode, std::string errorMessage)
    : chatRoom_(std::move(chatRoom)), errorCode_(std::move(errorCode)), errorMessage_(std::move(errorMessage)) {}

void UpdateChatRoomRemoteUsersStatusFailedCommand::processWithLoggedExceptions() {
    // The constructor takes the room unchecked, so it may be empty: then there is no one to tell.
    // Calling through it would bring the main thread down, which process() cannot catch.
    if (chatRoom_) chatRoom_->onUpdateUserStatusFailed(errorCode_, errorMessage_, false);
}
