#include "src/alerts/Core/OperationQueue.h"

#include "platform/dispatch/Queue.h"

namespace DurirUzidido::Core {

void OperationQueue::Dispatch(const std::shared_ptr<platform::dispatch::Queue>& queue, int msecs, void* context,
                              void (*fn)(void*)) {
    if (msecs <= 0) {
        queue->async([context, fn] { fn(context); });
    } else {
        queue->after(static_cast<double>(msecs) / 1000.0, [context, fn] { fn(context); });
    }
}

MainQueue::MainQueue(const char*) {}

void MainQueue::DispatchAsync(int msecs, void* context, void (*fn)(void*)) {
    Dispatch(platform::dispatch::Queue::main(), msecs, context, fn);
}

BackgroundQueue::BackgroundQueue(const char* name) : m_queue(platform::dispatch::Queue::serial(name ? name : "")) {}

BackgroundQueue::~BackgroundQueue() = default;

void BackgroundQueue::DispatchAsync(int msecs, void* context, void (*fn)(void*)) {
    Dispatch(m_queue, msecs, context, fn);
}

}  // namespace DurirUzidido::Core
