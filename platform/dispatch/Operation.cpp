/*
 * Moves an operation through its states under its own mutex, and tells observers, the listening
 * queue and dependents after releasing it. A plain start passes through beginStart, markExecuting,
 * main and markFinished; the last ends in finishedChanged, which calls dependencyFinished on the
 * operations waiting for this one. Readiness is not stored but worked out from the dependencies
 * each time it is asked for.
 */
#include "platform/dispatch/Operation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

namespace {

// Locks each dependency's mutex while the callers here hold their own, so locks are taken from
// dependent to dependency and a cycle could deadlock. An empty list counts as finished.
bool operationDependenciesFinished(const std::vector<std::shared_ptr<Operation>>& dependencies) {
    return std::all_of(dependencies.begin(), dependencies.end(),
                       [](const std::shared_ptr<Operation>& d) { return d->isFinished(); });
}

}  // namespace

Operation::Operation() = default;
Operation::~Operation() = default;

void Operation::start() {
    if (!beginStart()) return;
    markExecuting();
    main();
    markFinished();
}

bool Operation::beginStart() {
    bool cancelled = false;
    {
        std::lock_guard lock(stateMutex_);
        if (started_ || finished_) throw std::logic_error("Operation started twice");
        cancelled = cancelled_;
        // A cancelled operation skips this check: it does no work, so it need not wait for
        // anything.
        if (!cancelled && !operationDependenciesFinished(dependencies_)) {
            throw std::logic_error("Operation started before its dependencies finished");
        }
        // Set in the same locked step as the check above, so when two threads race to start, one
        // gets through and the other throws.
        started_ = true;
    }
    // Handled after the block because markFinished locks the same non-recursive mutex.
    if (cancelled) {
        markFinished();
        return false;
    }
    return true;
}

void Operation::markExecuting() {
    {
        std::lock_guard lock(stateMutex_);
        if (executing_ || finished_) return;
        started_ = true;
        executing_ = true;
    }
    observable_.didChangeValueForKey("isExecuting", false, true);
}

void Operation::markFinished() {
    bool wasExecuting = false;
    {
        std::lock_guard lock(stateMutex_);
        if (finished_) return;
        wasExecuting = executing_;
        executing_ = false;
        finished_ = true;
        // Also set when the operation finishes without start, so a later start throws instead of
        // running the work.
        started_ = true;
    }
    // An operation cancelled before it began was never executing, so it reports only isFinished.
    if (wasExecuting) observable_.didChangeValueForKey("isExecuting", true, false);
    observable_.didChangeValueForKey("isFinished", false, true);
    finishedChanged();
}

void Operation::finishedChanged() {
    StateListener listener;
    std::vector<std::weak_ptr<Operation>> dependents;
    std::function<void()> completion;
    {
        // Everything to be called is taken out under the lock, so it is used once, and called
        // without it: the queue's listener asks isFinished, which locks this mutex again.
        std::lock_guard lock(stateMutex_);
        listener = queueListener_;
        queueListener_ = nullptr;  // a finished operation has left its queue
        dependents.swap(dependents_);
        completion = std::move(completionBlock_);
        completionBlock_ = nullptr;
    }
    // The queue hears first, so it has dropped this operation and freed its slot before the
    // dependents report that they are ready.
    if (listener) listener(*this);
    for (auto& weakDependent : dependents) {
        if (auto dependent = weakDependent.lock()) dependent->dependencyFinished();
    }
    if (completion) Queue::global()->async(std::move(completion));
}

void Operation::dependencyFinished() {
    StateListener listener;
    bool ready = false;
    {
        std::lock_guard lock(stateMutex_);
        // With dependencies A and B, A finishing while B still runs gives false here; B finishing
        // then gives true. A cancelled operation already counts as ready.
        ready = !cancelled_ && !started_ && operationDependenciesFinished(dependencies_);
        listener = queueListener_;
    }
    if (!ready) return;
    observable_.didChangeValueForKey("isReady", false, true);
    if (listener) listener(*this);
}

