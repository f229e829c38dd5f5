/*
 * Wraps one command so that a run loop can call it later.
 */
#include "src/transport/commands/queue/MainThreadCommandDispatcher.h"

#include <utility>

#include "src/transport/commands/queue/ICommand.h"

// Declared publicly but defined only here: make_shared can reach the public constructor, while
// code elsewhere cannot make the key it asks for.
struct MainThreadCommandDispatcher::Passkey {};

std::shared_ptr<MainThreadCommandDispatcher> MainThreadCommandDispatcher::create(std::shared_ptr<ICommand> command) {
    return std::make_shared<MainThreadCommandDispatcher>(Passkey{}, std::move(command));
}

MainThreadCommandDispatcher::MainThreadCommandDispatcher(const Passkey&, std::shared_ptr<ICommand> command)
    : m_command(std::move(command)) {}

MainThreadCommandDispatcher::~MainThreadCommandDispatcher() = default;

void MainThreadCommandDispatcher::processCommand() {
    if (m_command) m_command->process();
}
