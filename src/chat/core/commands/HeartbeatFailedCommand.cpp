/*
 * Hands a failed heartbeat's code and text to the listener when the command runs, holding the
 * listener alive until then.
 */
#include "src/chat/core/commands/HeartbeatFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IHeartbeatListener.h"

HeartbeatFailedCommand::HeartbeatFailedCommand(std::shared_ptr<IHeartbeatListener> heartbeatCallback, int errorCode,
                                               std::string errorMessage)
    : heartbeatCallback_(std::move(heartbeatCallback)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)) {
    Requires::notNull(heartbeatCallback_, "heartbeatCallback");
    // Replaced once at construction, after the null check, so the listener never receives an empty
    // text.
    errorMessage_ = chat_commands::errorTextOrUnknown(errorMessage_);
}

void HeartbeatFailedCommand::processWithLoggedExceptions() {
    heartbeatCallback_->onHeartbeatFailed(errorCode_, errorMessage_);
}
