#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

class F2IBCMEventModel;
class F2MarketViewData;

// Told on the main thread of the coverage grid: the user's groups arrived, a grid of the current
// period and group arrived, or a fetch ended without one.
class F2IBCMCoreCoverageMonitorDelegate {
public:
    virtual ~F2IBCMCoreCoverageMonitorDelegate() = default;
    virtual void didGetUserGroups() = 0;
    virtual void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, platform::Date requestDate) = 0;
    virtual void didNotGetCoverageMonitorData() = 0;
};

// Told on the main thread of a covered company's developments, in reply order.
class F2IBCMCoreCompanyDevelopmentsDelegate {
public:
    virtual ~F2IBCMCoreCompanyDevelopmentsDelegate() = default;
    virtual void didGetDevelopments(const std::vector<std::shared_ptr<const F2IBCMEventModel>>& developments,
                                    const std::string& uniqueId) = 0;
    // The fetch ended without a list: whoever waits for one (a spinner) stops waiting.
    virtual void didNotGetDevelopments(const std::string& uniqueId) { (void)uniqueId; }
};
