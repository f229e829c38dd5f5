/*
 * Carries a failed history request's code, text and origin to the transcript when the command
 * runs; the shared pointer keeps the transcript alive until then.
 */
#include "src/chat/core/commands/ChatHistoryUpdateFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

ChatHistoryUpdateFailedCommand::ChatHistoryUpdateFailedCommand(std::shared_ptr<ChatTranscript> chatTranscript,
                                                               int errorCode, std::string errorMessage,
                                                               bool userInitiated)
    : chatTranscript_(std::move(chatTranscript)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)),
      userInitiated_(std::move(userInitiated)) {
    Requires::notNull(chatTranscript_, "chatTranscript");
    // Works on the member, since the parameter is already moved from. An empty text becomes
    // "Unknown error", while "Timeout" stays as it is.
    errorMessage_ = chat_commands::errorTextOrUnknown(errorMessage_);
}

void ChatHistoryUpdateFailedCommand::processWithLoggedExceptions() {
    chatTranscript_->historyUpdateFailed(errorCode_, errorMessage_, userInitiated_);
}
