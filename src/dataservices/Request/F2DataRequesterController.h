#pragma once

#include <atomic>
#include <memory>

#include "src/dataservices/Request/F2DataRequester.h"

// A data requester for one screen or service that answers from the offline copy while it is
// fresh. Each `execute` returns at once, works on the default-priority global queue and ends
// with exactly one callback, on a background thread:
//  - forced: live first; on a live error the kept copy (fromCache true), else the live error;
//  - not forced: a kept copy whose request date is later than now minus the stale time is
//    delivered without a live request; an older copy leads to a live request whose error is
//    replaced by that copy (fromCache true); with no copy, the live request's plain outcome.
// A request that forbids offline replies never gets the copy; one that forbids live replies gets
// the copy or "Cannot find offline data" with code 4 in place of the live outcome. Thread-safe.
class F2DataRequesterController {
public:
    // Copies younger than this are fresh unless the caller sets another stale time.
    static constexpr double kDefaultStaleTimeInSeconds = 60;

    static std::shared_ptr<F2DataRequesterController> create(std::shared_ptr<F2DataRequester> dataRequester);

    explicit F2DataRequesterController(std::shared_ptr<F2DataRequester> dataRequester);
    ~F2DataRequesterController();
    F2DataRequesterController(const F2DataRequesterController&) = delete;
    F2DataRequesterController& operator=(const F2DataRequesterController&) = delete;

    double staleTimeInSeconds() const { return staleTimeInSeconds_.load(); }
    void setStaleTimeInSeconds(double seconds) { staleTimeInSeconds_.store(seconds); }

    void execute(const F2DataRequester::Request& request, F2DataRequester::ResponseCallback response,
                 F2DataRequester::ErrorCallback error, bool force);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return dataRequester_; }

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
    std::atomic<double> staleTimeInSeconds_{kDefaultStaleTimeInSeconds};
};