void Operation::cancel() {
    bool wasReady = false;
    StateListener listener;
    {
        std::lock_guard lock(stateMutex_);
        if (cancelled_ || finished_) return;
        // Read before cancelled_ is set, because cancelling itself makes the operation ready. If a
        // dependency was unfinished, the listener is called so that the queue can start the
        // operation, which then finishes without working.
        wasReady = operationDependenciesFinished(dependencies_);
        cancelled_ = true;
        listener = queueListener_;
    }
    observable_.didChangeValueForKey("isCancelled", false, true);
    if (!wasReady) {
        observable_.didChangeValueForKey("isReady", false, true);
        if (listener) listener(*this);
    }
}

bool Operation::isCancelled() const {
    std::lock_guard lock(stateMutex_);
    return cancelled_;
}

bool Operation::isExecuting() const {
    std::lock_guard lock(stateMutex_);
    return executing_;
}

bool Operation::isFinished() const {
    std::lock_guard lock(stateMutex_);
    return finished_;
}

bool Operation::isReady() const {
    std::lock_guard lock(stateMutex_);
    return cancelled_ || operationDependenciesFinished(dependencies_);
}

void Operation::addDependency(const std::shared_ptr<Operation>& operation) {
    if (!operation || operation.get() == this) throw std::logic_error("Operation cannot depend on itself or nothing");
    {
        std::lock_guard lock(stateMutex_);
        if (started_) throw std::logic_error("Dependency added to an operation already started");
        if (std::find(dependencies_.begin(), dependencies_.end(), operation) != dependencies_.end()) return;
        dependencies_.push_back(operation);
    }
    bool alreadyFinished = false;
    {
        // finished_ is read under the mutex that markFinished sets it under, and dependents_ is
        // swapped out later. An operation registered here is therefore in the list before
        // finishedChanged takes it.
        std::lock_guard lock(operation->stateMutex_);
        alreadyFinished = operation->finished_;
        if (!alreadyFinished) operation->dependents_.push_back(weak_from_this());
    }
    (void)alreadyFinished;
}

void Operation::removeDependency(const std::shared_ptr<Operation>& operation) {
    bool becameReady = false;
    StateListener listener;
    {
        std::lock_guard lock(stateMutex_);
        const bool wasReady = cancelled_ || operationDependenciesFinished(dependencies_);
        auto it = std::find(dependencies_.begin(), dependencies_.end(), operation);
        if (it == dependencies_.end()) return;
        dependencies_.erase(it);
        // Compares readiness before and after: with A finished and B not, removing B makes the
        // operation ready, while removing A changes nothing.
        becameReady = !wasReady && operationDependenciesFinished(dependencies_) && !started_;
        listener = queueListener_;
    }
    if (becameReady) {
        observable_.didChangeValueForKey("isReady", false, true);
        if (listener) listener(*this);
    }
}

std::vector<std::shared_ptr<Operation>> Operation::dependencies() const {
    std::lock_guard lock(stateMutex_);
    return dependencies_;
}

void Operation::setCompletionBlock(std::function<void()> block) {
    std::lock_guard lock(stateMutex_);
    completionBlock_ = std::move(block);
}

void Operation::setQueueListener(StateListener listener) {
    std::lock_guard lock(stateMutex_);
    // Null detaches and passes both checks. A real listener is refused while another is set, which
    // keeps an operation in one queue at a time.
    if (listener && queueListener_) throw std::logic_error("Operation is already in a queue");
    if (listener && (started_ || finished_)) throw std::logic_error("Operation already started");
    queueListener_ = std::move(listener);
}

platform::Value Operation::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "isCancelled") return isCancelled();
    if (keyPath == "isExecuting") return isExecuting();
    if (keyPath == "isFinished") return isFinished();
    if (keyPath == "isReady") return isReady();
    return {};
}

}  // namespace platform::dispatch
