#include "src/chat/core/commands/RefreshChatRoomUsersCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

RefreshChatRoomUsersCommand::RefreshChatRoomUsersCommand(std::shared_ptr<IChatRoom> chatRoom,
                                                         std::vector<std::shared_ptr<const IChatUserInfo>> users)
    : chatRoom_(std::move(chatRoom)), users_(std::move(users)) {}

void RefreshChatRoomUsersCommand::processWithLoggedExceptions() {
    if (chatRoom_) chatRoom_->updateUsers(users_, IChatRoom::RefreshDetails);
}
