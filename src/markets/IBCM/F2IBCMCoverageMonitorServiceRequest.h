#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

// The coverage grid's layout for a period (application 317):
// {"coverageMonitorRequest": {"rangeStart", "rangeEnd"}}, both UTC texts
// "yyyy-MM-ddTHH:mm:ss.SSSZ"; "rangeEnd" is now, "rangeStart" today's local midnight (period 0),
// a day (1), a week (2) or 30 days (3 and any other) before. Its key names the period, not the
// dates, so a period's stored reply is found again. A success holds "coverageMonitorResponse".
class F2IBCMCoverageMonitorServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 317;
    static constexpr const char* kReplyKey = "coverageMonitorResponse";

    static std::shared_ptr<F2IBCMCoverageMonitorServiceRequest> create();
    F2IBCMCoverageMonitorServiceRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareCoverageMonitorRequestForPeriod(std::int32_t period);
    std::int32_t period() const { return period_; }

    // The range's start for a period, from `now`.
    static platform::Date rangeStartForPeriod(std::int32_t period, platform::Date now);
    // A date as the service reads it (UTC, milliseconds).
    static std::string formatDate(platform::Date date);

    std::string requestKey() const override;
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2IBCMCoverageMonitorServiceRequest"; }

private:
    std::int32_t period_ = 0;
};
