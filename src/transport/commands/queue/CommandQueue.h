#pragma once

#include <cstddef>
#include <memory>

#include "src/foundation/kxcpplib/threading/BlockingQueue.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

class ICommand;

// The queue of commands waiting for the main thread. Any thread enqueues; the pump thread is the
// only consumer and posts each command, oldest first, to the main run loop without waiting for it
// to run. The queue has no size limit.
class CommandQueue : public ICommandQueuer {
public:
    static std::shared_ptr<CommandQueue> create();

    CommandQueue();
    ~CommandQueue() override;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Appends `command`; an empty pointer is not a command and is dropped.
    void enqueue(std::shared_ptr<ICommand> command) override;
    // The pump thread's step: waits for the oldest command and posts it to the main run loop.
    // Returns without posting anything when woken by wakeConsumer.
    void processCommand();
    // Wakes a consumer waiting in processCommand (or the next one to wait) without a command, so
    // that it can look at whether it should stop.
    void wakeConsumer();

    // Commands waiting (the wake-ups of wakeConsumer not yet consumed included).
    std::size_t size() const;

private:
    BlockingQueue<std::shared_ptr<ICommand>> queue_;
};
