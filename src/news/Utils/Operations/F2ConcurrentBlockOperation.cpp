/*
 * Runs the block once beginStart agrees and leaves the ending to it; without a block the operation
 * finishes itself at once.
 */
#include "src/news/Utils/Operations/F2ConcurrentBlockOperation.h"

std::shared_ptr<F2ConcurrentBlockOperation> F2ConcurrentBlockOperation::operationWithBlock(Block block) {
    return std::make_shared<F2ConcurrentBlockOperation>(std::move(block));
}

void F2ConcurrentBlockOperation::start() {
    if (!beginStart()) return;
    markExecuting();
    if (m_block) {
        m_block(*this);
    } else {
        finished();
    }
}
