// The security app's home widgets: the picker's prototypes, the controllers made from widget data,
// the migration of saved quote commands, and the quote widgets themselves (ticker changes, the
// sparkline fetch, the headline half, the last viewed security followed).

#include <gtest/gtest.h>

#include <functional>
#include <list>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "src/chart/ui/F2ChartWidgetView.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/Search/F2HomeQuoteWidgetSearchController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "platform/foundation/UserDefaults.h"
#include "src/quote/app/Widgets/F2QuoteWidgetController.h"
#include "src/quote/app/Widgets/F2QuoteWidgetHeadlines.h"
#include "src/quote/app/Widgets/F2QuoteWidgetMigrationCommandParser.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// A headline list of fixed length. It records which rows were opened and keeps the change handler,
// so a test can see whether the widget is still listening: an empty handler means it has let go.
struct FakeHeadlines : F2QuoteWidgetHeadlineList {
    explicit FakeHeadlines(std::size_t rows) : rows(rows) {}
    std::size_t numberOfRows(std::size_t) const override { return rows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, std::size_t) override {
        return platform::ui::TableViewCell::create();
    }
    void openRow(std::size_t row, const std::shared_ptr<platform::ui::ViewController>&) override { opened.push_back(row); }
    void setArticleChangeHandler(std::function<void()> h) override { handler = std::move(h); }
    std::size_t rows;
    std::vector<std::size_t> opened;
    std::function<void()> handler;
};

// Answers when the test says so; remembers which tickers were asked for.
struct FakeLoader : F2QuoteWidgetHeadlineLoader {
    explicit FakeLoader(std::string ticker) : ticker(std::move(ticker)) {}
    // Nothing is answered here. The callbacks are kept until the test calls one, so a load stays
    // under way for as long as the test wants, and a further load replaces the callbacks of the
    // one before.
    void loadHeadlineListForce(bool, Success s, Failure f) override {
        ++loads;
        success = std::move(s);
        failure = std::move(f);
    }
    std::string ticker;
    int loads = 0;
    Success success;
    Failure failure;
};

class QuoteWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker is set for the whole process and captures this fixture. It puts each loader in
        // loaders_ in the order made, so the number of loaders tells how often the widget replaced
        // its own and the last one belongs to the latest ticker.
        setQuoteWidgetHeadlineLoaderMaker([this](const std::shared_ptr<F2UserContext>&, const std::string& ticker) {
            loaders_.push_back(std::make_shared<FakeLoader>(ticker));
            return loaders_.back();
        });
    }
    void TearDown() override {
        // The maker points into the fixture, so it must go before the fixture does.
        setQuoteWidgetHeadlineLoaderMaker({});
        // Set by a single test, but cleared here so that it is also removed when that test stops
        // early at an ASSERT.
        F2SecurityApp::setIMOVWidgetMaker({});
    }

    // The widget with its content view added, as the home list does it.
    std::shared_ptr<F2QuoteWidgetView> addView(const std::shared_ptr<F2QuoteWidgetController>& widget) {
        // The frame is set before the widget gets the view, and layout is run at the end, so that
        // callers can read final frames at once. Handing over the view connects the widget, which
        // also starts its first headline load.
        auto view = std::dynamic_pointer_cast<F2QuoteWidgetView>(widget->createWidgetView());
        view->setFrame({0, 0, 768, F2QuoteWidgetController::kPreferredHeight});
        widget->setWidgetView(view);
        view->layoutIfNeeded();
        return view;
    }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::vector<std::shared_ptr<FakeLoader>> loaders_;
};

