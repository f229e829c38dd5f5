#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"

// A market view of the Markets app; its subtitle follows the view's name, "see more" runs the view
// key as a command (the Markets parser takes monitor short names).
class F2MarketWidget : public F2MarketGridWidget {
public:
    using F2MarketGridWidget::F2MarketGridWidget;
    void updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               const std::optional<F2WidgetParameters>& parameters);
    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               std::int32_t numRows, std::int32_t numSections);
};
