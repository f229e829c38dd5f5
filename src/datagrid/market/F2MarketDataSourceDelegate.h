#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/IndexPath.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

class F2MarketDataSource;

// The owner of a market data source; every method is optional. It hears a section header's
// see-more tap as well, like the data source itself.
class F2MarketDataSourceDelegate : public F2SeeMoreTableSectionHeaderDelegate {
public:
    virtual ~F2MarketDataSourceDelegate() = default;

    // The view's provider began loading.
    virtual void dataSourceWillUpdate(F2MarketDataSource& dataSource) { (void)dataSource; }
    // The provider stopped loading.
    virtual void dataSourceDidUpdate(F2MarketDataSource& dataSource) { (void)dataSource; }
    // The "see more" button of a section header was tapped.
    virtual void dataSourceDidSelectSection(F2MarketDataSource& dataSource, std::size_t section) {
        (void)dataSource, (void)section;
    }
    // New rows are in place. `cells`: the grid paths of the cells whose text changed, in the
    // layout the data source shows; none means reload everything.
    virtual void newDataAvailableInDataSource(F2MarketDataSource& dataSource,
                                              const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                              platform::Date requestTime) {
        (void)dataSource, (void)cells, (void)requestTime;
    }
    // A live reply completed (a reply from the cache does not call it).
    virtual void dataSourceRequestCompeletedWithTimestamp(F2MarketDataSource& dataSource, platform::Date timestamp) {
        (void)dataSource, (void)timestamp;
    }
};
