#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatTranscript;

// A failed history request, for the transcript's observers. A failure without text is told as
// "Unknown error".
class ChatHistoryUpdateFailedCommand : public ExceptionLoggingCommand {
public:
    ChatHistoryUpdateFailedCommand(std::shared_ptr<ChatTranscript> chatTranscript, int errorCode,
                                   std::string errorMessage, bool userInitiated);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ChatTranscript> chatTranscript_;
    int errorCode_;
    std::string errorMessage_;
    bool userInitiated_;
};
