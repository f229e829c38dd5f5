/*
 * Cancelling sets a flag that execute tests once, before its block, so a block already running is
 * not interrupted and still finishes.
 */
#include "src/dataservices/Request/F2AsyncTaskBlock.h"

std::shared_ptr<F2AsyncTaskBlock> F2AsyncTaskBlock::task() { return std::make_shared<F2AsyncTaskBlock>(); }

F2AsyncTaskBlock::~F2AsyncTaskBlock() = default;

void F2AsyncTaskBlock::execute(const std::function<void()>& block) {
    if (!canceled_.load() && block) block();
    pending_.store(false);
}

void F2AsyncTaskBlock::cancel() {
    canceled_.store(true);
    pending_.store(false);
}
