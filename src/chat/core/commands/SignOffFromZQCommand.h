#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IZQSignOffListener;

// A chat sign-off succeeded.
class SignOffFromZQCommand : public ExceptionLoggingCommand {
public:
    explicit SignOffFromZQCommand(std::shared_ptr<IZQSignOffListener> listener);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IZQSignOffListener> listener_;
};
