/*
 * Each watch registers its state in one process-wide list; noteScheduled walks that list and adds
 * a weak reference to the timer to the watches whose loop and horizon match. The queries first
 * sweep out timers that are gone or invalid, then answer from the rest. Locks nest in one order:
 * the list's mutex, then a watch's own.
 */
#include "platform/foundation/RunLoopWatch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/Timer.h"

namespace platform {

struct RunLoopWatch::Impl {
    const RunLoop* loop;
    double horizon;
    mutable std::mutex notedMutex;  // guards noted
    std::vector<std::weak_ptr<Timer>> noted;

    // Drops what fired or was cancelled; the caller holds notedMutex.
    void sweep() {
        std::erase_if(noted, [](const std::weak_ptr<Timer>& weak) {
            const auto timer = weak.lock();
            return !timer || !timer->isValid();
        });
    }
};

namespace {

// The watches alive, for every loop. The count lets the loops skip the lock while none lives.
std::mutex runLoopWatchesMutex;  // guards runLoopWatches
std::vector<std::shared_ptr<RunLoopWatch::Impl>>& runLoopWatches() {
    // Allocated once and never freed, so the list outlasts static destruction.
    static auto* const watches = new std::vector<std::shared_ptr<RunLoopWatch::Impl>>();
    return *watches;
}
std::atomic<std::size_t> runLoopWatchCount{0};

}  // namespace

RunLoopWatch::RunLoopWatch(const RunLoop& loop, double horizon) : impl_(std::make_shared<Impl>()) {
    impl_->loop = &loop;
    impl_->horizon = horizon;
    std::lock_guard lock(runLoopWatchesMutex);
    runLoopWatches().push_back(impl_);
    ++runLoopWatchCount;
}

RunLoopWatch::~RunLoopWatch() {
    std::lock_guard lock(runLoopWatchesMutex);
    std::erase(runLoopWatches(), impl_);
    --runLoopWatchCount;
}

std::size_t RunLoopWatch::pending() const {
    std::lock_guard lock(impl_->notedMutex);
    impl_->sweep();
    return impl_->noted.size();
}

std::optional<Date> RunLoopWatch::nextFireDate() const {
    std::lock_guard lock(impl_->notedMutex);
    impl_->sweep();
    std::optional<Date> earliest;
    for (const auto& weak : impl_->noted) {
        const auto timer = weak.lock();
        // The sweep holds no strong reference, so another thread may have released the timer
        // since.
        if (!timer) continue;
        const Date date = timer->fireDate();
        if (!earliest || date < *earliest) earliest = date;
    }
    return earliest;
}

void RunLoopWatch::noteScheduled(const RunLoop& loop, const std::shared_ptr<Timer>& timer) {
    // The count is read without the lock, so a timer scheduled while the first watch is still
    // registering can go unnoted.
    if (runLoopWatchCount.load() == 0 || !timer || timer->repeats()) return;
    const double interval = timer->interval();
    std::lock_guard lock(runLoopWatchesMutex);
    for (const auto& watch : runLoopWatches()) {
        // The loop is compared by address only. The horizon is inclusive: at 0.5, an interval of
        // 0.5 is noted and 0.6 is not.
        if (watch->loop != &loop || interval > watch->horizon) continue;
        std::lock_guard notedLock(watch->notedMutex);
        watch->noted.push_back(timer);
    }
}

}  // namespace platform
