#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatMessage;
class IChatRoom;

// The service or the transport failed a sent text: the message takes the failure's state (code -16
// first, then transport, else a refusal), then the room is told. A failure without text is told as
// "Unknown error".
class MessageSendFailedCommand : public ExceptionLoggingCommand {
public:
    MessageSendFailedCommand(std::shared_ptr<IChatRoom> chatRoom, std::shared_ptr<ChatMessage> chatMessage,
                             int errorCode, std::string errorMessage, bool transportFailure);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoom> chatRoom_;
    std::shared_ptr<ChatMessage> chatMessage_;
    int errorCode_;
    std::string errorMessage_;
    bool transportFailure_;
};
