/*
 * Declares the command that keeps a heartbeat's listener and action together from the reply until
 * the command is run.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/session/HeartbeatAction.h"

class IHeartbeatListener;

// A heartbeat reply, for the heartbeat's listener.
class HeartbeatSuccessCommand : public ExceptionLoggingCommand {
public:
    HeartbeatSuccessCommand(std::shared_ptr<IHeartbeatListener> heartbeatCallback, HeartbeatAction::Value action);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IHeartbeatListener> heartbeatCallback_;
    // Held by value, so the command does not depend on the reply it came from.
    HeartbeatAction::Value action_;
};
