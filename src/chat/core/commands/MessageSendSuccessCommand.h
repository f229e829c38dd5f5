#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatMessage;
class IChatRoom;

// The service confirmed a sent text: the message becomes Sent (its listeners hear it first), then
// the room is told.
class MessageSendSuccessCommand : public ExceptionLoggingCommand {
public:
    MessageSendSuccessCommand(std::shared_ptr<IChatRoom> chatRoom, std::shared_ptr<ChatMessage> chatMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoom> chatRoom_;
    std::shared_ptr<ChatMessage> chatMessage_;
};
