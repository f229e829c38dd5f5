#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IZQSignOnListener;

// A chat sign-on succeeded.
class SignOnToZQCommand : public ExceptionLoggingCommand {
public:
    SignOnToZQCommand(std::shared_ptr<IZQSignOnListener> listener, int uuid, std::string name);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IZQSignOnListener> listener_;
    int uuid_;
    std::string name_;
};