TEST_F(QuoteWidgetsTest, ThePickerListsTheLastViewedWidgetThenTheRecentSecurities) {
    // Set up would otherwise put the last viewed security in the empty recent list, and the picker
    // would start with two sections instead of one.
    context_->lastViewedSecurity()->setTicker("");
    auto app = std::make_shared<F2SecurityApp>(context_);
    app->setup();
    auto lists = app->appWidgets();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]->sectionCount(), 1u);
    EXPECT_EQ(lists[0]->nameForSection(0), "");
    ASSERT_EQ(lists[0]->widgetCountForSection(0), 1u);
    auto lastViewed = lists[0]->widgetForSection(0, 0);
    EXPECT_EQ(lastViewed->title(), "Last Viewed Security");
    EXPECT_TRUE(lastViewed->data()->isEqual(F2LastViewedSecurityWidget::lastViewedWidgetData()));

    for (const char* ticker : {"ABC US Equity", "DEF LN Equity", "GHI JP Equity"}) app->addSecurityToRecentModel(ticker, ticker);
    // Asked again after the additions, so the test does not depend on an earlier answer following
    // the recent list.
    lists = app->appWidgets();
    ASSERT_EQ(lists[0]->sectionCount(), 2u);
    const auto& recent = app->recentAutoCompleteModel();
    EXPECT_EQ(lists[0]->nameForSection(1), recent->titleForSection(0));
    ASSERT_EQ(lists[0]->widgetCountForSection(1), 3u);
    // The expected titles are read from the recent model, so the picker is held to that list's
    // order without this test fixing what the order is.
    for (unsigned i = 0; i < 3; ++i) {
        const auto keyword = recent->rowAtPath(0, i)->keyword();
        auto prototype = lists[0]->widgetForSection(1, i);
        EXPECT_EQ(prototype->title(), keyword);
        EXPECT_EQ(prototype->subtitle(), "");
        EXPECT_TRUE(prototype->data()->isEqual(F2QuoteWidgetController::widgetDataWithTickerString(keyword)));
    }
    // The home screen's security search remembers its choices in this very list.
    context_->appRegistry()->registerApp(app);
    // The search controller is given nothing but the context, so the app has to be in its registry
    // first. Pointer equality shows that both use one list, not two with equal content.
    EXPECT_EQ(F2HomeQuoteWidgetSearchController::initWithUserContext(context_)->recentModel(), recent);
}

