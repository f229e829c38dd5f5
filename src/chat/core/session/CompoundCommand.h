/*
 * Joins two commands so that a caller which can return only one command can still have both run in
 * order.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/transport/commands/queue/ICommand.h"

// Two commands run as one, first to last.
class CompoundCommand : public ICommand {
public:
    CompoundCommand(std::shared_ptr<ICommand> first, std::shared_ptr<ICommand> second)
        : commands_{std::move(first), std::move(second)} {}
    void process() override {
        // A null command is skipped. If the first one throws, the second does not run.
        for (const auto& command : commands_)
            if (command) command->process();
    }
    const std::vector<std::shared_ptr<ICommand>>& commands() const { return commands_; }

private:
    std::vector<std::shared_ptr<ICommand>> commands_;
};
