#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IHeartbeatListener;

// A failed heartbeat, for the heartbeat's listener. A failure without text is told as "Unknown
// error": the heartbeat manager sends no further heartbeat until it hears an outcome.
class HeartbeatFailedCommand : public ExceptionLoggingCommand {
public:
    HeartbeatFailedCommand(std::shared_ptr<IHeartbeatListener> heartbeatCallback, int errorCode,
                           std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IHeartbeatListener> heartbeatCallback_;
    int errorCode_;
    std::string errorMessage_;
};
