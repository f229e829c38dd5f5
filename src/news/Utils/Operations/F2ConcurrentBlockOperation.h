#pragma once

#include <functional>
#include <memory>

#include "platform/dispatch/Operation.h"

// An asynchronous operation whose block does the work and calls `finished` when done, on any
// thread. Cancelled before it starts, it finishes at once without calling the block.
class F2ConcurrentBlockOperation : public platform::dispatch::Operation {
public:
    using Block = std::function<void(F2ConcurrentBlockOperation& operation)>;

    static std::shared_ptr<F2ConcurrentBlockOperation> operationWithBlock(Block block);
    explicit F2ConcurrentBlockOperation(Block block) : m_block(std::move(block)) {}

    void start() override;
    // Ends the operation (once; later calls do nothing).
    void finished() { markFinished(); }
    bool isAsynchronous() const override { return true; }

private:
    Block m_block;
};
