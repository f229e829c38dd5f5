/*
 * Declares the command for a room test that got no connection; it holds just the callback, so no
 * error code or text travels along.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ITestRoomStatusCallback;

// The room test could not reach the service.
class TestRoomStatusConnectionFailureCommand : public ExceptionLoggingCommand {
public:
    explicit TestRoomStatusConnectionFailureCommand(std::shared_ptr<ITestRoomStatusCallback> callback);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ITestRoomStatusCallback> callback_;
};
