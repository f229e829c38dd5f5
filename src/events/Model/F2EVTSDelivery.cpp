/*
 * Settles a fetch once, by its outcome, its time-out or a cancel, using one atomic flag that all
 * three paths set. The creator hands the request's task to watch, and the requester's callbacks
 * pass their outcome to deliver.
 */
#include "src/events/Model/F2EVTSDelivery.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"

std::shared_ptr<F2EVTSDelivery> F2EVTSDelivery::create() { return std::make_shared<F2EVTSDelivery>(); }

void F2EVTSDelivery::watch(const std::shared_ptr<F2AsyncTaskBlock>& task, std::function<void()> timedOut) {
    task_ = task;
    if (!task || !task->isPending() || settled_.load()) return;  // answered already, on the calling thread
    std::weak_ptr<F2AsyncTaskBlock> weakTask = task;
    // Weak pointers keep the pending timer from holding the delivery or the task alive for the
    // full time-out.
    std::weak_ptr<F2EVTSDelivery> weakSelf = weak_from_this();
    platform::dispatch::Queue::main()->after(kTimeoutSeconds, [weakTask, weakSelf, timedOut = std::move(timedOut)] {
        auto self = weakSelf.lock();
        auto task = weakTask.lock();
        // Not pending: an outcome is on its way to the main thread, or the caller cancelled.
        if (!self || !task || !task->isPending() || self->settled_.load()) return;
        // Settled before the task is cancelled, so an outcome already queued finds the flag set
        // and is dropped.
        self->settled_.store(true);
        task->cancel();
        if (timedOut) timedOut();
    });
}

void F2EVTSDelivery::deliver(std::function<void()> outcome) {
    // The shared pointer keeps the delivery alive until the queued block runs, so the object must
    // be owned by a shared_ptr, as create gives.
    auto run = [self = shared_from_this(), outcome = std::move(outcome)] {
        // The exchange tests and sets in one step, so of two outcomes only the first runs.
        if (self->settled_.exchange(true)) return;
        if (outcome) outcome();
    };
    if (platform::isMainThread()) run();
    else platform::dispatch::Queue::main()->async(std::move(run));
}

void F2EVTSDelivery::cancel() {
    settled_.store(true);
    if (task_) task_->cancel();
}
