#pragma once

#include <memory>

namespace platform::dispatch {
class Queue;
}

namespace DurirUzidido::Core {

// One dispatch queue handle of a scheduler.
class OperationQueue {
public:
    // Queues `fn(context)`: at once for msecs <= 0, else after msecs milliseconds of the platform
    // clock. A call the queue drops unrun (a run loop torn down with its timers) hands the
    // context to `release` instead, so that it is not lost.
    virtual void DispatchAsync(int msecs, void* context, void (*fn)(void*), void (*release)(void*) = nullptr) = 0;
    virtual ~OperationQueue() = default;

protected:
    static void Dispatch(const std::shared_ptr<platform::dispatch::Queue>& queue, int msecs, void* context,
                         void (*fn)(void*), void (*release)(void*));
};

// The application's main queue; the name is not used.
class MainQueue : public OperationQueue {
public:
    explicit MainQueue(const char* name);
    void DispatchAsync(int msecs, void* context, void (*fn)(void*), void (*release)(void*) = nullptr) override;
};

// A private serial queue labelled with the name, released with the object (blocks already queued
// still run, and find their operation gone or cancelled).
class BackgroundQueue : public OperationQueue {
public:
    explicit BackgroundQueue(const char* name);
    ~BackgroundQueue() override;
    void DispatchAsync(int msecs, void* context, void (*fn)(void*), void (*release)(void*) = nullptr) override;

private:
    std::shared_ptr<platform::dispatch::Queue> m_queue;
};

}  // namespace DurirUzidido::Core
