/*
 * Keeps one map slot per name under the mutex, so a new perform invalidates the timer it displaces
 * before it is scheduled. A timer that has fired keeps its slot until the next perform, cancel or
 * destruction.
 */
#include "src/uihelpers/core/F2ThrottledTask/F2Throttling.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

F2Throttling::~F2Throttling() {
    std::lock_guard lock(pendingMutex_);
    for (auto& [name, timer] : pending_) timer->invalidate();
}

void F2Throttling::performSelector(const std::string& selector, double withThrottling, std::function<void()> action) {
    auto timer = platform::Timer::create(withThrottling, false, [action = std::move(action)](platform::Timer&) {
        if (action) action();
    });
    {
        std::lock_guard lock(pendingMutex_);
        auto& slot = pending_[selector];
        if (slot) slot->invalidate();
        slot = timer;
    }
    // Scheduling comes after the lock is released, so pendingMutex_ covers only the map.
    platform::RunLoop::current().add(timer);
}

void F2Throttling::cancel(const std::string& selector) {
    std::lock_guard lock(pendingMutex_);
    auto it = pending_.find(selector);
    if (it == pending_.end()) return;
    it->second->invalidate();
    pending_.erase(it);
}
