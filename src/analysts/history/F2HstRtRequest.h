#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// One historical-data request (application 355): the dated history of some fields of one
// security between two date numbers (yyyymmdd) at a period:
//     {"dataRequest":{"fieldIds":[...],"fromTime":F,"period":"HR_...","symbol":S,"toTime":T}}
// Every reply the request layer accepts is good and kept offline. The kept replies expire after
// 30 days: their keys carry dates, so a copy kept for ever would make the cache grow every day.
class F2HstRtRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kAppId = 355;
    static constexpr double kCacheExpirySeconds = 30.0 * 24 * 3600;

    // Daily, weekly, monthly, quarterly, semi-annual, annual.
    enum Period : std::int32_t { Daily = 0, Weekly = 1, Monthly = 2, Quarterly = 3, SemiAnnually = 4, Annually = 5 };

    static std::shared_ptr<F2HstRtRequest> create();
    F2HstRtRequest();

    void prepareForTickerString(const std::string& ticker, const std::vector<std::string>& fieldIds, std::int32_t fromTime,
                                std::int32_t toTime, std::int32_t period);
    // "HR_DAILY" ... "HR_ANNUALLY"; any unknown code (negative ones too) is "HR_WEEKLY".
    static std::string getPeriod(std::int32_t period);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kCacheExpirySeconds; }
    std::string className() const override { return "F2HstRtRequest"; }
};
