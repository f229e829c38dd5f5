#pragma once

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// Timers that run a callback. The timer keeps its own copy of the callback until it is
// invalidated; the callback receives nothing, not even the timer.
class NSTimerBlock {
public:
    NSTimerBlock() = delete;

    // Scheduled on the current thread's run loop.
    static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, bool repeats, std::function<void()> block);
    // Not scheduled: the caller adds the timer to a run loop.
    static std::shared_ptr<platform::Timer> timerWithTimeInterval(double interval, bool repeats, std::function<void()> block);
};
