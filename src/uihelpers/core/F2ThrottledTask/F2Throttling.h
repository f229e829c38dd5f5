#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class Timer;
}

// The run-loop form of throttling: an owner keeps one of these and performs a named action through
// it; each call cancels the earlier pending perform of that name and schedules the action again
// after the delay on the calling thread's run loop, so a burst of calls performs it once, the
// delay after the last call. Destroying the throttler cancels what is pending.
class F2Throttling {
public:
    F2Throttling() = default;
    ~F2Throttling();
    F2Throttling(const F2Throttling&) = delete;
    F2Throttling& operator=(const F2Throttling&) = delete;

    void performSelector(const std::string& selector, double withThrottling, std::function<void()> action);
    void cancel(const std::string& selector);

private:
    std::mutex pendingMutex_;  // guards pending_
    std::map<std::string, std::shared_ptr<platform::Timer>> pending_;
};
