#pragma once

#include <deque>
#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// Runs queued blocks one at a time, one per interval, on the run loop that started it (as a rule
// the main one): the first an interval after `start`; the timer stops at the first tick that finds
// the queue empty. `cancel` stops the timer and keeps the queue; destroying the executor cancels it.
class F2DelayedBlockExecutor : public std::enable_shared_from_this<F2DelayedBlockExecutor> {
public:
    static std::shared_ptr<F2DelayedBlockExecutor> create(double delayBetweenBlocks);
    explicit F2DelayedBlockExecutor(double delayBetweenBlocks) : timeInterval_(delayBetweenBlocks) {}
    ~F2DelayedBlockExecutor();

    void addBlock(std::function<void()> block);
    void start();
    void cancel();
    bool isRunning() const { return timer_ != nullptr; }
    std::size_t pendingCount() const { return blocks_.size(); }

    void timerDidTick();

private:
    double timeInterval_;
    std::deque<std::function<void()>> blocks_;
    std::shared_ptr<platform::Timer> timer_;
};
