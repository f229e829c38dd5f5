#include "src/chat/core/commands/SignOnToZQFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IZQSignOnListener.h"

SignOnToZQFailedCommand::SignOnToZQFailedCommand(std::shared_ptr<IZQSignOnListener> listener, std::string errorMessage)
    : listener_(std::move(listener)), errorMessage_(std::move(errorMessage)) {
    Requires::notNull(listener_, "listener");
}

void SignOnToZQFailedCommand::processWithLoggedExceptions() { listener_->onSignOnFailed(errorMessage_); }
