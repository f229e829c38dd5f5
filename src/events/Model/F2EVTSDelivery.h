#pragma once

#include <functional>
#include <memory>

class F2AsyncTaskBlock;

// How the fetchers hand a requester's outcome to the main thread, bounded in time: the outcome
// runs on the main thread (at once when it arrives there), at most once; when none has come
// after kTimeoutSeconds of platform time, the task is cancelled (so it is no longer pending and
// its late reply is not read) and `timedOut` runs instead; a late outcome is then dropped.
class F2EVTSDelivery : public std::enable_shared_from_this<F2EVTSDelivery> {
public:
    static constexpr double kTimeoutSeconds = 60.0;

    static std::shared_ptr<F2EVTSDelivery> create();

    // Starts the clock for `task`; `timedOut` runs on the main thread.
    void watch(const std::shared_ptr<F2AsyncTaskBlock>& task, std::function<void()> timedOut);
    // Runs `outcome` on the main thread unless the task timed out first.
    void deliver(std::function<void()> outcome);

private:
    bool settled_ = false;  // main thread only: an outcome or the time-out ran
};
