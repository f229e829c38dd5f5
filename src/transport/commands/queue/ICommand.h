#pragma once

#include "src/transport/commands/queue/Interface.h"

// A piece of work handed to the command queue; the pump has it run on the main thread. Held by
// std::shared_ptr: every holder (queue, pump, dispatcher) keeps it alive while it has it.
class ICommand : public Interface<ICommand> {
public:
    ~ICommand() override = default;
    // Runs on the main thread, one command at a time, in queue order.
    virtual void process() = 0;
};
