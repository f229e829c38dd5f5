#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::dispatch {
class Queue;
}

// Runs one block on one queue at most once per threshold interval, however often it is asked:
// requests that arrive while the block may not run yet are coalesced into one trailing run at the
// end of the interval (measured between the starts of runs). An immediate request runs the block
// at once and starts a new interval. Requests may come from any thread; runs, deferrals and
// statistics happen on the task's queue. Time is the platform clock's, so tests use virtual time.
class F2ThrottledTask : public std::enable_shared_from_this<F2ThrottledTask> {
public:
    static constexpr std::uint64_t kNever = UINT64_MAX;

    static std::shared_ptr<F2ThrottledTask> throttledTaskWithBlock(std::function<void()> block,
                                                                   std::shared_ptr<platform::dispatch::Queue> queue,
                                                                   double executesAtMostOnceInSeconds);
    static std::shared_ptr<F2ThrottledTask> create(std::function<void()> block,
                                                   std::shared_ptr<platform::dispatch::Queue> queue,
                                                   double thresholdInSeconds);

    struct Passkey;
    F2ThrottledTask(const Passkey&, std::function<void()> block, std::shared_ptr<platform::dispatch::Queue> queue,
                    double thresholdInSeconds);

    void requestExecutionImmediately(bool immediately);
    // A throttled run that has not started does not happen; a queued immediate run still does.
    void cancel() { pending_.store(false); }

    bool pending() const { return pending_.load(); }
    void setPending(bool pending) { pending_.store(pending); }

    // Statistics are read and changed on the task's queue. Turning them off resets them.
    bool enableStats() const { return m_enableStats.load(); }
    void setEnableStats(bool enable);
    int executionCount() const { return m_executionCount; }
    int throttledRequestCount() const { return m_throttledRequestCount; }
    int immediateRequestCount() const { return m_immediateRequestCount; }
    double executionTimeInSeconds() const;
    void resetStats();

    // Internal steps, on the task's queue.
    void processPendingExecution();
    void executeTaskBlock();

private:
    static std::uint64_t nowNanoseconds();

    std::function<void()> m_taskBlock;
    std::shared_ptr<platform::dispatch::Queue> m_queue;
    std::int64_t m_threshold;
    std::function<void()> m_pendingBlock;
    std::uint64_t m_lastExecutionTime = kNever;
    int m_executionCount = 0;
    std::uint64_t m_executionTime = 0;
    // Requests are counted from any thread.
    std::atomic<int> m_throttledRequestCount{0};
    std::atomic<int> m_immediateRequestCount{0};
    std::atomic<bool> pending_{false};
    std::atomic<bool> m_enableStats{false};
};
