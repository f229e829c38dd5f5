#include "src/chat/core/commands/SignOffFromZQFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IZQSignOffListener.h"

SignOffFromZQFailedCommand::SignOffFromZQFailedCommand(std::shared_ptr<IZQSignOffListener> listener,
                                                       std::string errorMessage)
    : listener_(std::move(listener)), errorMessage_(std::move(errorMessage)) {
    Requires::notNull(listener_, "listener");
}

void SignOffFromZQFailedCommand::processWithLoggedExceptions() { listener_->onSignOffFailed(errorMessage_); }
