#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"

namespace platform::dispatch {

class Operation;

// Runs operations on the global queue's threads: each added operation starts when it is ready,
// the queue is not suspended, and fewer than `maxConcurrentOperationCount` of its operations are
// executing (kDefaultMaxConcurrentOperationCount: no limit of its own). Operations start in the
// order added among those ready. A finished operation leaves the queue; "operationCount" (the
// operations not yet finished) is observable by key and told on the thread that changed it.
// Destroying the queue cancels the operations it still holds; those executing run to their end.
// Thread-safe.
class OperationQueue : public std::enable_shared_from_this<OperationQueue>, public platform::KeyValueObserving {
public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;

    static std::shared_ptr<OperationQueue> create(std::string name = {});

    struct Passkey;
    OperationQueue(const Passkey&, std::string name);
    ~OperationQueue() override;
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // Adds an operation that is neither finished, executing nor in a queue (else std::logic_error).
    void addOperation(const std::shared_ptr<Operation>& operation);
    // Adds a block operation running `block`.
    void addOperation(std::function<void()> block);
    void cancelAllOperations();

    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;
    void setSuspended(bool suspended);
    bool isSuspended() const;

    std::size_t operationCount() const;
    const std::string& name() const;

    // Blocks the calling thread until the queue holds no operation, up to `timeoutSeconds` of real
    // time; returns whether it emptied.
    bool waitUntilAllOperationsAreFinished(double timeoutSeconds);

    platform::KeyValueObservable& keyValueObservable() override;
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    struct Impl;
    void schedule();
    void operationFinished(Operation& operation);

    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::dispatch
