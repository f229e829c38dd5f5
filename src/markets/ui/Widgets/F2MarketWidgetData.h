#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetDataSource.h"

class F2WidgetData;

// The constants the monitors screens, the coverage dashboard and their widgets share.
inline constexpr std::int32_t kF2MonitorsAppId = 144;
inline constexpr const char* kIBCMViewKey = "IBCM monitor";
inline constexpr const char* kIBCMSectionTitle = "Investment Banking";
inline constexpr const char* kIBCMCoverageMonitorTitle = "Coverage Dashboard";

// Widget keys.
inline constexpr const char* kMarketWidgetReuseIdentifier = "Market Widget";
inline constexpr const char* kMonitorWidgetReuseIdentifier = "Monitor Widget";
inline constexpr const char* kLastViewedMonitorWidgetReuseIdentifier = "Last Viewed Monitor Widget";
inline constexpr const char* kIMOVWidgetReuseIdentifier = "IMOV Widget";
inline constexpr const char* kMarketDataWidgetReuseIdentifier = "Market Data Widget";
inline constexpr const char* kIBCMSummaryWidgetReuseIdentifier = "IBCM Summary Widget";

// Property keys of the grid widgets' stored data.
inline constexpr const char* kMarketGridWidgetViewKeyDataKey = "View Key";
inline constexpr const char* kMarketGridWidgetAppIDDataKey = "App ID";
inline constexpr const char* kMarketGridWidgetTitleDataKey = "Widget main title";
inline constexpr const char* kMarketGridWidgetSubtitleDataKey = "Widget title";
inline constexpr const char* kMarketGridWidgetNumGridRows = "Num Rows";
// The semicolon is part of the stored key.
inline constexpr const char* kMarketGridWidgetNumSections = "Num Sections;";
inline constexpr const char* kMarketGridWidgetParametersKey = "kMarketGridWidgetParametersKey";
inline constexpr const char* kMarketGridWidgetTickerDataKey = "Security Ticker";
// Property keys of the market data (tile) widget.
inline constexpr const char* kMarketDataWidgetTitleDataKey = "Title";
inline constexpr const char* kMarketDataWidgetParametersKey = "kWidgetParametersKey";

// What the home configuration stores for each market, monitor, movers, market data and coverage
// widget (version 1 throughout). Nil parameters are stored as an empty dictionary, so that two such
// widgets compare equal; the forms without parameters store none.
using F2WidgetParameters = std::map<std::string, std::string>;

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

// One of the user's monitors; its subtitle follows the view's name, "see more" opens the monitor.
class F2MonitorWidget : public F2MarketGridWidget {
public:
    using F2MarketGridWidget::F2MarketGridWidget;
    void updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               const std::optional<F2WidgetParameters>& parameters);
    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               const std::string& key);
    static std::shared_ptr<F2WidgetData> widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                               std::int32_t numRows, std::int32_t numSections);
};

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

class F2MarketDataWidget;
class F2WidgetPrototype;

// The content of the tile widget: a grid on the dark grey of the home.
class F2MarketDataWidgetView : public F2WidgetView {
public:
    static std::shared_ptr<F2MarketDataWidgetView> create(const std::string& reuseIdentifier);
    explicit F2MarketDataWidgetView(std::string reuseIdentifier);
    const std::shared_ptr<F2GridView>& gridView() const { return m_gridView; }

private:
    void build();
    std::shared_ptr<F2GridView> m_gridView;
};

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
