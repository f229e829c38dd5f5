/*
 * Drains a queue of blocks with a repeating timer, one block per tick, until a tick finds the
 * queue empty and cancels the timer.
 */
#include "src/news/Utils/Operations/F2DelayedBlockExecutor.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<F2DelayedBlockExecutor> F2DelayedBlockExecutor::create(double delayBetweenBlocks) {
    return std::make_shared<F2DelayedBlockExecutor>(delayBetweenBlocks);
}

F2DelayedBlockExecutor::~F2DelayedBlockExecutor() { cancel(); }

void F2DelayedBlockExecutor::addBlock(std::function<void()> block) { blocks_.push_back(std::move(block)); }

void F2DelayedBlockExecutor::start() {
    // Drops an earlier timer, so a second start restarts the interval instead of running two
    // timers over one queue.
    cancel();
    // The timer holds the executor weakly, so that it does not keep it alive.
    std::weak_ptr<F2DelayedBlockExecutor> weakSelf = weak_from_this();
    timer_ = platform::Timer::create(timeInterval_, true, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->timerDidTick();
    });
    platform::RunLoop::current().add(timer_);
}

void F2DelayedBlockExecutor::cancel() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void F2DelayedBlockExecutor::timerDidTick() {
    if (blocks_.empty()) {
        cancel();
        return;
    }
    // The block leaves the queue before it runs, so it may itself add blocks or cancel. An empty
    // function still uses up its tick.
    auto block = std::move(blocks_.front());
    blocks_.pop_front();
    if (block) block();
}
