#pragma once

#include <cstdint>
#include <memory>

#include "src/dataservices/Request/F2ServiceRequest.h"

struct F2EVTSEventParameters;

// One event's details (application 340): {"GetDetailsV8": {"Keys": [id], ...}}. A reply with
// "ErrorResponse" is a failure and is not kept; good replies are kept one day.
class F2EVTSEventDetailRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kAppId = 340;
    static constexpr double kCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2EVTSEventDetailRequest> initWithParameters(const F2EVTSEventParameters& parameters);
    F2EVTSEventDetailRequest();

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kCacheExpirySeconds; }
    std::string className() const override { return "F2EVTSEventDetailRequest"; }
};
