#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace platform {
class Value;
struct Error;
}  // namespace platform
class F2AsyncTaskBlock;
class F2DataRequester;
class F2EVTSEventList;
class F2EVTSEventListParameters;
struct F2EVTSEvent;
struct F2EVTSEventDescription;
struct F2EVTSEventEarningsRelease;

// Asks the event service for a list through a requester controller with a stale time of 300 s
// (a kept reply younger than that answers alone unless forced; a failed live request falls back
// to the kept reply). Results come on a background thread inside the returned task, so a
// cancelled task neither reads nor calls back; a failure is the domain "failed to request event
// list" with the request layer's code.
class F2EVTSGetEventListRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request event list";
    static constexpr double kStaleTimeInSeconds = 300;
    using Success = std::function<void(const std::shared_ptr<F2EVTSEventList>& list, bool fromCache, platform::Date date)>;
    using Fail = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2EVTSGetEventListRequester> initWithDataRequester(std::shared_ptr<F2DataRequester> requester);
    explicit F2EVTSGetEventListRequester(std::shared_ptr<F2DataRequester> requester);

    std::shared_ptr<F2AsyncTaskBlock> requestEventListForParameters(const F2EVTSEventListParameters& parameters, bool force,
                                                                    Success success, Fail fail);

    // The whole reply: its rows in order, truncated when "TotalFound" is a number other than the
    // rows read.
    static std::shared_ptr<F2EVTSEventList> parseEventListFromDictionary(const platform::Value& reply);
    static std::shared_ptr<F2EVTSEvent> parseEventFromDictionary(const platform::Value& row);
    static F2EVTSEventDescription parseEventDescriptionFromDictionary(const platform::Value& description);
    static F2EVTSEventEarningsRelease parseEarningsReleaseFromDictionary(const platform::Value& figures);

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
};
