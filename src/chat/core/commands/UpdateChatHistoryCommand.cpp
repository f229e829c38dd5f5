/*
 * Carries one page of history to its transcript and applies it in a single call. The transcript is
 * held directly, so no room lookup takes place and the command keeps it alive until it has run.
 */
#include "src/chat/core/commands/UpdateChatHistoryCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

UpdateChatHistoryCommand::UpdateChatHistoryCommand(std::shared_ptr<ChatTranscript> chatTranscript,
                                                   std::vector<std::shared_ptr<ChatMessage>> messages,
                                                   long lastHistoryTime, bool latestPage, std::string historyToken,
                                                   std::optional<long> rangeEnd)
    : chatTranscript_(std::move(chatTranscript)),
      messages_(std::move(messages)),
      lastHistoryTime_(std::move(lastHistoryTime)),
      latestPage_(std::move(latestPage)),
      historyToken_(std::move(historyToken)),
      rangeEnd_(std::move(rangeEnd)) {
    // The one checked argument: an empty message list or an absent range end goes through to
    // updateHistory as it is.
    Requires::notNull(chatTranscript_, "chatTranscript");
}

void UpdateChatHistoryCommand::processWithLoggedExceptions() {
    chatTranscript_->updateHistory(messages_, lastHistoryTime_, latestPage_, historyToken_, rangeEnd_);
}
