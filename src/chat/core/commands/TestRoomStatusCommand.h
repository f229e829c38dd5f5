/*
 * Declares the command for a passed room test; it shares ownership of the callback, which
 * therefore lives as long as the command.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ITestRoomStatusCallback;

// The tested room is fine.
class TestRoomStatusCommand : public ExceptionLoggingCommand {
public:
    explicit TestRoomStatusCommand(std::shared_ptr<ITestRoomStatusCallback> callback);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ITestRoomStatusCallback> callback_;
};
