#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"

namespace platform::dispatch {

class OperationQueue;

// A unit of work with observable state, run by an OperationQueue or started by hand.
//
// States: ready (every dependency finished, or the operation cancelled) → executing → finished.
// Each change is told to key-value observers of "isReady", "isExecuting", "isFinished" and
// "isCancelled" on the thread that makes it, outside any lock.
//
// A synchronous operation (the default) does its work in `main`, which `start` calls; it is
// finished when `main` returns. An asynchronous operation (`isAsynchronous` true) overrides
// `start`, marks itself executing with `markExecuting`, and ends later, on any thread, with
// `markFinished`. Either kind that is cancelled before it starts finishes at once without doing
// its work. After it finishes, the completion block runs once on a global queue.
class Operation : public std::enable_shared_from_this<Operation>, public platform::KeyValueObserving {
public:
    Operation();
    ~Operation() override;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Begins the operation on the calling thread. Starting it twice, or while a dependency is
    // unfinished, throws std::logic_error.
    virtual void start();
    // The work of a synchronous operation; nothing here.
    virtual void main() {}
    virtual bool isAsynchronous() const { return false; }

    // Marks the operation cancelled; the work decides how soon it stops. Makes it ready.
    void cancel();
    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;
    bool isReady() const;

    // The operation waits for `operation` to finish before it is ready. No cycles.
    void addDependency(const std::shared_ptr<Operation>& operation);
    void removeDependency(const std::shared_ptr<Operation>& operation);
    std::vector<std::shared_ptr<Operation>> dependencies() const;

    void setCompletionBlock(std::function<void()> block);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

protected:
    // For asynchronous operations: enter the executing state; and leave it for finished (once).
    void markExecuting();
    void markFinished();
    // Whether `start` may run the work: false after cancel (the operation is then finished).
    bool beginStart();

private:
    friend class OperationQueue;
    // Called (outside the lock) when the operation finishes or becomes ready; the queue that runs
    // it listens.
    using StateListener = std::function<void(Operation&)>;
    void setQueueListener(StateListener listener);
    void dependencyFinished();
    void finishedChanged();

    mutable std::mutex stateMutex_;  // guards the flags, dependencies, dependents, listener, completion
    bool cancelled_ = false;
    bool executing_ = false;
    bool finished_ = false;
    bool started_ = false;
    std::vector<std::shared_ptr<Operation>> dependencies_;
    std::vector<std::weak_ptr<Operation>> dependents_;
    StateListener queueListener_;
    std::function<void()> completionBlock_;
    platform::KeyValueObservable observable_;
};

}  // namespace platform::dispatch
