#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {
class Value;
struct Error;
}  // namespace platform
class F2AsyncTaskBlock;
class F2DataRequester;
struct F2EVTSEventCompany;
struct F2EVTSEventDetails;
struct F2EVTSEventInformationDetail;
struct F2EVTSEventParameters;

// The twin of the list requester for one event's details: the same stale time, cache rules,
// background delivery inside the task and error domain.
class F2EVTSEventDetailRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request event list";
    static constexpr double kStaleTimeInSeconds = 300;
    using Success = std::function<void(const std::shared_ptr<F2EVTSEventDetails>& details, bool fromCache, platform::Date date)>;
    using Fail = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2EVTSEventDetailRequester> initWithDataRequester(std::shared_ptr<F2DataRequester> requester);
    explicit F2EVTSEventDetailRequester(std::shared_ptr<F2DataRequester> requester);

    std::shared_ptr<F2AsyncTaskBlock> requestEventDetailsForEventParameters(const F2EVTSEventParameters& parameters, bool force,
                                                                            Success success, Fail fail);

    // The "EventDetailV8" object (an empty one when missing).
    static std::shared_ptr<F2EVTSEventDetails> parseEventDetailsFromDictionary(const platform::Value& details);
    // "NA" 0, "Expected" 1, "Initial" 2, "Final" 3, anything else 0.
    static int transcriptStatusFromString(const std::optional<std::string>& status);
    static int summaryStatusFromString(const std::optional<std::string>& status) { return transcriptStatusFromString(status); }
    static int audioStatusFromString(const std::optional<std::string>& status) { return transcriptStatusFromString(status); }
    static std::optional<F2EVTSEventInformationDetail> eventInformationDetailFromDictionary(const platform::Value& information);
    // The "Companies" array, in its order; an entry that is not an object is skipped, and a missing
    // or non-array value gives none.
    static std::vector<F2EVTSEventCompany> parseEventCompaniesFromArray(const platform::Value& companies);

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
};
