#pragma once

#include <functional>
#include <memory>

#include "src/transport/commands/queue/ICommand.h"

// A command that calls one function; what the function throws reaches the caller.
class FunctorCommand : public ICommand {
public:
    static std::shared_ptr<FunctorCommand> create(std::function<void()> function) {
        return std::make_shared<FunctorCommand>(std::move(function));
    }
    explicit FunctorCommand(std::function<void()> function) : function_(std::move(function)) {}
    void process() override { function_(); }

private:
    std::function<void()> function_;
};
