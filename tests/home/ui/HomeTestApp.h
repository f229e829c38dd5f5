#pragma once

// A feature app for home screen tests: it offers a table widget ("Movers", a few text rows) and a
// grid widget over the "WEI" market view (the data grid's market data source on the markets
// application), the two kinds of widget the real feature apps build on.

#include <memory>
#include <string>
#include <vector>

#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"

class F2GridView;
class F2MarketDataSource;

namespace home_test {

// Five rows of "<name>  <change>" texts.
class MoversWidget : public F2TableWidgetController {
public:
    MoversWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context);
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
};

// The "WEI" view in a grid. The data source is made with the widget; the demo view of the test
// gateway is handed to it at once (the tests run without a connection), so the grid has rows as
// soon as it gets a view. Counts the views it makes and its appearances.
class WorldIndicesWidget : public F2WidgetController {
public:
    WorldIndicesWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context);
    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;

    const std::shared_ptr<F2MarketDataSource>& dataSource() const { return source_; }
    std::shared_ptr<F2GridView> gridView() const { return grid_; }
    int viewsMade = 0;
    int appearances = 0;

private:
    std::shared_ptr<F2MarketDataSource> source_;
    std::shared_ptr<F2GridView> grid_;
};

// App "Fixture": keys "Movers" (table; also as the banner) and "WEI" (grid); other keys make no
// widget.
class HomeTestApp : public F2App {
public:
    static constexpr const char* kName = "Fixture";
    explicit HomeTestApp(const std::shared_ptr<F2UserContext>& context) : F2App(context) {}
    std::string name() const override { return kName; }
    std::string userDescription() const override { return "Fixture"; }
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& context) override;
    std::shared_ptr<platform::Object> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& context) override;
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;

    // The widget data of this app's widget `key`.
    static std::shared_ptr<F2WidgetData> widgetData(const std::string& key);

private:
    mutable std::shared_ptr<F2AppWidgets> offered_;
};

}  // namespace home_test
