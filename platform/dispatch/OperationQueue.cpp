/*
 * Holds the added operations in order and hands those that may run to the global queue. Adding,
 * resuming, changing the limit and an operation becoming ready all lead to schedule, which picks
 * what to start; a finish goes to operationFinished, which removes the operation and schedules
 * again. The shared state is guarded by operationsMutex, which is released before observers are
 * told or operations are submitted.
 */
#include "platform/dispatch/OperationQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/dispatch/BlockOperation.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

struct OperationQueue::Passkey {};

struct OperationQueue::Impl {
    std::string name;
    mutable std::mutex operationsMutex;  // guards operations, started, maxCount, suspended
    std::condition_variable emptied;
    std::vector<std::shared_ptr<Operation>> operations;  // not finished, in the order added
    // Used only as addresses to compare; operationFinished removes the entry together with the
    // owning pointer.
    std::vector<Operation*> started;                      // handed to a thread, not finished
    int maxCount = kDefaultMaxConcurrentOperationCount;
    bool suspended = false;
    platform::KeyValueObservable observable;
};

std::shared_ptr<OperationQueue> OperationQueue::create(std::string name) {
    return std::make_shared<OperationQueue>(Passkey{}, std::move(name));
}

OperationQueue::OperationQueue(const Passkey&, std::string name) : impl_(std::make_shared<Impl>()) {
    impl_->name = std::move(name);
}

OperationQueue::~OperationQueue() {
    std::vector<std::shared_ptr<Operation>> left;
    {
        std::lock_guard lock(impl_->operationsMutex);
        left.swap(impl_->operations);
    }
    for (auto& operation : left) {
        // Detached before the cancel, which could otherwise call the listener of a queue being
        // destroyed.
        operation->setQueueListener(nullptr);
        operation->cancel();
    }
}

void OperationQueue::addOperation(const std::shared_ptr<Operation>& operation) {
    if (!operation) throw std::logic_error("OperationQueue: no operation");
    // The operation stores the listener and the queue owns the operation, so a strong pointer here
    // would form a cycle and keep both alive.
    std::weak_ptr<OperationQueue> weakQueue = weak_from_this();
    // Set before the operation is listed: if it is refused, the exception leaves the queue
    // unchanged.
    operation->setQueueListener([weakQueue](Operation& changed) {
        auto queue = weakQueue.lock();
        if (!queue) return;
        if (changed.isFinished()) {
            queue->operationFinished(changed);
        } else {
            queue->schedule();
        }
    });
    // Taken under the lock, so it matches this insertion: adding a third operation reports 2 to 3.
    std::size_t count = 0;
    {
        std::lock_guard lock(impl_->operationsMutex);
        impl_->operations.push_back(operation);
        count = impl_->operations.size();
    }
    impl_->observable.didChangeValueForKey("operationCount", static_cast<std::int64_t>(count - 1),
                                           static_cast<std::int64_t>(count));
    schedule();
}

void OperationQueue::addOperation(std::function<void()> block) { addOperation(BlockOperation::create(std::move(block))); }

void OperationQueue::cancelAllOperations() {
    std::vector<std::shared_ptr<Operation>> snapshot;
    {
        std::lock_guard lock(impl_->operationsMutex);
        // Copied so that cancel runs without the mutex: it may call the listener, which enters
        // schedule and locks it again.
        snapshot = impl_->operations;
    }
    for (auto& operation : snapshot) operation->cancel();
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    {
        std::lock_guard lock(impl_->operationsMutex);
        impl_->maxCount = count;
    }
    // A higher limit may let waiting operations start now; a lower one stops none already handed
    // over.
    schedule();
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(impl_->operationsMutex);
    return impl_->maxCount;
}

void OperationQueue::setSuspended(bool suspended) {
    bool changed = false;
    {
        std::lock_guard lock(impl_->operationsMutex);
        changed = impl_->suspended != suspended;
        impl_->suspended = suspended;
    }
    if (!changed) return;
    impl_->observable.didChangeValueForKey("isSuspended", !suspended, suspended);
    // Operations that became ready during the suspension were passed over, so they are looked for
    // again.
    if (!suspended) schedule();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard lock(impl_->operationsMutex);
    return impl_->suspended;
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(impl_->operationsMutex);
    return impl_->operations.size();
}

const std::string& OperationQueue::name() const { return impl_->name; }

bool OperationQueue::waitUntilAllOperationsAreFinished(double timeoutSeconds) {
    std::unique_lock lock(impl_->operationsMutex);
    // The condition is tested before waiting, so an empty queue returns true at once.
    return impl_->emptied.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                   [this] { return impl_->operations.empty(); });
}

platform::KeyValueObservable& OperationQueue::keyValueObservable() { return impl_->observable; }

platform::Value OperationQueue::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "operationCount") return static_cast<std::int64_t>(operationCount());
    if (keyPath == "isSuspended") return isSuspended();
    return {};
}

void OperationQueue::schedule() {
    std::vector<std::shared_ptr<Operation>> toStart;
    {
        std::lock_guard lock(impl_->operationsMutex);
        if (impl_->suspended) return;
        for (auto& operation : impl_->operations) {
            // A negative limit means none. With a limit of 2 and A, B and C ready, A and B are
            // taken and C waits until one finishes.
            if (impl_->maxCount >= 0 && static_cast<int>(impl_->started.size()) >= impl_->maxCount) break;
            if (std::find(impl_->started.begin(), impl_->started.end(), operation.get()) != impl_->started.end()) {
                continue;
            }
            // One that is not ready is skipped and does not hold up those behind it. This locks
            // the operation's mutex inside operationsMutex, so an operation must never call its
            // listener while holding its own.
            if (!operation->isReady()) continue;
            // Recorded before the lock is released, so a concurrent schedule cannot hand the same
            // operation over twice. The slot stays taken until the operation finishes, even if
            // start returns earlier.
            impl_->started.push_back(operation.get());
            toStart.push_back(operation);
        }
    }
    for (auto& operation : toStart) {
        // The captured pointer keeps the operation alive even if the queue is destroyed before the
        // block runs.
        Queue::global()->async([operation] { operation->start(); });
    }
}

void OperationQueue::operationFinished(Operation& operation) {
    std::size_t before = 0;
    std::size_t after = 0;
    std::shared_ptr<Operation> keep;  // released outside the lock
    {
        std::lock_guard lock(impl_->operationsMutex);
        before = impl_->operations.size();
        auto it = std::find_if(impl_->operations.begin(), impl_->operations.end(),
                               [&](const std::shared_ptr<Operation>& o) { return o.get() == &operation; });
        if (it == impl_->operations.end()) return;
        keep = std::move(*it);
        impl_->operations.erase(it);
        impl_->started.erase(std::remove(impl_->started.begin(), impl_->started.end(), &operation), impl_->started.end());
        after = impl_->operations.size();
        if (after == 0) impl_->emptied.notify_all();
    }
    impl_->observable.didChangeValueForKey("operationCount", static_cast<std::int64_t>(before),
                                           static_cast<std::int64_t>(after));
    // The freed slot may let the next operation start.
    schedule();
}

}  // namespace platform::dispatch
