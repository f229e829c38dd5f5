#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderDelegate.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/markets/ui/Widgets/F2MarketGridWidgetView.h"

class F2GridView;
class F2Segue;
class F2ShortMarketDataSource;

// A home widget showing the first rows of a server view (view key and application id) as a small
// grid with sortable column headers, refreshed while visible; "see more" opens the whole view in
// the widget's app. The base of the markets, monitor, movers and last-viewed-monitor widgets.
// Made with `create<T>(data, userContext)` (the data source needs the widget as its delegate).
// Main thread only.
class F2MarketGridWidget : public F2WidgetController,
                           public F2GridViewDelegate,
                           public F2MarketDataHeaderDelegate,
                           public F2MarketDataSourceDelegate {
public:
    using Parameters = std::map<std::string, std::string>;
    static constexpr const char* kReuseIdentifier = "Market Grid Data Widget";
    static constexpr double kInitialHeight = 280;
    static constexpr double kEmptyHeight = 200;
    static constexpr double kColumnHeaderHeight = 30;
    static constexpr std::uint32_t kMaxRows = 5;
    static constexpr std::uint32_t kEmptyRows = 6;

    template <class T = F2MarketGridWidget>
    static std::shared_ptr<T> create(const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) {
        auto widget = std::make_shared<T>(data, userContext);
        widget->initWithData();
        return widget;
    }

    F2MarketGridWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MarketGridWidget() override;

    // Replaces the data source. Limits below 1 keep the source's own per-section limits.
    void setupDataSourceWithViewKey(const std::string& viewKey, std::int32_t appId, std::int32_t maxSections,
                                    std::int32_t maxRowsPerSection, const std::optional<Parameters>& parameters);
    const std::shared_ptr<F2ShortMarketDataSource>& dataSource() const { return m_dataSource; }
    const std::string& viewKey() const { return m_viewKey; }
    std::int32_t appId() const { return m_appId; }
    bool isLoading() const { return isLoading_; }
    // Some section of the data source has a row for the grid.
    bool haveData() const;

    // The column header for the data source's view (nothing without view data).
    virtual void setGridHeaderWithDataSource(const std::shared_ptr<F2ShortMarketDataSource>& dataSource);
    // The info line after new rows: the last update as "last updated" text.
    virtual void updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource);

    // Same key, view key, application id and parameters; data without parameters never match.
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

    // --- Widget hooks.
    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;
    void widgetDidDisappear() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    // --- Screen hooks.
    // The home screen showing again asks for fresh rows (now when the widget is visible, else at
    // its next appearance), so a widget does not wait for its timer to catch up.
    void viewWillAppear(bool animated) override;
    bool usesMarketData() const override { return true; }
    void transportRunningStateDidStart() override;
    void marketDataLockStatusWasChanged(int status) override;

    // --- Data source, grid and header.
    void dataSourceWillUpdate(F2MarketDataSource& dataSource) override;
    void dataSourceDidUpdate(F2MarketDataSource& dataSource) override;
    void newDataAvailableInDataSource(F2MarketDataSource& dataSource, const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                      platform::Date requestTime) override;
    bool respondsToDidSelectCell() const override { return true; }
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void selectedHeader(F2MarketDataHeader& header, F2GridColumnHeader& columnHeader, unsigned columnIdx) override;

    std::shared_ptr<F2MarketGridWidgetView> marketGridView() const;

    // The creation step `create` runs: keys, titles, the data source and the first height.
    virtual void initWithData();

protected:
    // Grid height to its content, preferred height to that plus the bottom inset.
    void fitToContent();
    // The subtitle from the view's name, for the widgets that show it.
    void subtitleFromView(F2MarketDataSource& dataSource);
    // Runs a "see more" segue on the default app's stack (nothing without one).
    void performOnAppStack(const std::shared_ptr<F2Segue>& segue);

private:
    void refreshGrid();

    std::string m_viewKey;
    std::int32_t m_appId = 0;
    std::shared_ptr<F2ShortMarketDataSource> m_dataSource;
    bool isLoading_ = false;
};
