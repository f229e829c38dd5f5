#include "src/transport/commands/queue/CommandQueue.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/MainThreadCommandDispatcher.h"

std::shared_ptr<CommandQueue> CommandQueue::create() {
    return std::make_shared<CommandQueue>();
}

CommandQueue::CommandQueue() = default;

CommandQueue::~CommandQueue() = default;

void CommandQueue::enqueue(std::shared_ptr<ICommand> command) {
    if (!command) return;
    queue_.push(std::move(command));
}

void CommandQueue::processCommand() {
    std::shared_ptr<ICommand> command = queue_.pop();
    // An empty entry is a wake-up, not a command.
    if (!command) return;
    auto dispatcher = MainThreadCommandDispatcher::create(std::move(command));
    // The main run loop keeps the dispatcher (and so the command) until it has run it; the pump
    // lets go of both here and does not wait.
    platform::RunLoop::main().perform([dispatcher = std::move(dispatcher)] { dispatcher->processCommand(); });
}

void CommandQueue::wakeConsumer() {
    queue_.push(std::shared_ptr<ICommand>());
}

std::size_t CommandQueue::size() const {
    return queue_.size();
}
