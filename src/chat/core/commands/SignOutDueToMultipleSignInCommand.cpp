#include "src/chat/core/commands/SignOutDueToMultipleSignInCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/ZQSessionFreshness.h"

SignOutDueToMultipleSignInCommand::SignOutDueToMultipleSignInCommand(
    std::shared_ptr<ZQSessionFreshness> sessionFreshness)
    : sessionFreshness_(std::move(sessionFreshness)) {
    Requires::notNull(sessionFreshness_, "sessionFreshness");
}

void SignOutDueToMultipleSignInCommand::processWithLoggedExceptions() {
    sessionFreshness_->notifySignedOutDueToMultipleSignIn();
}
