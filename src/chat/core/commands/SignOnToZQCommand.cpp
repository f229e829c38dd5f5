#include "src/chat/core/commands/SignOnToZQCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IZQSignOnListener.h"

SignOnToZQCommand::SignOnToZQCommand(std::shared_ptr<IZQSignOnListener> listener, int uuid, std::string name)
    : listener_(std::move(listener)), uuid_(std::move(uuid)), name_(std::move(name)) {
    Requires::notNull(listener_, "listener");
    Requires::notEmpty(name_, "name");
}

void SignOnToZQCommand::processWithLoggedExceptions() { listener_->onSignOnSuccess(uuid_, name_); }
