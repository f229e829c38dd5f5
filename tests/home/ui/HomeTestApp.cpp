/*
 * Provides two feature widgets, a table of fixed texts and a grid over a market view, and the app
 * that makes them by key. The grid widget owns its data source from construction on, while its
 * grid belongs to whichever widget view is currently attached. Adding a view connects the two and
 * removing it disconnects them, so the loaded rows outlast a view. The app answers keys it doesn't
 * know with null.
 */
#include "tests/home/ui/HomeTestApp.h"

#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "platform/ui/Label.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2TableWidgetCell.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServicesWriter.h"

namespace home_test {

namespace {

// The test gateway's reply for a market view, read as the view service's client reads it.
std::shared_ptr<ViewData> demoView(const std::string& key) {
    // The reply is written and parsed in memory, with no connection involved. The bytes are held
    // in a local because the response is given only a pointer and a length.
    testgateway::MarketViews views;
    testgateway::ViewServicesWriter out("0|");
    views.writeView(out, key);
    const auto bytes = out.take();
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
    return response.viewData();
}

// Both the row count and the row texts come from this array, so adding an entry is enough to add a
// row.
const char* const kMovers[] = {"NOVA LN  +2.4%", "KRON GR  +1.9%", "SAKU JP  -0.8%", "MAPL CN  -1.2%", "ACME US  +0.3%"};

}  // namespace

MoversWidget::MoversWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context)
    : F2TableWidgetController(std::move(data), context) {
    setTitle("Movers");
    setSubtitle("Largest moves today");
}

std::size_t MoversWidget::numberOfRows(platform::ui::TableView&, std::size_t) { return std::size(kMovers); }

std::shared_ptr<platform::ui::TableViewCell> MoversWidget::cellForRow(platform::ui::TableView& tableView,
                                                                      const platform::ui::IndexPath& indexPath) {
    // The base class supplies the cell and only its text is replaced here. Rows 0 to 4 map to
    // themselves; the modulo keeps a larger index inside the array, so row 5 would show the first
    // text again.
    auto cell = F2TableWidgetController::cellForRow(tableView, indexPath);
    cell->textLabel()->setText(kMovers[indexPath.row() % std::size(kMovers)]);
    return cell;
}

WorldIndicesWidget::WorldIndicesWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context)
    : F2WidgetController(std::move(data), context) {
    setReuseIdentifier("WEIGrid");
    setTitle("World Equity Indices");
    setPreferredHeight(470);
    // Made once per widget rather than per view, so a view that is attached later finds the data
    // already there.
    source_ = F2MarketDataSource::create(testgateway::MarketViews::kWorldIndicesKey,
                                         testgateway::MarketViews::kMarketsApplicationId, {});
    // Offline the first load fails at once; the demo reply stands in for the view service's.
    source_->rawData()->dataProviderLoadedViewData(*source_->rawData()->dataProvider(),
                                                   demoView(testgateway::MarketViews::kWorldIndicesKey), 1000, true);
}

std::shared_ptr<F2WidgetView> WorldIndicesWidget::createWidgetView() {
    // Counts views really built; a reused view handed to the widget doesn't pass through here,
    // which lets a test tell the two apart.
    ++viewsMade;
    auto view = F2WidgetView::create(reuseIdentifier());
    view->setFrame({0, 0, 700, 470});
    // The view's frame has to be set before this, since the grid takes its starting size from the
    // view's bounds, here 700 by 470. The mask then makes it follow later size changes.
    auto grid = F2GridView::create(view->bounds());
    grid->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    view->addSubview(grid);
    return view;
}

void WorldIndicesWidget::widgetViewWasAdded() {
    // A reused view brings its grid along.
    for (const auto& subview : widgetView()->subviews()) {
        // The grid is looked up among the subviews, not remembered from createWidgetView(), as the
        // attached view may have been built by another widget.
        if (auto grid = std::dynamic_pointer_cast<F2GridView>(subview)) grid_ = grid;
    }
    if (!grid_) return;
    grid_->setDataSource(source_);
    grid_->reloadData();
}

// The grid stays inside the outgoing view, so it is cut off from this widget's data before the
// view can serve elsewhere. The source itself is kept for the next widgetViewWasAdded().
void WorldIndicesWidget::widgetViewWillRemove() {
    if (grid_) grid_->setDataSource({});
    grid_.reset();
}

void WorldIndicesWidget::widgetDidAppear() {
    F2WidgetController::widgetDidAppear();
    ++appearances;
}

std::shared_ptr<platform::Object> HomeTestApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                      const std::shared_ptr<F2UserContext>& context) {
    // Data without a key is treated as an empty key, which matches neither widget and so gives
    // null.
    const auto key = data->key().value_or("");
    if (key == "Movers") return std::make_shared<MoversWidget>(data, context);
    if (key == testgateway::MarketViews::kWorldIndicesKey) return std::make_shared<WorldIndicesWidget>(data, context);
    return nullptr;
}

std::shared_ptr<platform::Object> HomeTestApp::createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                            const std::shared_ptr<F2UserContext>& context) {
    // Only the table widget turns with the banner.
    if (data->key().value_or("") == "Movers") return std::make_shared<MoversWidget>(data, context);
    return nullptr;
}

std::vector<std::shared_ptr<F2AppWidgets>> HomeTestApp::appWidgets() const {
    // Built on the first call and kept, so later calls return the same object; the member is
    // mutable because this method is const.
    if (!offered_) {
        offered_ = F2AppWidgets::create();
        offered_->addWidgetPrototypes(
            {F2WidgetPrototype::prototypeWithData(widgetData("Movers"), "Movers", "Largest moves today"),
             F2WidgetPrototype::prototypeWithData(widgetData(testgateway::MarketViews::kWorldIndicesKey),
                                                  "World Equity Indices", "")},
            "Widgets");
    }
    return {offered_};
}

std::shared_ptr<F2WidgetData> HomeTestApp::widgetData(const std::string& key) {
    // The key goes in twice: as the widget's own key and as the "View Key" entry of its
    // dictionary.
    return F2WidgetData::dataWithApp(kName, key, 1, platform::Value::dictionary({{"View Key", key}}));
}

}  // namespace home_test
