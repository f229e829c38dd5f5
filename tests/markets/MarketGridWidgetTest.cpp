/*
 * Exercises the market grid, monitor, movers and tile widgets, with the tile data source also
 * tested alone, against a demo view service reached through a logged-in user context. The fixture
 * builds the harness, gateway services, manager and context; a test then creates a widget from its
 * widget data and walks it through the host's calls: view set, view added, appeared, and at times
 * disappeared or removed. Replies arrive as the harness runs the loop, so tests wait on a
 * condition before they read rows, heights or titles. Refreshes are observed by comparing the
 * service's step count for a view before and after an event.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/headers/F2GridColumnHeader.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/markets/ui/KXAMarketsModule.h"
#include "src/markets/ui/Markets/F2MarketsApp.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetCell.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketWidget.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/markets/ui/Widgets/F2IMOVWidget.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/Widgets/F2MarketDataWidgetView.h"
#include "src/markets/ui/Widgets/F2MarketWidgetDataSource.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "platform/foundation/Error.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;
using testgateway::MarketViews;

// A logged-in user against the demo view service, on the pad.
class MarketGridWidgetTest : public dataservices_test::TransactionLayerScenario {
protected:
    // Used both to create the manager and to wipe the databases in TearDown; the two must agree,
    // or rows stored by one test would still be there for the next.
    static constexpr std::int64_t kOwner = 1442;

    // Order matters: the base set-up has to run before gateway_ is dereferenced and transport_ is
    // handed to the manager, and the context is built last because it takes both transport and
    // manager. The harness is made first and released last, so it outlives everything shown on it.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A failed login returns from SetUp here. GoogleTest then skips the test body but still
        // runs TearDown, which therefore has to cope with an empty context_ and window_; resetting
        // an empty pointer does nothing.
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
    }
    // Releases in the reverse direction of use: the window, which can keep the last widget on
    // screen, goes before the context that widget was given, and the context before the manager it
    // holds. The databases are wiped once the fixture has let go of window and context.
    void TearDown() override {
        window_.reset();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }

    // Returns the base grid type whatever the data's key is, so market and monitor data can share
    // one table of cases. The widget has no view yet; show() or the same calls made by hand give
    // it one.
    std::shared_ptr<F2MarketGridWidget> make(const std::shared_ptr<F2WidgetData>& data) {
        return F2MarketGridWidget::create(data, context_);
    }
    // The widget's content under a window, added and shown as the home list does.
    void show(const std::shared_ptr<F2MarketGridWidget>& widget) {
        // The window is stored in the fixture so that it stays up after this method returns. The
        // calls below keep the host's order: the view must exist before the widget is told it was
        // added, and appearing comes last, after which timed refresh is found switched on.
        window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
        widget->setWidgetView(widget->createWidgetView());
        widget->widgetViewWasAdded();
        widget->widgetDidAppear();
    }
    // Both conditions are needed. Not loading alone also holds after a view that brought no rows,
    // and having data alone can hold while a further load is under way. The result is false if the
    // condition is not met, so callers assert on it.
    bool loaded(const std::shared_ptr<F2MarketGridWidget>& widget) {
        return harness_->runUntil([&] { return widget->haveData() && !widget->isLoading(); });
    }
    // Sums what the data source reports section by section, so the count is taken after the row
    // and section limits. Needs a widget that has a source and whose view has been set; both are
    // dereferenced unchecked.
    std::size_t shownRows(const std::shared_ptr<F2MarketGridWidget>& widget) {
        auto& grid = *widget->marketGridView()->grid();
        std::size_t rows = 0;
        for (std::size_t s = 0; s < widget->dataSource()->numberOfSectionsInGridView(grid); ++s)
            rows += widget->dataSource()->numberOfRowsForGridView(grid, s);
        return rows;
    }

    // The tappable title of `column` in the lowest header row of an installed header, if any.
    static std::shared_ptr<F2GridColumnHeader> columnButton(const std::shared_ptr<ui::View>& root, unsigned column) {
        // Walks the whole view tree and keeps the best match so far. With buttons for column 2 in
        // header rows 0 and 1, the one in row 1 is returned, whichever is visited first. An empty
        // root or a column without a button gives null.
        std::shared_ptr<F2GridColumnHeader> found;
        // A named std::function rather than a plain lambda, because the body has to call itself
        // for the subviews.
        std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& view) {
            // The comparison is >=, so of two buttons in the same row the one visited later
            // replaces the earlier.
            if (auto button = std::dynamic_pointer_cast<F2GridColumnHeader>(view);
                button && button->column() == column && (!found || button->row() >= found->row()))
                found = button;
            for (const auto& sub : view->subviews()) walk(sub);
        };
        if (root) walk(root);
        return found;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    // Counts steps per view key and records requests, which lets a test tell a real reload from a
    // widget that merely redrew.
    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    // Holds what is currently on screen; assigning a new window lets go of the one before it.
    std::shared_ptr<ui::Window> window_;
};

// Nothing is shown here, so the checks see a widget exactly as creation leaves it: initial height,
// limits already passed to the source, timed refresh still off.
TEST_F(MarketGridWidgetTest, WidgetDataSetsTheSourceLimitsAndTitles) {
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> data;
        bool source;
        // Expected limits of the source; they are not looked at when source is false.
        std::uint32_t perSection, sections;
    };
    // The two trailing numbers in the widget data are rows per section and sections. A row limit
    // of 0 sets aside the section limit as well: 0 and 2 end up as 10 and 10, not as 10 and 2. An
    // empty view key or an application id of 0 yields no source at all.
    const std::vector<Case> cases = {
        {"two sections of three", F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, 3, 2), true, 3, 2},
        {"no row limit keeps the source's own", F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, 0, 2), true, 10,
         10},
        {"parameters, no limits", F2MonitorWidget::widgetDataWithViewKey("MONITOR 1001", "Global", 144, F2WidgetParameters{{"a", "1"}}),
         true, 10, 10},
        {"no view key", F2MarketWidget::widgetDataWithViewKey("", "Nothing", 117, 3, 2), false, 0, 0},
        {"application id 0", F2MarketWidget::widgetDataWithViewKey("WEI", "Nothing", 0, 3, 2), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto widget = make(c.data);
        EXPECT_EQ(widget->preferredHeight(), F2MarketGridWidget::kInitialHeight);
        EXPECT_EQ(widget->reuseIdentifier(), "Market Grid Data Widget");
        // Fatal on a mismatch, since the checks further down dereference the source.
        ASSERT_EQ(widget->dataSource() != nullptr, c.source);
        if (!c.source) {
            // Without a source the widget is inert (checked alone, below).
            continue;
        }
        EXPECT_EQ(widget->dataSource()->maxRowsPerSection(), c.perSection);
        EXPECT_EQ(widget->dataSource()->maxSections(), c.sections);
        EXPECT_EQ(widget->dataSource()->maxRows(), F2MarketGridWidget::kMaxRows);
        EXPECT_FALSE(widget->dataSource()->enableSeeMore());
        EXPECT_FALSE(widget->dataSource()->autoRefreshEnabled()) << "refreshes only while visible";
    }
    auto market = make(F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, 3, 2));
    EXPECT_EQ(market->title(), "MARKETS");
    EXPECT_EQ(market->subtitle(), "World Equity Indices");
}

// Equality compares widget key, view key, application id and parameters. The title does not count:
// the first case differs in title alone and is still equal.
TEST_F(MarketGridWidgetTest, EqualityNeedsTheSameViewAndParameters) {
    // The fourth argument picks the kind of data: parameters or nullopt here, two row and section
    // limits for the last of the three.
    const auto params = F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, F2WidgetParameters{{"p", "1"}});
    const auto noParams = F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, std::nullopt);
    const auto limits = F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, 3, 2);
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> own, other;
        bool equal;
    };
    // Note the difference between the two ways of having no parameters. Data built with nullopt
    // equals other data built with nullopt, while data built from the limits 3 and 2 does not
    // equal even an identical copy.
    const std::vector<Case> cases = {
        {"same parameters", params, F2MarketWidget::widgetDataWithViewKey("WEI", "Other title", 117, F2WidgetParameters{{"p", "1"}}), true},
        {"other parameters", params, F2MarketWidget::widgetDataWithViewKey("WEI", "World", 117, F2WidgetParameters{{"p", "2"}}), false},
        {"empty parameters on both", noParams, F2MarketWidget::widgetDataWithViewKey("WEI", "World", 117, std::nullopt), true},
        {"other view key", params, F2MarketWidget::widgetDataWithViewKey("WCR", "World", 117, F2WidgetParameters{{"p", "1"}}), false},
        {"other application", params, F2MarketWidget::widgetDataWithViewKey("WEI", "World", 144, F2WidgetParameters{{"p", "1"}}), false},
        {"other widget key", params, F2MonitorWidget::widgetDataWithViewKey("WEI", "World", 117, F2WidgetParameters{{"p", "1"}}), false},
        {"no parameters stored never match", limits, F2MarketWidget::widgetDataWithViewKey("WEI", "World Equity Indices", 117, 3, 2), false},
        {"none", params, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The question is asked of a widget made from own, so the stored data is on the left and
        // other is the candidate; a null candidate is answered with false.
        EXPECT_EQ(make(c.own)->isEqualToWidgetData(c.other), c.equal);
    }
}

// Follows one widget through its whole life: appear, load, five header taps, disappear, remove.
// Later steps depend on the state left by earlier ones, the taps above all.
TEST_F(MarketGridWidgetTest, ShowsTheFirstRowsLiveAndSortsByHeaderTaps) {
    auto widget = make(F2MarketWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, "World Equity Indices",
                                                             MarketViews::kMarketsApplicationId, 3, 2));
    show(widget);
    ASSERT_TRUE(widget->marketGridView());
    EXPECT_TRUE(widget->dataSource()->autoRefreshEnabled()) << "visible";
    ASSERT_TRUE(loaded(widget));
    // loaded() stops as soon as the data state is right; this lets work still queued run before
    // the grid is measured.
    harness_->pump();
    // Two sections of three rows would allow six. The sections are joined into one list here, so
    // the limit of three applies to the whole of it.
    EXPECT_EQ(shownRows(widget), 3u) << "the joined sections cut at three rows";
    auto& grid = *widget->marketGridView()->grid();
    EXPECT_GT(grid.contentSize().height, 0);
    // The widget's height is derived from the grid's content plus a fixed inset. It is checked
    // again after each tap, because a sort replaces the rows and the two must not drift apart.
    EXPECT_EQ(widget->preferredHeight(), grid.contentSize().height + F2MarketGridWidgetView::kBottomInset);
    EXPECT_FALSE(widget->marketGridView()->spinner()->isAnimating());
    EXPECT_NE(widget->info().find("Last updated: "), std::string::npos) << widget->info();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MarketDataHeader>(grid.gridHeaderView()));
    harness_->savePng("market-grid-widget-pad", *widget->view());

    // Taps on one column of the installed header cycle ascending, descending, unsorted; another
    // column starts again.
    struct Tap {
        // The column to tap and the options expected afterwards, listed as column, option and
        // type, the order in which the failure message prints them.
        unsigned column;
        GridSortOptions after;
    };
    // Each entry starts from the state the previous one left. Column 2 goes 2,1,0 then 2,1,1 then
    // 2,0,1: unsorted is told by the middle value being 0, while column and type keep their last
    // values. The fourth tap must therefore put the type back to 0. The fifth moves to column 3
    // and starts at ascending, although column 2 was ascending just before.
    const std::vector<Tap> taps = {{2, {2, 1, 0}}, {2, {2, 1, 1}}, {2, {2, 0, 1}}, {2, {2, 1, 0}}, {3, {3, 1, 0}}};
    for (const auto& tap : taps) {
        // Looked up again for each tap, as is the header below, so the test does not rely on the
        // same header object surviving a sort.
        const auto button = columnButton(grid.gridHeaderView(), tap.column);
        ASSERT_TRUE(button) << "column " << tap.column;
        harness_->tap(button);
        const auto options = widget->dataSource()->sortOptions();
        EXPECT_EQ(options, tap.after) << options.sortColumn << "," << options.sortOption << "," << options.sortType;
        // The header has to carry the same options as the source; otherwise its marks would
        // disagree with the order of the rows.
        auto shown = std::dynamic_pointer_cast<F2MarketDataHeader>(grid.gridHeaderView());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->sortOptions(), tap.after);
        EXPECT_EQ(widget->preferredHeight(), grid.contentSize().height + F2MarketGridWidgetView::kBottomInset);
    }

    // Two separate steps: disappearing stops the timed refresh, and removal then detaches the grid
    // from its source. The grid is still read after removal, so its view has to be alive at that
    // point.
    widget->widgetDidDisappear();
    EXPECT_FALSE(widget->dataSource()->autoRefreshEnabled());
    widget->widgetViewWillRemove();
    EXPECT_FALSE(grid.dataSource());
}

TEST_F(MarketGridWidgetTest, HeightsWithoutData) {
    // A view the service does not know: no rows ever come.
    auto widget = make(F2MarketWidget::widgetDataWithViewKey("NO SUCH VIEW", "Nothing", MarketViews::kMarketsApplicationId, 0, 0));
    // show() is not used because the height has to be read between being added and appearing, and
    // the two values differ.
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    EXPECT_EQ(widget->preferredHeight(), F2MarketGridWidget::kEmptyHeight);
    widget->widgetDidAppear();
    // Once it has appeared, and still without rows, the widget reserves kEmptyRows rows of 34
    // points each plus the bottom inset.
    EXPECT_EQ(widget->preferredHeight(), F2MarketGridWidget::kEmptyRows * 34 + F2MarketGridWidgetView::kBottomInset);
    // Waiting on loaded() would not work here, since it also demands data. The load ends and the
    // widget simply stays without any.
    ASSERT_TRUE(harness_->runUntil([&] { return !widget->isLoading(); }));
    EXPECT_FALSE(widget->haveData());
    auto view = widget->marketGridView();
    // Message and grid take turns: showing one hides the other, and resetState brings the grid
    // back.
    view->showMessage(true);
    EXPECT_FALSE(view->message()->isHidden());
    EXPECT_TRUE(view->grid()->isHidden());
    view->resetState();
    EXPECT_TRUE(view->message()->isHidden());
    EXPECT_FALSE(view->grid()->isHidden());
}

// The stored title serves as subtitle until the view's own name is known, and is then replaced by
// it.
TEST_F(MarketGridWidgetTest, AMonitorWidgetTakesItsViewsName) {
    // The type argument makes create return an F2MonitorWidget, whereas make() goes through the
    // plain form.
    auto widget = F2MarketGridWidget::create<F2MonitorWidget>(
        F2MonitorWidget::widgetDataWithViewKey(MarketViews::kMonitorKey, "Stored title", kF2MonitorsAppId, std::nullopt), context_);
    EXPECT_EQ(widget->title(), "MONITOR");
    EXPECT_EQ(widget->subtitle(), "Stored title");
    show(widget);
    ASSERT_TRUE(loaded(widget));
    // A separate wait, because loaded() says nothing about whether the name has been taken over
    // yet.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->subtitle() != "Stored title"; }));
    ASSERT_TRUE(widget->dataSource()->viewData());
    EXPECT_EQ(widget->subtitle(), widget->dataSource()->viewData()->name());
    EXPECT_FALSE(widget->subtitle().empty());
    // The data carries no limits, so the total is held by kMaxRows; equality also needs the demo
    // monitor to have at least that many rows.
    EXPECT_EQ(shownRows(widget), F2MarketGridWidget::kMaxRows);
}

// An app builds a widget just for data whose key it knows and answers null otherwise, so a host
// can offer stored data to an app without checking its kind first.
TEST_F(MarketGridWidgetTest, TheAppsMakeTheirWidgetsByKey) {
    auto markets = std::make_shared<F2MarketsApp>(context_);
    auto monitors = std::make_shared<F2MonitorsApp>(context_);
    const auto market = F2MarketWidget::widgetDataWithViewKey("WEI", "World", 117, std::nullopt);
    const auto monitor = F2MonitorWidget::widgetDataWithViewKey("MONITOR 1001", "Global", 144, std::nullopt);
    // Carries the markets app's own name but an unknown widget key, which shows that the key
    // decides and not the app name.
    const auto other = F2WidgetData::dataWithApp(std::string(kF2AppNameMarkets), std::string("Something Else"), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MarketWidget>(markets->createWidgetController(market, context_)));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MarketDataWidget>(markets->createWidgetController(
        F2MarketDataWidget::widgetDataWithViewKey("WEI", 117, 0, std::string("World Equity Indices"), std::nullopt), context_)));
    EXPECT_FALSE(F2MarketDataWidget::create(market, context_)) << "a grid widget's data makes no tile widget";
    EXPECT_FALSE(markets->createWidgetController(monitor, context_));
    EXPECT_FALSE(markets->createWidgetController(other, context_));
    EXPECT_FALSE(markets->createWidgetController(nullptr, context_));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MonitorWidget>(monitors->createWidgetController(monitor, context_)));
    EXPECT_FALSE(monitors->createWidgetController(market, context_));
}

// Goes the full way from a movers screen to a widget: the screen produces the data, and the
// security app turns that data into the widget. The markets module is registered first, before
// either is asked.
TEST_F(MarketGridWidgetTest, TheMoversScreenOffersAMoversWidgetThatDoesNotSort) {
    KXAModuleRegistry modules;
    registerMarketsModule(modules);
    auto screen = F2QuoteIMOVViewController::controllerWithTicker("ABC Index", context_);
    const auto data = screen->createWidgetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->key(), std::optional<std::string>(kIMOVWidgetReuseIdentifier));
    auto security = std::make_shared<F2SecurityApp>(context_);
    auto widget = std::dynamic_pointer_cast<F2IMOVWidget>(security->createWidgetController(data, context_));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->ticker(), "ABC Index");
    // Sections stay apart here, unlike in the joined market grid, so the limit per section counts
    // for each one. Two sections of at most five rows make ten, which just fits the total of ten.
    EXPECT_FALSE(widget->dataSource()->concatenateSections());
    EXPECT_EQ(widget->dataSource()->maxRows(), 10u);
    EXPECT_EQ(widget->dataSource()->maxRowsPerSection(), F2QuoteIMOVViewController::kShortRows);
    EXPECT_EQ(widget->dataSource()->maxSections(), F2QuoteIMOVViewController::kShortSections);
    show(widget);
    ASSERT_TRUE(loaded(widget));
    harness_->pump();
    auto& grid = *widget->marketGridView()->grid();
    const auto sections = widget->dataSource()->numberOfSectionsInGridView(grid);
    EXPECT_EQ(sections, 2u);
    for (std::size_t s = 0; s < sections; ++s) EXPECT_LE(widget->dataSource()->numberOfRowsForGridView(grid, s), 5u);
    auto header = std::dynamic_pointer_cast<F2MarketDataHeader>(grid.gridHeaderView());
    ASSERT_TRUE(header);
    // Sorting is off in two ways: the header does not offer it, and with no delegate there is
    // nobody to receive a tap.
    EXPECT_FALSE(header->sortingEnabled());
    EXPECT_FALSE(header->delegate());
    harness_->savePng("movers-widget-pad", *widget->view());
    // Both makers are static and would carry over to later tests in the same process, so they are
    // emptied here.
    F2SecurityApp::setIMOVWidgetMaker({});
    F2QuoteIMOVViewController::setWidgetDataMaker({});
}

// Unlike the grid widget, the tile widget updates itself from creation until its view is removed,
// whether or not it has appeared.
TEST_F(MarketGridWidgetTest, TheTileWidgetShowsAStripPerSection) {
    auto widget = F2MarketDataWidget::create(
        F2MarketDataWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId, 0,
                                                  std::string("World Equity Indices"), std::nullopt),
        context_);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->preferredHeight(), F2MarketDataWidget::kInitialHeight);
    EXPECT_EQ(F2MarketDataWidget::widgetHeight(), 85);
    EXPECT_EQ(widget->title(), "MARKETS");
    EXPECT_EQ(widget->subtitle(), "World Equity Indices");
    EXPECT_TRUE(widget->dataSource()->autoupdatingEnabled()) << "live from creation";
    EXPECT_TRUE(widget->isEqualToWidgetData(widget->widgetData()));
    EXPECT_FALSE(widget->isEqualToWidgetData(F2MarketDataWidget::widgetDataWithViewKey("WCR", 117, 0, std::nullopt, std::nullopt)));
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    // Conditional because rows may already have come in while the window was being shown. Without
    // them the height is two strips of 85 plus 4, that is 174.
    if (!widget->haveData()) {
        EXPECT_EQ(widget->preferredHeight(), 2 * 85 + 4) << "room for two strips";
    }
    widget->widgetDidAppear();
    // The name is optional and may not be there together with the rows. It is dereferenced below,
    // so the wait covers both.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->haveData() && widget->dataSource()->name(); }));
    harness_->pump();
    auto& grid = *widget->marketDataView()->gridView();
    // Each section of the raw data becomes one strip, a grid section of its own.
    EXPECT_EQ(widget->dataSource()->numberOfSectionsInGridView(grid), widget->dataSource()->rawData()->rows().size());
    EXPECT_GT(widget->dataSource()->numberOfSectionsInGridView(grid), 1u);
    EXPECT_EQ(widget->preferredHeight(), grid.contentSize().height + 4);
    EXPECT_EQ(widget->subtitle(), *widget->dataSource()->name());
    EXPECT_NE(widget->info().find("Last updated: "), std::string::npos);
    harness_->savePng("market-data-widget-pad", *widget->view());

    // An update naming no tiles redraws none but still refreshes the header texts.
    widget->setSubtitle("stale");
    widget->newDataAvailableInDataSource(*widget->dataSource(), std::vector<ui::IndexPath>{}, platform::Date{});
    EXPECT_EQ(widget->subtitle(), *widget->dataSource()->name());

    widget->widgetViewWillRemove();
    EXPECT_FALSE(widget->dataSource()->autoupdatingEnabled());
    EXPECT_FALSE(grid.dataSource());
}

// The tile source's report listener.
class TileListener final : public F2MarketWidgetDataSourceDelegate {
public:
    int willUpdate = 0, didUpdate = 0, updates = 0, selected = 0;
    // Three cases to keep apart: nullopt stands for a reload of everything, an empty list for no
    // changed tiles, and a filled list for just the tiles named.
    std::optional<std::vector<ui::IndexPath>> lastCells;
    void dataSourceDidSelectSection(F2MarketWidgetDataSource&, std::size_t) override { ++selected; }
    void dataSourceWillUpdate(F2MarketWidgetDataSource&) override { ++willUpdate; }
    void dataSourceDidUpdate(F2MarketWidgetDataSource&) override { ++didUpdate; }
    void newDataAvailableInDataSource(F2MarketWidgetDataSource&, const std::optional<std::vector<ui::IndexPath>>& cells,
                                      platform::Date) override {
        ++updates;
        lastCells = cells;
    }
};

// Needs no fixture, as the mapping is a static function of its input. Section, row and column
// become section, 0 and row: a changed cell at 1,4,3 maps to the tile at 1,0,4, because a strip
// has a single row and its tiles are the raw rows laid side by side. Two changed cells of raw row
// 4 give the same path twice; duplicates are kept, and so is the order.
TEST(MarketWidgetDataSource, ChangedCellsBecomeTilePaths) {
    using P = IndexPathF2GridView;
    const std::vector<ui::IndexPath> raw = {P::indexPathWithGridSection(1, 4, 1), P::indexPathWithGridSection(1, 4, 3),
                                            P::indexPathWithGridSection(0, 2, 0)};
    const std::vector<ui::IndexPath> expected = {P::indexPathWithGridSection(1, 0, 4), P::indexPathWithGridSection(1, 0, 4),
                                                 P::indexPathWithGridSection(0, 0, 2)};
    EXPECT_EQ(F2MarketWidgetDataSource::gridPathsForChangedCells(raw), expected);
    EXPECT_TRUE(F2MarketWidgetDataSource::gridPathsForChangedCells({}).empty());
}

// Runs the tile source without a widget. The first half checks how it describes its rows to a
// grid, the second half the states of its refresh timer.
TEST_F(MarketGridWidgetTest, TheTileSourceShowsSectionsAsStripsAndRefreshesOnItsTimer) {
    auto listener = std::make_shared<TileListener>();
    auto source = F2MarketWidgetDataSource::create(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId, context_, std::nullopt);
    // Set before the loop runs for the first time, so the listener is in place when the first
    // reply is delivered.
    source->setDelegate(listener);
    ASSERT_TRUE(harness_->runUntil([&] { return listener->updates > 0 && listener->didUpdate > 0; }));
    EXPECT_FALSE(listener->lastCells) << "the first rows are a whole reload";
    // Serves merely as the argument the source's methods ask for; it is not connected to the
    // source.
    auto grid = F2GridView::create(ui::Rect{0, 0, 700, 400});
    // Refers into the source's own data, so it is used just for the checks that come before the
    // timed reloads.
    const auto& rows = source->rawData()->rows();
    ASSERT_EQ(source->numberOfSectionsInGridView(*grid), rows.size());
    ASSERT_FALSE(rows.empty());
    // A strip is one row whose columns are the section's raw rows: a section of five rows is drawn
    // as one row of five tiles.
    for (std::size_t s = 0; s < rows.size(); ++s) {
        EXPECT_EQ(source->numberOfRowsForGridView(*grid, s), 1u);
        EXPECT_EQ(source->numberOfColumnsForGridView(*grid, s), rows[s].size());
    }
    EXPECT_EQ(source->widthForColumn(*grid, 0), 164);
    EXPECT_EQ(source->heightForRow(*grid, 0, 0), 68);
    EXPECT_EQ(source->heightForSectionHeader(*grid, 0), 20);
    auto header = std::dynamic_pointer_cast<F2MarketDataWidgetGridHeader>(source->headerViewForSection(*grid, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title(), source->rawData()->sections()->at(0)->title().value_or(""));
    EXPECT_EQ(header->subtitle(), "");
    // A section out of range still gets a header, with an empty title, rather than null.
    EXPECT_EQ(std::dynamic_pointer_cast<F2MarketDataWidgetGridHeader>(source->headerViewForSection(*grid, 99))->title(), "");
    auto tile = std::dynamic_pointer_cast<F2MarketWidgetCell>(source->cellForRow(*grid, 0, 1, 0));
    ASSERT_TRUE(tile);
    // The cell is asked for as row 0, column 1, section 0, while the path names the section first:
    // 0, 0, 1. Both mean the second tile of the first strip.
    EXPECT_EQ(tile->contentLayer()->security(), source->parseKeyForCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 1)));
    EXPECT_EQ(source->name(), source->rawData()->viewData()->name());

    // Timer states: one timer however often enabled; a locked-data failure pauses it with the flag
    // kept; the lock acquired restarts it once, with a reload at once.
    EXPECT_FALSE(source->isTimerRunning());
    // Enabled twice on purpose. A second timer would show up as an extra step when the interval
    // has passed.
    source->setAutoupdatingEnabled(true);
    source->setAutoupdatingEnabled(true);
    EXPECT_TRUE(source->isTimerRunning());
    // Taken before the clock moves; the counts below are relative to it, as the first load has
    // already been counted.
    const int steps = views_->marketViewSteps(MarketViews::kWorldIndicesKey);
    // The half second past the interval makes sure the timer is due, while staying well short of a
    // second round.
    harness_->advance(F2MarketWidgetDataSource::kUpdateInterval + 0.5);
    ASSERT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps(MarketViews::kWorldIndicesKey) == steps + 1; }));
    // The first of the two came with the initial load, the second belongs to the timed reload.
    ASSERT_TRUE(harness_->runUntil([&] { return listener->didUpdate >= 2; }));
    EXPECT_GE(listener->willUpdate, 1) << "the timed reload reports its loading";
    EXPECT_EQ(listener->selected, 0) << "a section choice is the owner's to report, never the data source's";
    source->marketDataRequestFailedWithError(*source->rawData(), platform::Error("other", 3));
    EXPECT_TRUE(source->isTimerRunning()) << "other failures change nothing";
    // Pausing stops the timer but leaves the wish to update in place, and that flag is what lets a
    // later status change start it again.
    source->marketDataRequestFailedWithError(*source->rawData(), platform::Error("locked", 0));
    EXPECT_FALSE(source->isTimerRunning());
    EXPECT_TRUE(source->autoupdatingEnabled());
    // Status 1 does not restart the timer; status 2 does.
    source->marketDataStatusChanged(1);
    EXPECT_FALSE(source->isTimerRunning());
    source->marketDataStatusChanged(2);
    EXPECT_TRUE(source->isTimerRunning());
    // The clock has not been advanced since the restart, so this step comes from the immediate
    // reload and not from the timer.
    ASSERT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps(MarketViews::kWorldIndicesKey) == steps + 2; }));
    source->marketDataStatusChanged(2);
    harness_->pump();
    EXPECT_EQ(views_->marketViewSteps(MarketViews::kWorldIndicesKey), steps + 2) << "a running timer is not started again";
    source->setAutoupdatingEnabled(false);
    EXPECT_FALSE(source->isTimerRunning());
    // The same status that restarted the timer above has no effect once updating has been switched
    // off, so the flag decides.
    source->marketDataStatusChanged(2);
    EXPECT_FALSE(source->isTimerRunning()) << "not wanted";

    // A source let go with timed refresh on goes away and stops loading.
    source->setAutoupdatingEnabled(true);
    // Expiring directly after the reset shows that neither the running timer nor anything else
    // holds a strong reference; one that did would keep the source alive and loading.
    std::weak_ptr<F2MarketWidgetDataSource> weak = source;
    source.reset();
    EXPECT_TRUE(weak.expired());
    // Read after the source is gone. Three intervals then pass, enough for three more steps if a
    // timer were left behind.
    const int before = views_->marketViewSteps(MarketViews::kWorldIndicesKey);
    harness_->advance(3 * F2MarketWidgetDataSource::kUpdateInterval);
    harness_->pump();
    EXPECT_EQ(views_->marketViewSteps(MarketViews::kWorldIndicesKey), before);
}

// Before its first reply the tile widget keeps room for two strips, and its grid already draws
// from the tile source; later an update naming no tiles leaves the grid as it was.
TEST_F(MarketGridWidgetTest, TheTileWidgetBeforeItsDataAndAnUpdateOfNoTiles) {
    auto widget = F2MarketDataWidget::create(
        F2MarketDataWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId, 0,
                                                  std::string("World Equity Indices"), std::nullopt),
        context_);
    ASSERT_TRUE(widget);
    ASSERT_FALSE(widget->haveData()) << "nothing can have arrived: the run loop has not run";
    // The view is set before any window exists, and the loop is not run until the height has been
    // checked, so the state without data is certain here and needs no condition.
    widget->setWidgetView(widget->createWidgetView());
    auto& grid = *widget->marketDataView()->gridView();
    EXPECT_EQ(grid.dataSource(), widget->dataSource()) << "given with the view, before it is added";
    widget->widgetViewWasAdded();
    EXPECT_EQ(widget->preferredHeight(), 2 * F2MarketDataWidget::widgetHeight() + 4) << "room for two strips";

    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    widget->widgetDidAppear();
    ASSERT_TRUE(harness_->runUntil([&] { return widget->haveData() && widget->dataSource()->name(); }));
    harness_->pump();
    ASSERT_FALSE(grid.sections().empty());
    // A copy, so it keeps the old sections for comparison after the grid has changed its own.
    const auto drawn = grid.sections();
    widget->newDataAvailableInDataSource(*widget->dataSource(), std::vector<ui::IndexPath>{}, platform::Date{});
    EXPECT_EQ(grid.sections(), drawn) << "no tile named, none redrawn";
    // The counterpart to the empty list above: with no list at all, the grid cannot tell what
    // changed and builds its sections anew.
    widget->newDataAvailableInDataSource(*widget->dataSource(), std::nullopt, platform::Date{});
    EXPECT_NE(grid.sections(), drawn) << "no list: the whole grid is drawn again";
}

// The home screen showing again (another screen popped off it) asks a visible grid widget for
// fresh rows at once, not at its next timed refresh.
TEST_F(MarketGridWidgetTest, AGridWidgetAsksForFreshRowsWhenItsScreenAppearsAgain) {
    auto widget = make(F2MarketWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, "World Equity Indices",
                                                             MarketViews::kMarketsApplicationId, 3, 2));
    // The widget is the root of a navigation stack, so that covering and uncovering it sends the
    // appearance events a real home screen would get.
    auto navigation = ui::NavigationController::create(std::static_pointer_cast<ui::ViewController>(widget));
    window_ = harness_->show(navigation);
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    widget->widgetDidAppear();
    ASSERT_TRUE(loaded(widget));
    harness_->pump();
    // The clock is not advanced from here on, so one more step can be put down to the screen's
    // return.
    const int before = views_->marketViewSteps(MarketViews::kWorldIndicesKey);

    // Pushed and popped without animation, so there is no transition to wait for.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    harness_->pump();
    navigation->popViewController(false);
    harness_->pump();
    ASSERT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps(MarketViews::kWorldIndicesKey) == before + 1; }));
}

// Without a source (no view key, application id 0) a widget is inert: refreshes, the connection's
// return, sorts, its screen appearing and "see more" ask the service nothing and open nothing.
TEST_F(MarketGridWidgetTest, AWidgetWithoutASourceAsksNothing) {
    const std::vector<std::shared_ptr<F2WidgetData>> cases = {F2MarketWidget::widgetDataWithViewKey("", "Nothing", 117, 3, 2),
                                                              F2MarketWidget::widgetDataWithViewKey("WEI", "Nothing", 0, 3, 2)};
    for (const auto& data : cases) {
        auto widget = make(data);
        ASSERT_FALSE(widget->dataSource());
        auto navigation = ui::NavigationController::create(std::static_pointer_cast<ui::ViewController>(widget));
        // Replaces the window of the previous pass, so each widget is alone on screen.
        window_ = harness_->show(navigation);
        widget->setWidgetView(widget->createWidgetView());
        widget->widgetViewWasAdded();
        widget->widgetDidAppear();
        // From here on each entry point that could lead to a request or open a screen is called
        // directly. They have to tolerate the missing source, and seeMore a null argument too.
        widget->refreshWidget(true);
        widget->transportRunningStateDidStart();
        widget->marketDataLockStatusWasChanged(2);
        widget->selectedHeader(*std::make_shared<F2MarketDataHeader>(ui::Rect{0, 0, 10, 10}),
                               *std::make_shared<F2GridColumnHeader>(ui::Rect{0, 0, 10, 10}), 2);
        widget->seeMore(nullptr);
        harness_->pump();
        EXPECT_FALSE(widget->dataSource());
        // One controller is the widget itself, the root of the stack.
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << "nothing opened";
        EXPECT_FALSE(widget->marketGridView()->grid()->gridHeaderView());
    }
    // Checked once after the loop, so it covers both widgets; logging in during SetUp adds nothing
    // to this list either.
    EXPECT_TRUE(views_->requests().empty());
}

}  // namespace
