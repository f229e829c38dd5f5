#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/IndexPath.h"

class F2MarketWidgetDataSource;

// The owner of a tile data source; every method is optional.
class F2MarketWidgetDataSourceDelegate {
public:
    virtual ~F2MarketWidgetDataSourceDelegate() = default;
    virtual void dataSourceWillUpdate(F2MarketWidgetDataSource& dataSource) { (void)dataSource; }
    virtual void dataSourceDidUpdate(F2MarketWidgetDataSource& dataSource) { (void)dataSource; }
    // A section of the widget was chosen. Part of the protocol for the widget's owners; the data
    // source itself never sends it.
    virtual void dataSourceDidSelectSection(F2MarketWidgetDataSource& dataSource, std::size_t section) {
        (void)dataSource, (void)section;
    }
    // `cells`: the grid paths (section, 0, tile) of the changed tiles, once per changed cell; none
    // means everything changed.
    virtual void newDataAvailableInDataSource(F2MarketWidgetDataSource& dataSource,
                                              const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                              platform::Date requestTime) {
        (void)dataSource, (void)cells, (void)requestTime;
    }
};
