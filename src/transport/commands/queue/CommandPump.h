#pragma once

#include <atomic>
#include <memory>

class CommandQueue;

namespace Kestrolan::Threading {
class FunctorThread;
}

// The thread that drains a command queue: it waits for each command and posts it to the main run
// loop, oldest first. Made by create, started once by start, stopped by its destruction, which
// wakes the thread if it is waiting and waits for it to end: commands still queued then stay in
// the queue and are not run.
class CommandPump {
public:
    // What the pump thread reads: shared by the pump and the thread, so neither outlives it.
    class QueueProcessor {
    public:
        explicit QueueProcessor(std::shared_ptr<CommandQueue> queue);

        std::shared_ptr<CommandQueue> queue;
        std::atomic<bool> running{true};
    };

    static std::shared_ptr<CommandPump> create(std::shared_ptr<CommandQueue> queue);

    explicit CommandPump(std::shared_ptr<QueueProcessor> processor);
    ~CommandPump();
    CommandPump(const CommandPump&) = delete;
    CommandPump& operator=(const CommandPump&) = delete;

    // Starts the pump thread; once, right after create.
    void start();

    // The pump thread's loop: processes commands while the processor is running.
    static void run(std::shared_ptr<QueueProcessor> processor);

private:
    std::shared_ptr<QueueProcessor> processor_;
    std::unique_ptr<Kestrolan::Threading::FunctorThread> thread_;
};
