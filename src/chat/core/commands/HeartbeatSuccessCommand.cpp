/*
 * Passes the action of a heartbeat reply on to the listener when the command runs; it does not
 * interpret the action itself.
 */
#include "src/chat/core/commands/HeartbeatSuccessCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IHeartbeatListener.h"

HeartbeatSuccessCommand::HeartbeatSuccessCommand(std::shared_ptr<IHeartbeatListener> heartbeatCallback,
                                                 HeartbeatAction::Value action)
    : heartbeatCallback_(std::move(heartbeatCallback)), action_(std::move(action)) {
    // A null listener throws at construction, in the caller that builds the command, and not later
    // inside process, where it would only be logged.
    Requires::notNull(heartbeatCallback_, "heartbeatCallback");
}

void HeartbeatSuccessCommand::processWithLoggedExceptions() { heartbeatCallback_->onHeartbeatSuccessful(action_); }
