#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Date.h"

namespace platform {
struct Error;
}
class F2AsyncTaskBlock;
class F2DataRequester;
struct F2ECOEventDetailModel;
struct F2ECOEventParameters;

// Asks the event service for one release through a requester controller with a stale time of
// 300 s: without force a kept reply younger than that answers alone; with force the live reply
// is asked for and the kept one serves when it fails. Results come on a background thread,
// inside the returned task (so a cancelled task neither parses nor calls back); a failure is the
// error domain "failed to request event list" with the request layer's code.
class F2ECOEventDetailRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request event list";
    static constexpr double kStaleTimeInSeconds = 300;
    using Success = std::function<void(const std::shared_ptr<F2ECOEventDetailModel>& model, bool fromCache, platform::Date date)>;
    using Fail = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2ECOEventDetailRequester> initWithDataRequester(std::shared_ptr<F2DataRequester> requester);
    explicit F2ECOEventDetailRequester(std::shared_ptr<F2DataRequester> requester);

    std::shared_ptr<F2AsyncTaskBlock> requestEventDetailsForEventParameters(const F2ECOEventParameters& parameters, bool force,
                                                                            Success success, Fail fail);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return requester_; }

private:
    const std::shared_ptr<F2DataRequester> requester_;
};
