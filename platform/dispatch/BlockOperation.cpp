/*
 * Keeps the non-empty blocks it is given and runs them in turn on the thread that starts the
 * operation.
 */
#include "platform/dispatch/BlockOperation.h"

#include <utility>

namespace platform::dispatch {

std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block) {
    auto operation = std::make_shared<BlockOperation>();
    if (block) operation->blocks_.push_back(std::move(block));
    return operation;
}

void BlockOperation::addExecutionBlock(std::function<void()> block) {
    if (block) blocks_.push_back(std::move(block));
}

void BlockOperation::main() {
    for (auto& block : blocks_) {
        // Checked before each block, so cancelling midway skips the rest.
        if (isCancelled()) return;
        block();
    }
}

}  // namespace platform::dispatch
