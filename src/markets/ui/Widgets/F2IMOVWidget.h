#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"

// The movers of one index: its sections apart (up to 10 rows), headers that do not sort, "see
// more" opening the movers screen (the security app without a ticker).
class F2IMOVWidget : public F2MarketGridWidget {
public:
    using F2MarketGridWidget::F2MarketGridWidget;
    void setGridHeaderWithDataSource(const std::shared_ptr<F2ShortMarketDataSource>& dataSource) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    const std::string& ticker() const { return m_ticker; }

    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               const std::string& ticker);
    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               const std::string& ticker, std::int32_t numRows, std::int32_t numSections);
    // The creation step `create` runs: the base's, then the ticker and the movers' limits.
    void initWithData() override;

private:
    std::string m_ticker;
};
