#pragma once

#include <memory>

class ICommand;

// Where the chat core's parts post commands, from any thread.
class ICommandQueuer {
public:
    // Appends `command` and returns at once.
    virtual void enqueue(std::shared_ptr<ICommand> command) = 0;
    virtual ~ICommandQueuer() = default;
};
