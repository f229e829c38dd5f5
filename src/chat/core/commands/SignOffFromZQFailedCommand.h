#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IZQSignOffListener;

// A chat sign-off failed.
class SignOffFromZQFailedCommand : public ExceptionLoggingCommand {
public:
    SignOffFromZQFailedCommand(std::shared_ptr<IZQSignOffListener> listener, std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IZQSignOffListener> listener_;
    std::string errorMessage_;
};
