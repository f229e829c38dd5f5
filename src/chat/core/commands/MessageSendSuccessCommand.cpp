#include "src/chat/core/commands/MessageSendSuccessCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

MessageSendSuccessCommand::MessageSendSuccessCommand(std::shared_ptr<IChatRoom> chatRoom,
                                                     std::shared_ptr<ChatMessage> chatMessage)
    : chatRoom_(std::move(chatRoom)), chatMessage_(std::move(chatMessage)) {
    Requires::notNull(chatRoom_, "chatRoom");
    Requires::notNull(chatMessage_, "chatMessage");
}

void MessageSendSuccessCommand::processWithLoggedExceptions() {
    chatMessage_->setState(ChatMessageState::Sent);
    chatRoom_->onMessageSent(chatMessage_);
}
