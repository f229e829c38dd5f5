#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IZQSignOnListener;

// A chat sign-on failed.
class SignOnToZQFailedCommand : public ExceptionLoggingCommand {
public:
    SignOnToZQFailedCommand(std::shared_ptr<IZQSignOnListener> listener, std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IZQSignOnListener> listener_;
    std::string errorMessage_;
};
