#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

class F2EVTSEventListParameters;

// The event list of a query (application 340): {"GetEventListVX": {...}}. A reply with
// "ErrorResponse" is a failure and is not kept; good replies are kept one day, under the body's
// text, so equal queries share one copy.
class F2EVTSGetEventsListRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kAppId = 340;
    static constexpr double kCacheExpirySeconds = 86400.0;
    static constexpr int kRecordCount = 1500;

    static std::shared_ptr<F2EVTSGetEventsListRequest> initWithParameters(const F2EVTSEventListParameters& parameters);
    F2EVTSGetEventsListRequest();

    // The distinct codes of the types (every value outside 1..9 is "UK"), sorted.
    static std::vector<std::string> filtersFromFilters(const std::optional<std::vector<int>>& eventTypes);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kCacheExpirySeconds; }
    std::string className() const override { return "F2EVTSGetEventsListRequest"; }
};
