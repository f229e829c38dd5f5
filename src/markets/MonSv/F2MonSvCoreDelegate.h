#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

class F2MarketViewData;
class F2MonSvOption;

// What a monitor-service core reports, always on the main thread, in the order the answers came.
class F2MonSvCoreDelegate {
public:
    virtual ~F2MonSvCoreDelegate() = default;
    // The first initial grid's data, id and name (none when the layout brought no grid).
    virtual void didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                           const std::optional<std::string>& gridID,
                                           const std::optional<std::string>& gridName,
                                           const std::vector<F2MonSvOption>& options, platform::Date requestDate) = 0;
    virtual void didNotGetLayouts() = 0;
    virtual void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                 const std::optional<std::string>& gridID,
                                                 const std::optional<std::string>& gridName,
                                                 const std::vector<F2MonSvOption>& options,
                                                 platform::Date requestDate) = 0;
    virtual void didNotGetLayoutDetails() = 0;
    virtual void didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                platform::Date requestDate) = 0;
    virtual void didNotGetGridData(const std::string& gridID) = 0;
};
