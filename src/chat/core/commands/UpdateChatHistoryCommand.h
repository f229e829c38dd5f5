#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatMessage;
class ChatTranscript;

// A page of history into a transcript. A latest page clears the transcript first, keeping what
// the page cannot hold: messages later than the page's range end (when the reply gives it) and
// messages not yet confirmed.
class UpdateChatHistoryCommand : public ExceptionLoggingCommand {
public:
    UpdateChatHistoryCommand(std::shared_ptr<ChatTranscript> chatTranscript,
                             std::vector<std::shared_ptr<ChatMessage>> messages, long lastHistoryTime, bool latestPage,
                             std::string historyToken, std::optional<long> rangeEnd);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ChatTranscript> chatTranscript_;
    std::vector<std::shared_ptr<ChatMessage>> messages_;
    long lastHistoryTime_;
    bool latestPage_;
    std::string historyToken_;
    std::optional<long> rangeEnd_;
};
