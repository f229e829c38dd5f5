#include "src/dataservices/Request/F2AsyncTaskBlock.h"

std::shared_ptr<F2AsyncTaskBlock> F2AsyncTaskBlock::task() { return std::make_shared<F2AsyncTaskBlock>(); }

F2AsyncTaskBlock::~F2AsyncTaskBlock() = default;

void F2AsyncTaskBlock::execute(const std::function<void()>& block) {
    const bool run = !canceled_.load();
    pending_.store(false);
    if (run && block) block();
}

void F2AsyncTaskBlock::cancel() {
    canceled_.store(true);
    pending_.store(false);
}
