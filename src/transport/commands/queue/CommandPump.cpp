#include "src/transport/commands/queue/CommandPump.h"

#include <utility>

#include "platform/foundation/Thread.h"
#include "src/foundation/kxcpplib/threading/FunctorThread.h"
#include "src/transport/commands/queue/CommandQueue.h"

CommandPump::QueueProcessor::QueueProcessor(std::shared_ptr<CommandQueue> queue) : queue(std::move(queue)) {}

std::shared_ptr<CommandPump> CommandPump::create(std::shared_ptr<CommandQueue> queue) {
    return std::make_shared<CommandPump>(std::make_shared<QueueProcessor>(std::move(queue)));
}

CommandPump::CommandPump(std::shared_ptr<QueueProcessor> processor)
    : processor_(std::move(processor)),
      // The functor holds its own share of the processor, never the pump.
      thread_(std::make_unique<Kestrolan::Threading::FunctorThread>(
          [processor = processor_] { CommandPump::run(processor); })) {}

CommandPump::~CommandPump() {
    processor_->running.store(false);
    thread_->Stop();
    // A thread waiting for a command would otherwise wait until someone enqueues one, and the
    // thread object below must not go while its worker still runs: wake it, then wait for it.
    if (processor_->queue) processor_->queue->wakeConsumer();
    thread_.reset();
}

void CommandPump::start() {
    thread_->Start();
}

void CommandPump::run(std::shared_ptr<QueueProcessor> processor) {
    platform::Thread::setName("command-pump");
    while (processor->running.load()) {
        if (!processor->queue) return;
        processor->queue->processCommand();
    }
}
