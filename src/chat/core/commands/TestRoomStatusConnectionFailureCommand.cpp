/*
 * Tells the callback that the room test failed to connect. The pointer is checked once, in the
 * constructor, and the run step then calls through it directly.
 */
#include "src/chat/core/commands/TestRoomStatusConnectionFailureCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/ITestRoomStatusCallback.h"

TestRoomStatusConnectionFailureCommand::TestRoomStatusConnectionFailureCommand(
    std::shared_ptr<ITestRoomStatusCallback> callback)
    : callback_(std::move(callback)) {
    Requires::notNull(callback_, "callback");
}

void TestRoomStatusConnectionFailureCommand::processWithLoggedExceptions() { callback_->onConnectionFailure(); }
