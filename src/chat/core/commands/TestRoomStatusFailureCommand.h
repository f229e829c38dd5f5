/*
 * Declares the command for a room test that found the room stale; the callback is told without a
 * room id or a reason.
 */
#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ITestRoomStatusCallback;

// The tested room no longer exists.
class TestRoomStatusFailureCommand : public ExceptionLoggingCommand {
public:
    explicit TestRoomStatusFailureCommand(std::shared_ptr<ITestRoomStatusCallback> callback);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ITestRoomStatusCallback> callback_;
};
