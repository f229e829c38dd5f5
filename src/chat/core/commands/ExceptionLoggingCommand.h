#pragma once

#include "src/transport/commands/queue/ICommand.h"

// The base of every chat command: a failure inside a command's work is logged (one ERROR line
// holding the error's message) and never reaches the queue, so the next command runs normally.
// What the command did before the failure stays done.
class ExceptionLoggingCommand : public ICommand {
public:
    void process() final;

protected:
    virtual void processWithLoggedExceptions() = 0;
};
