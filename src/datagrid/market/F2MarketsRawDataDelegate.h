#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/ui/IndexPath.h"

class F2MarketsRawData;

// Hears the results of a market view's loader; every method is optional.
class F2MarketsRawDataDelegate {
public:
    virtual ~F2MarketsRawDataDelegate() = default;

    // New rows and sections are in place. `changedCells` lists the grid paths (section, row,
    // column) whose text changed; none means everything must be redrawn. Always on the main thread.
    virtual void marketDataUpdatedDataCells(F2MarketsRawData& rawData,
                                            const std::optional<std::vector<platform::ui::IndexPath>>& changedCells,
                                            platform::Date requestTime) {
        (void)rawData, (void)changedCells, (void)requestTime;
    }
    // The load came from a completed live request.
    virtual void marketDataRequestCompeletedWithTimestamp(F2MarketsRawData& rawData, platform::Date timestamp) {
        (void)rawData, (void)timestamp;
    }
    // The load was a stored reply ahead of the live one.
    virtual void marketDataRequestCachedWithTimestamp(F2MarketsRawData& rawData, platform::Date timestamp) {
        (void)rawData, (void)timestamp;
    }
    // The load failed: domain the reason text, code the provider's failure type (0: market data
    // locked). Rows and sections stay as they were.
    virtual void marketDataRequestFailedWithError(F2MarketsRawData& rawData, const platform::Error& error) {
        (void)rawData, (void)error;
    }
};
