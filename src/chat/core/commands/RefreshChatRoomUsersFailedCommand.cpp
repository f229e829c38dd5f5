#include "src/chat/core/commands/RefreshChatRoomUsersFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

RefreshChatRoomUsersFailedCommand::RefreshChatRoomUsersFailedCommand(bool userInitiated,
                                                                     std::shared_ptr<IChatRoom> chatRoom, int errorCode,
                                                                     std::string errorMessage)
    : userInitiated_(std::move(userInitiated)),
      chatRoom_(std::move(chatRoom)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)) {
    Requires::notNull(chatRoom_, "chatRoom");
}

void RefreshChatRoomUsersFailedCommand::processWithLoggedExceptions() {
    chatRoom_->onUpdateUserStatusFailed(errorCode_, errorMessage_, userInitiated_);
}
