#include "src/chat/core/commands/SignOffFromZQCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IZQSignOffListener.h"

SignOffFromZQCommand::SignOffFromZQCommand(std::shared_ptr<IZQSignOffListener> listener)
    : listener_(std::move(listener)) {
    Requires::notNull(listener_, "listener");
}

void SignOffFromZQCommand::processWithLoggedExceptions() { listener_->onSignOffSuccess(); }
