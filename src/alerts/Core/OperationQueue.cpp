/*
 * Carries a bare context pointer through a platform queue so that it ends in one of two places,
 * never both: fn when the block runs, or release when the queue drops the block unrun. Both queue
 * classes go through Dispatch and differ only in the queue they pass.
 */
#include "src/alerts/Core/OperationQueue.h"

#include <utility>

#include "platform/dispatch/Queue.h"

namespace DurirUzidido::Core {

namespace {

// Owns a dispatched context until the call runs; a call dropped unrun releases it.
class DispatchedContext {
public:
    DispatchedContext(void* context, void (*release)(void*)) : m_context(context), m_release(release) {}
    ~DispatchedContext() {
        if (m_context && m_release) m_release(m_context);
    }
    DispatchedContext(const DispatchedContext&) = delete;
    DispatchedContext& operator=(const DispatchedContext&) = delete;
    void* Take() { return std::exchange(m_context, nullptr); }

private:
    void* m_context;
    void (*m_release)(void*);
};

}  // namespace

void OperationQueue::Dispatch(const std::shared_ptr<platform::dispatch::Queue>& queue, int msecs, void* context,
                              void (*fn)(void*), void (*release)(void*)) {
    // Shared, so that copies of the block hold one context between them and the release waits for
    // the last copy to go.
    auto owned = std::make_shared<DispatchedContext>(context, release);
    auto block = [owned, fn] {
        // Take empties the holder, so its destructor releases nothing after a run. With a null
        // context fn is not called.
        if (void* taken = owned->Take()) fn(taken);
    };
    if (msecs <= 0) {
        queue->async(std::move(block));
    } else {
        queue->after(static_cast<double>(msecs) / 1000.0, std::move(block));
    }
}

MainQueue::MainQueue(const char*) {}

void MainQueue::DispatchAsync(int msecs, void* context, void (*fn)(void*), void (*release)(void*)) {
    Dispatch(platform::dispatch::Queue::main(), msecs, context, fn, release);
}

BackgroundQueue::BackgroundQueue(const char* name) : m_queue(platform::dispatch::Queue::serial(name ? name : "")) {}

BackgroundQueue::~BackgroundQueue() = default;

void BackgroundQueue::DispatchAsync(int msecs, void* context, void (*fn)(void*), void (*release)(void*)) {
    Dispatch(m_queue, msecs, context, fn, release);
}

}  // namespace DurirUzidido::Core
