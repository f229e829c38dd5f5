#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "src/dataservices/Request/F2AsyncTask.h"

class F2AsyncTaskBlock;

// How the fetchers hand a requester's outcome to the main thread, bounded in time, and the handle
// a fetch returns: the outcome runs on the main thread (at once when it arrives there), at most
// once; when none has come after kTimeoutSeconds of platform time, the request's task is cancelled
// (so its late reply is not read) and `timedOut` runs instead; a late outcome is then dropped.
//
// The handle is pending until the outcome (or the time-out) has run on the main thread, or it was
// cancelled. The request's own task ends later, on the worker that read the reply, after handing
// the outcome on: a screen that asks its fetch whether one is under way when the outcome shows
// must hear "no", or the refresh a person asks for then is dropped.
class F2EVTSDelivery : public F2AsyncTask, public std::enable_shared_from_this<F2EVTSDelivery> {
public:
    static constexpr double kTimeoutSeconds = 60.0;

    static std::shared_ptr<F2EVTSDelivery> create();

    // Starts the clock for `task`, the request's; `timedOut` runs on the main thread.
    void watch(const std::shared_ptr<F2AsyncTaskBlock>& task, std::function<void()> timedOut);
    // Runs `outcome` on the main thread unless the fetch timed out or was cancelled first.
    void deliver(std::function<void()> outcome);

    // Cancels the request's task too; nothing is delivered after.
    void cancel() override;
    bool isPending() const override { return !settled_.load(); }

private:
    std::atomic<bool> settled_{false};  // set on the main thread (cancel: the caller's): an outcome or the time-out ran
    std::shared_ptr<F2AsyncTaskBlock> task_;  // the request's, set by watch
};
