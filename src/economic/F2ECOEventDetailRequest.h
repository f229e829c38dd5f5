#pragma once

#include <cstdint>
#include <memory>

#include "src/dataservices/Request/F2ServiceRequest.h"

struct F2ECOEventParameters;

// The event detail of one release (application 356): {"eventDetailRequest":{"scheduleId":S}}.
// A reply with "errorResponse" is a failure and is not kept; good replies are kept one day.
class F2ECOEventDetailRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kAppId = 356;
    static constexpr double kCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2ECOEventDetailRequest> initWithParameters(const F2ECOEventParameters& parameters);
    F2ECOEventDetailRequest();

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kCacheExpirySeconds; }
    std::string className() const override { return "F2ECOEventDetailRequest"; }
};
