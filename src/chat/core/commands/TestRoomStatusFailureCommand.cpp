/*
 * Reports a stale room to the callback given at construction, where it is checked for null because
 * the run step does not test it.
 */
#include "src/chat/core/commands/TestRoomStatusFailureCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/ITestRoomStatusCallback.h"

TestRoomStatusFailureCommand::TestRoomStatusFailureCommand(std::shared_ptr<ITestRoomStatusCallback> callback)
    : callback_(std::move(callback)) {
    Requires::notNull(callback_, "callback");
}

void TestRoomStatusFailureCommand::processWithLoggedExceptions() { callback_->onRoomGoneStale(); }
