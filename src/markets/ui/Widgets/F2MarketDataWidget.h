#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketWidgetDataSource.h"

class F2MarketDataWidgetView;
class F2WidgetPrototype;

// A market view as strips of coloured tiles, live from creation (every 20 s) until its view goes;
// a tile opens its security's quote, "see more" the view in Markets. Made with `create`, none for
// data of another key. Main thread.
class F2MarketDataWidget : public F2WidgetController, public F2MarketWidgetDataSourceDelegate, public F2GridViewDelegate {
public:
    static constexpr const char* kViewReuseIdentifier = "Market data widget";
    static constexpr double kInitialHeight = 250;

    static std::shared_ptr<F2MarketDataWidget> create(const std::shared_ptr<F2WidgetData>& data,
                                                      const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    // A tile's height and its strip header's: 85.
    static double widgetHeight();

    F2MarketDataWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MarketDataWidget() override;

    const std::shared_ptr<F2MarketWidgetDataSource>& dataSource() const { return m_dataSource; }
    // The view has at least one section.
    bool haveData() const;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    bool usesMarketData() const override { return true; }
    void transportRunningStateDidStart() override { refresh(false); }
    void marketDataLockStatusWasChanged(int status) override;

    void dataSourceWillUpdate(F2MarketWidgetDataSource& dataSource) override;
    void dataSourceDidUpdate(F2MarketWidgetDataSource& dataSource) override;
    void newDataAvailableInDataSource(F2MarketWidgetDataSource& dataSource, const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                      platform::Date requestTime) override;
    bool respondsToDidSelectCell() const override { return true; }
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;

    std::shared_ptr<F2MarketDataWidgetView> marketDataView() const;

    // The ticker column is accepted and not stored.
    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, std::uint32_t appId, std::uint32_t tickerCol,
                                                               const std::optional<std::string>& title,
                                                               const std::optional<F2WidgetParameters>& parameters);

private:
    void fitGrid(bool withData);

    std::string m_viewKey;
    std::uint32_t m_appId = 0;
    std::shared_ptr<F2MarketWidgetDataSource> m_dataSource;
};
