/*
 * Reports a good room test with one call to the callback, which is checked at construction because
 * the run step uses it untested.
 */
#include "src/chat/core/commands/TestRoomStatusCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/ITestRoomStatusCallback.h"

TestRoomStatusCommand::TestRoomStatusCommand(std::shared_ptr<ITestRoomStatusCallback> callback)
    : callback_(std::move(callback)) {
    Requires::notNull(callback_, "callback");
}

void TestRoomStatusCommand::processWithLoggedExceptions() { callback_->onRoomOk(); }
