#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ZQSessionFreshness;

// The same user signed in elsewhere, which ended this session.
class SignOutDueToMultipleSignInCommand : public ExceptionLoggingCommand {
public:
    explicit SignOutDueToMultipleSignInCommand(std::shared_ptr<ZQSessionFreshness> sessionFreshness);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ZQSessionFreshness> sessionFreshness_;
};
