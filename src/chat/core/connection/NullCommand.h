#pragma once

#include <memory>

#include "src/transport/commands/queue/ICommand.h"

// A command that does nothing: the outcome of a request whose result nobody needs.
class NullCommand : public ICommand {
public:
    static std::shared_ptr<NullCommand> create() { return std::make_shared<NullCommand>(); }
    void process() override {}
};
