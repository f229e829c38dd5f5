#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2MarketViewData;

// What the coverage service hands on, on the thread the reply came on (stored replies: the
// caller's, live ones: the requester's queue). The limits are asked when a grid is built; 0 means
// none.
class F2IBCMCoreServiceDelegate {
public:
    virtual ~F2IBCMCoreServiceDelegate() = default;
    virtual void didGetCompanies(const platform::Value::Array& companies) = 0;
    virtual void didGetUserGroups(const platform::Value::Array& groups) = 0;
    virtual void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, std::int32_t period, const std::string& group,
                                           platform::Date requestDate) = 0;
    virtual void didGetCoverageMonitorPrambleLid(const std::string& prambleLid) = 0;
    virtual void didNotGetCoverageMonitorData() = 0;
    virtual void didEncounterError(const std::string& message, int failCode) = 0;
    virtual void didGetDevelopments(const platform::Value::Array& events, const std::string& uniqueId) = 0;
    // The developments of that company could not be had (a failure, or a live reply without the
    // list), told after the error.
    virtual void didNotGetDevelopments(const std::string& uniqueId) { (void)uniqueId; }
    virtual std::uint32_t coverageMonitorDataLimitDataRows() const { return 0; }
    virtual std::uint32_t coverageMonitorDataLimitColumns() const { return 0; }
};