TEST_F(QuoteWidgetsTest, WidgetDataMakeTheirControllersAndSavedCommandsMigrate) {
    auto app = std::make_shared<F2SecurityApp>(context_);
    // Making controllers works on an app whose setup() was not called.
    auto quote = app->createWidgetController(F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity"), context_);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2QuoteWidgetController>(quote));
    EXPECT_FALSE(std::dynamic_pointer_cast<F2LastViewedSecurityWidget>(quote));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2LastViewedSecurityWidget>(
        app->createWidgetController(F2LastViewedSecurityWidget::lastViewedWidgetData(), context_)));
    auto imov = F2WidgetData::dataWithApp("Security", "IMOV Widget", 1);
    // Without a maker in place, data for this widget yields no controller at all.
    EXPECT_FALSE(app->createWidgetController(imov, context_));
    // Any object will do here, since the check below is for identity: the app has to return
    // exactly what the maker gave it.
    auto made = std::static_pointer_cast<platform::Object>(
        F2QuoteWidgetController::create(F2QuoteWidgetController::widgetDataWithTickerString("ABC Index"), context_));
    F2SecurityApp::setIMOVWidgetMaker([made](const auto&, const auto&) { return made; });
    EXPECT_EQ(app->createWidgetController(imov, context_), made);
    EXPECT_FALSE(app->createWidgetController(F2WidgetData::dataWithApp("Security", "Other", 1), context_));

    auto parser = std::make_shared<F2QuoteWidgetMigrationCommandParser>(context_);
    auto migration = F2WidgetMigrationContext::contextWithUserTitle("Saved");
    // With a security, Q and DES both become that security's widget. Without one, Q becomes the
    // last viewed widget while DES becomes nothing, and N becomes nothing even with a security.
    const std::pair<const char*, std::shared_ptr<F2WidgetData>> cases[] = {
        {"ABC US Equity Q", F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity")},
        {"ABC US Equity DES", F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity")},
        {"Q", F2LastViewedSecurityWidget::lastViewedWidgetData()},
        {"DES", nullptr},
        {"ABC US Equity N", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        auto data = parser->widgetDataForCommand(F2Command::create(text), migration);
        // The static equal() is used because either side may be null: a declined command matches
        // an expected nullptr.
        EXPECT_TRUE(F2WidgetData::equal(data, expected)) << text << ": " << (data ? data->description() : "none");
    }
}

TEST_F(QuoteWidgetsTest, ATickerChangeReplacesModelAndLoaderAndFetchesTheSparklineOnce) {
    auto widget = F2QuoteWidgetController::create(F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity"), context_);
    EXPECT_EQ(widget->title(), "Security");
    EXPECT_EQ(widget->subtitle(), "ABC US Equity");
    EXPECT_EQ(widget->reuseIdentifier(), "F2QuoteWidgetController");
    EXPECT_EQ(widget->preferredHeight(), 210);
    ASSERT_TRUE(widget->securityModel());
    // Creation alone has already made the model, the headline loader and the first sparkline
    // fetch, before any view exists.
    ASSERT_EQ(loaders_.size(), 1u);
    EXPECT_EQ(loaders_[0]->ticker, "ABC US Equity");
    EXPECT_EQ(widget->sparklineFetchCount(), 1);
    // A fetch under way: another is not started.
    EXPECT_TRUE(widget->isFetching());
    widget->fetchChartData();
    EXPECT_EQ(widget->sparklineFetchCount(), 1);

    auto model = widget->securityModel();
    // Setting the ticker it already has must change nothing: same model object, no further loader.
    widget->setTickerString("ABC US Equity");
    EXPECT_EQ(widget->securityModel(), model);
    EXPECT_EQ(loaders_.size(), 1u);

    harness_.pump();  // the first fetch ends (there is no bar cache here)
    EXPECT_FALSE(widget->isFetching());
    // The first fetch has ended by now, so the new ticker's fetch can start and the count goes to
    // 2.
    widget->setTickerString("DEF LN Equity");
    EXPECT_NE(widget->securityModel(), model);
    EXPECT_EQ(widget->securityModel()->securityTickerString(), "DEF LN Equity");
    ASSERT_EQ(loaders_.size(), 2u);
    EXPECT_EQ(widget->headlineListLoader(), loaders_[1]);
    EXPECT_EQ(widget->sparklineFetchCount(), 2);
    // Not connected: no refresh yet; adding the view refreshes (headlines asked once).
    EXPECT_EQ(loaders_[1]->loads, 0);
    addView(widget);
    EXPECT_EQ(loaders_[1]->loads, 1);
    harness_.pump();
}

TEST_F(QuoteWidgetsTest, AWidgetWithoutATickerShowsAnEmptyPriceLineAndAsksForNothing) {
    // The data has the quote widget's name but no ticker, so no model is made.
    auto widget = F2QuoteWidgetController::create(F2WidgetData::dataWithApp("Security", "Quote", 1), context_);
    EXPECT_FALSE(widget->securityModel());
    EXPECT_EQ(widget->subtitle(), "");
    ASSERT_TRUE(widget->priceLineController());
    EXPECT_FALSE(widget->priceLineController()->detailViewController());
    auto view = addView(widget);
    // Even a forced refresh must start neither a sparkline fetch nor a loader.
    widget->refreshWidget(true);
    EXPECT_EQ(widget->sparklineFetchCount(), 0);
    EXPECT_TRUE(loaders_.empty());
    // The price line is still made and placed in the view; its labels are simply blank.
    EXPECT_EQ(view->priceLine(), widget->priceLineController()->view());
    EXPECT_EQ(widget->priceLineController()->lastPrice()->text(), "");
}

TEST_F(QuoteWidgetsTest, TheHeadlineHalfShowsAtMostTwoRowsThatFillTheTable) {
    auto widget = F2QuoteWidgetController::create(F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity"), context_);
    auto view = addView(widget);
    auto& table = *view->newsHeadlinesTableView();
    // The table overlaps the separator and the chart panel by a point.
    const double p = view->priceLine()->frame().size.height;
    const double w = view->bounds().size.width, h = view->bounds().size.height, half = w / 2;
    // With w at 768, half is 384: the table starts at x 384 and is 385 wide. It begins at p - 1
    // and ends at h + 1, one point beyond the view's bottom.
    EXPECT_EQ(table.frame(), (platform::ui::Rect{half, p - 1, half + 1, h - p + 2}));
    // The chart is inset by 10 points on each side of its half, so it is 768 - 384 - 20 = 364
    // points wide.
    EXPECT_EQ(view->chartView()->frame(), (platform::ui::Rect{10, p + 10, w - half - 20, h - p - 20}));
    ASSERT_EQ(loaders_.size(), 1u);
    // Adding the view started a load that has not been answered, which is why the next refresh
    // must not start another.
    ASSERT_TRUE(loaders_[0]->success);
    widget->refreshHeadlines(false);  // one load at a time
    EXPECT_EQ(loaders_[0]->loads, 1);

    // A table 162.5 points high: two rows of 81.25 points become whole device pixels (81.5 at
    // scale 2).
    ASSERT_EQ(platform::ui::Screen::main().scale(), 2);
    view->setFrame({0, 0, 768, F2QuoteWidgetController::kPreferredHeight + 0.5});
    view->layoutIfNeeded();
    ASSERT_EQ(table.bounds().size.height, 162.5);
    // Two rows of 81.5 make 163 and cover the 162.5 points, whereas rounding down to 81 would
    // leave half a point bare. A single row takes all 162.5, already a whole 325 pixels. For an
    // empty list there is no row to measure.
    const struct {
        std::size_t rows, shown;
        double height;
    } cases[] = {{5, 2, 81.5}, {1, 1, 162.5}, {0, 0, 0}};
    for (const auto& c : cases) {
        auto list = std::make_shared<FakeHeadlines>(c.rows);
        // Sets the list directly, past the loader, whose load stays unanswered during this loop.
        widget->updateHeadlineListModel(list);
        table.layoutIfNeeded();
        EXPECT_EQ(table.numberOfRows(0), c.shown) << c.rows;
        if (c.shown > 0) {
            EXPECT_EQ(table.rectForRow(platform::ui::IndexPath::forRow(0, 0)).size.height, c.height) << c.rows;
        }
    }
    auto list = std::make_shared<FakeHeadlines>(3);
    // Answering through the loader ends the load under way and gives the widget its list.
    loaders_[0]->success(list);
    EXPECT_EQ(widget->newsModel(), list);
    ASSERT_TRUE(list->handler);
    // The view goes on screen only now, because the tap needs it there.
    harness_.show(view);
    table.layoutIfNeeded();
    // The second row is tapped, as a wrongly passed index could go unnoticed with row 0.
    const auto row = table.rectForRow(platform::ui::IndexPath::forRow(1, 0));
    harness_.tapAt(view->newsHeadlinesTableView(), {row.origin.x + row.size.width / 2, row.origin.y + row.size.height / 2});
    EXPECT_EQ(list->opened, std::vector<std::size_t>{1});

    // A failed load empties the half; the next refresh asks again.
    widget->refreshHeadlines(true);
    ASSERT_EQ(loaders_[0]->loads, 2);
    loaders_[0]->failure("down");
    EXPECT_FALSE(widget->newsModel());
    // The widget has also let go of the old list, so a later article change there cannot reach it.
    EXPECT_FALSE(list->handler);
    EXPECT_EQ(widget->numberOfRows(table, 0), 0u);
    // Not forced, and still it loads, since the failure ended the previous load.
    widget->refreshHeadlines(false);
    EXPECT_EQ(loaders_[0]->loads, 3);
    widget->widgetViewWillRemove();
    EXPECT_FALSE(view->priceLine());
    harness_.pump();
}

TEST_F(QuoteWidgetsTest, TappingThePriceLineOrTheSparklineOpensTheQuoteAndCountsTheWidget) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("userKey", platform::Value("alice"));
    defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
    auto metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    // This test's own context carries the metrics. The app and the widget must be made with it, or
    // the taps would not be counted where the test looks.
    auto context = F2UserContext::create({.metrics = metrics});
    auto app = std::make_shared<F2SecurityApp>(context);
    app->setup();
    auto stack = app->appStack();
    auto widget = F2QuoteWidgetController::create(F2QuoteWidgetController::widgetDataWithTickerString("ABC US Equity"), context);
    // Counts the widget-selected events stored so far. Events are recorded on a queue, so it is
    // drained first. One group can hold several events of the same name, hence the sum over times
    // rather than the number of groups.
    const auto selected = [&] {
        metrics->waitForQueue();
        std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
        metrics->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
        std::size_t n = 0;
        for (const auto& group : groups) {
            if (group->metricName == kF2MetricsEventWidgetSelected) n += group->times.size();
        }
        return n;
    };
    // The widget's two halves are tapped in turn. The chart view is cast so that both functions
    // return the same view type.
    const struct {
        const char* what;
        std::function<std::shared_ptr<platform::ui::View>(F2QuoteWidgetView&)> part;
    } cases[] = {
        {"price line", [](F2QuoteWidgetView& v) { return v.priceLine(); }},
        {"sparkline", [](F2QuoteWidgetView& v) { return std::static_pointer_cast<platform::ui::View>(v.chartView()); }},
    };
    // Runs on across the cases, because the stored events are not cleared between them: 1 after
    // the first tap, 2 after the second.
    std::size_t taps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The widget on a screen of the app's stack, its content added as the home list adds it.
        stack->setViewControllers({widget}, 1, false);
        harness_.show(stack);
        auto view = addView(widget);
        harness_.pump();
        harness_.tap(c.part(*view));
        harness_.advance(1);  // the landing is animated on the pad
        // The pad lands on the quote screen alone, in place of the widget's screen.
        const auto screens = stack->viewControllersForContext(1);
        ASSERT_EQ(screens.size(), 1u);
        auto quote = std::dynamic_pointer_cast<F2QuoteViewController>(screens.back());
        ASSERT_TRUE(quote);
        EXPECT_EQ(quote->model()->securityTickerString(), "ABC US Equity");
        EXPECT_EQ(selected(), ++taps);  // every tap counts
        // Disconnects the widget from this round's view before the next round adds a new one.
        widget->setWidgetView(nullptr);
    }
}

TEST_F(QuoteWidgetsTest, TheLastViewedWidgetFollowsTheLastViewedSecurity) {
    auto fresh = F2UserContext::create({});
    auto widget = F2LastViewedSecurityWidget::create(F2LastViewedSecurityWidget::lastViewedWidgetData(), fresh);
    // A new user context already has a last viewed ticker, which the widget takes up when it is
    // made.
    EXPECT_EQ(widget->tickerString(), fresh->lastViewedSecurity()->ticker());
    EXPECT_FALSE(widget->tickerString().empty());
    EXPECT_EQ(widget->title(), "Securities");
    EXPECT_EQ(widget->subtitle(), "Last Viewed Security");
    EXPECT_EQ(widget->info(), widget->tickerString());
    EXPECT_EQ(widget->reuseIdentifier(), "F2LastViewedSecurityWidget");
    auto prototype = F2LastViewedSecurityWidget::widgetPrototypeFromData(widget->widgetData());
    EXPECT_EQ(prototype->title(), "Last Viewed Security");
    // There is no subtitle value at all here, unlike the picker's prototypes for recent
    // securities, whose subtitle is an empty string.
    EXPECT_FALSE(prototype->subtitle());

    // Lets the first sparkline fetch end before the ticker changes.
    harness_.pump();
    fresh->lastViewedSecurity()->setTicker("GHI JP Equity");
    // Checked without pumping: the widget follows the change within the setTicker call.
    EXPECT_EQ(widget->tickerString(), "GHI JP Equity");
    EXPECT_EQ(widget->info(), "GHI JP Equity");
    EXPECT_EQ(widget->securityModel()->securityTickerString(), "GHI JP Equity");
    EXPECT_EQ(loaders_.back()->ticker, "GHI JP Equity");
    harness_.pump();
}

}  // namespace
