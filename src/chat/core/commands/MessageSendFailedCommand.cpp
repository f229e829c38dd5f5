#include "src/chat/core/commands/MessageSendFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

MessageSendFailedCommand::MessageSendFailedCommand(std::shared_ptr<IChatRoom> chatRoom,
                                                   std::shared_ptr<ChatMessage> chatMessage, int errorCode,
                                                   std::string errorMessage, bool transportFailure)
    : chatRoom_(std::move(chatRoom)),
      chatMessage_(std::move(chatMessage)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)),
      transportFailure_(std::move(transportFailure)) {
    Requires::notNull(chatRoom_, "chatRoom");
    Requires::notNull(chatMessage_, "chatMessage");
    errorMessage_ = chat_commands::errorTextOrUnknown(errorMessage_);
}

void MessageSendFailedCommand::processWithLoggedExceptions() {
    const auto state = errorCode_ == -16   ? ChatMessageState::SendFailedCode16
                       : transportFailure_ ? ChatMessageState::SendFailedTransport
                                           : ChatMessageState::SendFailed;
    chatMessage_->setState(state);
    chatRoom_->onMessageSendFailed(chatMessage_, errorCode_, errorMessage_);
}
