/*
 * Drives the chart screens (the base screen, the phone's, the pad's and the summary strip) through
 * fetches of chart bars and checks what is displayed, requested and stored.
 * ChartViewControllerTest joins a test gateway's chart service, a bar cache, a settings store and
 * a recording dialog to a screen under a harness; the other fixtures derive from it and add a
 * screen of their own. A test picks how the service answers (at once, held, silent or empty)
 * before it starts a fetch, by call or by tap, since the answer depends on the mode. It then moves
 * the virtual clock with pass() and waits on the screen's state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/fetch/F2ChartFetchOperation.h"
#include "src/chart/plots/Line.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Switch.h"
#include "src/chart/ui/ChartToolbarView.h"
#include "src/chart/ui/F2ChartRangeViewController.h"
#include "src/chart/ui/F2ChartSettingFactory.h"
#include "src/chart/ui/F2ChartViewController.h"
#include "src/chart/ui/F2ChartViewControllerPad.h"
#include "src/chart/ui/F2ChartViewControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/chart/ui/F2ChartViewControllerSummary.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/Interfaces/F2MessageDialogProvider.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"
#include "testing/gateway/ChartDataServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::ChartDataServices;
using transport_test::waitFor;

// The application's message dialog, remembering what it was asked to show.
class RecordingDialog : public F2MessageDialogProvider {
public:
    void displayMessage(const std::string& message, int durationKind) override {
        // Both overloads are overridden, as overriding one alone would hide the other by name, and
        // both record the same form: "Showing Cached Data" with kind 0 becomes "Showing Cached
        // Data/0". The base class is still called, so the notice is really put up and NoticeIn can
        // find its panel.
        shown.push_back(message + "/" + std::to_string(durationKind));
        F2MessageDialogProvider::displayMessage(message, durationKind);
    }
    void displayMessage(const std::string& message, int durationKind,
                        const std::shared_ptr<platform::ui::View>& view) override {
        // The target view is not recorded; where a notice landed is checked by looking for its
        // panel in that view.
        shown.push_back(message + "/" + std::to_string(durationKind));
        F2MessageDialogProvider::displayMessage(message, durationKind, view);
    }
    std::vector<std::string> shown;
};

// The notice panel with that message among the view's subviews.
std::shared_ptr<F2MessageDialogView> NoticeIn(const platform::ui::View& view, const std::string& message) {
    // Looks at direct subviews only, not deeper ones, so finding the panel also proves that the
    // notice was added to this very view. Gives null when there is none.
    for (const auto& subview : view.subviews()) {
        auto panel = std::dynamic_pointer_cast<F2MessageDialogView>(subview);
        if (panel && panel->message() == message) return panel;
    }
    return nullptr;
}

// Hands out colours 1, 2, 3... in the order securities are first asked for.
class OrderColors : public F2ChartComparisonColors {
public:
    std::uint32_t intColorForSecurity(const std::string& security) override {
        // The place in the list is the colour, with full alpha on top: asking for ZED, CMP and
        // then ZED again gives 0xFF000001, 0xFF000002 and 0xFF000001. A repeated security is not
        // added twice, so the list also shows the order of first requests.
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (asked[i] == security) return 0xFF000000u + static_cast<std::uint32_t>(i + 1);
        asked.push_back(security);
        return 0xFF000000u + static_cast<std::uint32_t>(asked.size());
    }
    std::vector<std::string> asked;
};

// Base fixture: a logged-in gateway connection, the bar cache and the settings store behind one
// base chart screen that is already shown. Showing that screen sends no request by itself, so
// tests can count requests from zero, and derived fixtures can put their own screen up next to it.
class ChartViewControllerTest : public transport_test::GatewayScenario {
protected:
    // SetUp calls this before it builds the harness, so a derived fixture picks the device by
    // overriding it and needs no SetUp of its own for that.
    virtual testing_support::ScreenHarness::Options harnessOptions() const { return testing_support::ScreenHarness::Options::phone(); }
    void SetUp() override {
        // The harness is built before the gateway scenario and dropped after it, so the connection
        // and the screens live wholly within its lifetime. Its clock starts at the real current
        // time and from then on moves when a test moves it.
        auto options = harnessOptions();
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        GatewayScenario::SetUp();
        services_ = ChartDataServices::install(*gateway_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may take the
        // login, the cache and the store for granted.
        ASSERT_TRUE(login());
        holder_ = KXATarvoTickManager::create(4242, transport_);
        ASSERT_TRUE(holder_->manager());
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
        dialog_ = std::make_shared<RecordingDialog>();
        model_ = QuoteSecurityModel::create("ABC US Equity", {});
        // The factory is shared by all chart view controllers and captures this fixture, so
        // TearDown has to clear it. Each call replaces colors_, which therefore holds the colours
        // handed out last.
        F2ChartViewController::setComparisonColorsFactory([this](int, int) {
            colors_ = std::make_shared<OrderColors>();
            return colors_;
        });
        screen_ = F2ChartViewController::initWithModel(model_, nullptr,
                                                        {holder_->manager(), store_, dialog_});
        harness_->show(screen_);
    }
    void TearDown() override {
        // Cleared first, because the lambda set in SetUp points at this fixture and must not be
        // called once the fixture is gone.
        F2ChartViewController::setComparisonColorsFactory({});
        screen_.reset();
        model_.reset();
        store_.reset();
        holder_.reset();
        GatewayScenario::TearDown();
        // Comes after the store is released. The tests use the same key store number and the same
        // security, so a range or study left behind would become the next test's starting
        // settings.
        F2KeyValueStore::wipeData();
        harness_.reset();
    }

    // Steps one second at a time, so that timers fall due in order and the connection is kept
    // alive on the way. A failed tick ends this helper only; the calling test goes on with the
    // clock short of its target.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ASSERT_TRUE(liveTick());
            platform::RunLoop::main().runFor(0);
        }
    }
    // The end of isFetching() is not the end of the operation: it also turns false when cached
    // bars are in or the watchdog fires, while the server is still being asked. Tests that need
    // the final bars wait on dataSource() as well.
    bool idle() {
        return waitFor([&] { return !screen_->isFetching(); });
    }
    double chartAlpha() { return screen_->chartView()->alpha(); }
    bool loadingShown() { return !screen_->loadingLabel()->isHidden(); }
    bool noDataShown() { return !screen_->noDataLabel()->isHidden(); }
    // A forced fetch that ends on cached bars (a silent server): full opacity at the operation's
    // time-out, and a second later "Showing Cached Data" over the chart for the short time.
    void expectCachedEndAnnouncedOverTheChart(const std::string& picture) {
        // Needs a screen with no fetch under way, since the range would be dropped otherwise, and
        // a dialog that has recorded nothing yet. This first fetch fills the cache that the silent
        // fetch below falls back on.
        screen_->fetchRange(F2ChartRangeOneMonth, true);
        ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
        // One second beyond the fresh period makes the cached bars stale; fresh ones would need no
        // request, and then there would be no time-out to observe.
        pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);
        services_->setSilent(true);
        screen_->fetch(true);
        // The cached bars end isFetching() while the operation still waits on the silent server,
        // which is why the loading label and the 0.4 opacity are expected right after it.
        ASSERT_TRUE(waitFor([&] { return !screen_->isFetching(); }));
        EXPECT_TRUE(loadingShown());
        EXPECT_NEAR(chartAlpha(), 0.4, 1e-6);
        pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
        ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceCached; }));
        EXPECT_FALSE(loadingShown());
        EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
        // The chart is back to full opacity a second before the notice, so at this moment the
        // dialog must still be empty. A notice put up together with the end of the fetch would
        // fail here.
        EXPECT_TRUE(dialog_->shown.empty());
        pass(1);
        ASSERT_TRUE(waitFor([&] { return !dialog_->shown.empty(); }));
        // Compares the whole list, so a second notice for the same fetch would fail too.
        EXPECT_EQ(dialog_->shown, std::vector<std::string>{"Showing Cached Data/0"});
        auto notice = NoticeIn(*screen_->chartView(), "Showing Cached Data");
        ASSERT_TRUE(notice);
        const auto chart = screen_->chartView()->bounds();
        EXPECT_NEAR(notice->center().x, chart.midX(), 1);
        EXPECT_NEAR(notice->center().y, chart.midY(), 1);
        harness_->savePng(picture);
    }
    void setComparisons(const std::vector<std::string>& tickers) {
        // Builds the kind of row the autocomplete list gives, one for each ticker. The order of
        // the tickers is kept, and the comparison colours depend on it.
        std::vector<std::shared_ptr<F2AutoCompleteRow>> rows;
        for (const auto& t : tickers) {
            rows.push_back(F2AutoCompleteRow::createFromValue(
                platform::Value::dictionary({{"sectionHeading", "Securities"}, {"keyword", t}})));
        }
        screen_->chartSettings()->setComparisons(rows);
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<ChartDataServices> services_;
    std::shared_ptr<KXATarvoTickManager> holder_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
    std::shared_ptr<RecordingDialog> dialog_;
    std::shared_ptr<QuoteSecurityModel> model_;
    // Null until a screen first asks the factory for its colours, so tests assert it before
    // reading the list.
    std::shared_ptr<OrderColors> colors_;
    std::shared_ptr<F2ChartViewController> screen_;
};

TEST_F(ChartViewControllerTest, ForcedFetchShowsLoadingAndDropsRangesTappedMeanwhile) {
    // Holding the answer back freezes the screen in the middle of a fetch, so the loading display
    // and the dropped range can be checked without a race.
    services_->setHolding(true);
    screen_->fetchRange(F2ChartRangeOneMonth, true);
    EXPECT_TRUE(screen_->isFetching());
    EXPECT_TRUE(screen_->isForced());
    EXPECT_TRUE(screen_->loadingIndicator()->isAnimating());
    EXPECT_TRUE(loadingShown());
    EXPECT_NEAR(chartAlpha(), 0.4, 1e-6);

    // A range chosen while the fetch is under way changes nothing.
    screen_->fetchRange(F2ChartRangeFiveYears, true);
    EXPECT_EQ(screen_->chartSettings()->range, F2ChartRangeOneMonth);

    // The request leaves asynchronously. Releasing before it has reached the service would find
    // nothing to release, and the answer would then stay held.
    ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 1; }));
    services_->releaseHeld();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(noDataShown());
    EXPECT_FALSE(screen_->loadingIndicator()->isAnimating());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    ASSERT_TRUE(screen_->controller()->multiChart());
    EXPECT_EQ(screen_->controller()->range(), F2ChartRangeOneMonth);
    // One request in all proves that the five-year range was really dropped and not queued for
    // later.
    EXPECT_EQ(services_->requests().size(), 1u);
    EXPECT_TRUE(dialog_->shown.empty());

    // The range was stored for the sector.
    auto stored = F2ChartSettings::create("ABC US Equity");
    stored->loadFromKeyValueStore(*store_);
    EXPECT_EQ(stored->range, F2ChartRangeOneMonth);
    EXPECT_TRUE(std::filesystem::exists(harness_->savePng("chart-screen-base")));
}

TEST_F(ChartViewControllerTest, TheShownRangeWritesItsDaysInTheOrderOfTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* pattern;
    };
    for (const Case& c : {Case{"en_US", "MM/dd/yy"}, Case{"de_DE", "dd.MM.yy"}}) {
        SCOPED_TRACE(c.locale);
        platform::text::Locale::setCurrent(platform::text::Locale(c.locale));
        auto screen = F2ChartViewController::initWithModel(model_, nullptr, {holder_->manager(), store_, dialog_});
        // The override is lifted before the screen is shown or fetches, yet the label is expected
        // in that locale's order, so the screen has to settle its date format while it is created.
        // For 13 March 2024 the two cases give 03/13/24 and 13.03.24.
        platform::text::Locale::setCurrent(std::nullopt);
        harness_->show(screen);
        screen->fetchRange(F2ChartRangeOneMonth, true);
        ASSERT_TRUE(waitFor([&] { return screen->dataSource() == F2ChartDataSourceComplete; }));
        harness_->savePng(std::string("chart-range-") + c.locale);  // the label follows the chart's drawing
        const auto& chart = *screen->controller();
        // The visible times are optional and are filled by drawing, so they are checked before
        // they are dereferenced below.
        ASSERT_TRUE(chart.visibleOpenTime && chart.visibleCloseTime);
        auto day = platform::text::DateFormatter::create();
        day->setDateFormat(c.pattern);
        EXPECT_EQ(screen->rangeLabel()->text(),
                  day->string(*chart.visibleOpenTime) + " - " + day->string(*chart.visibleCloseTime));
    }
}

TEST_F(ChartViewControllerTest, UnforcedFetchesNeverShowLoadingAndNoBarsShowNoData) {
    // The service answers that it has no bars, which is not the same as silence: the operation
    // then waits the shorter grace period for a late update instead of its full time-out.
    services_->setEmptySecurity("ABC US Equity");
    screen_->fetchRange(F2ChartRangeThreeMonths, false);
    EXPECT_FALSE(screen_->loadingIndicator()->isAnimating());
    EXPECT_FALSE(loadingShown());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 1; }));
    // The empty answer has to reach the main thread before the clock moves. The grace period
    // starts with that answer, so seconds passed earlier would not count towards it.
    ASSERT_TRUE(gateway_->isQuiet());
    platform::RunLoop::main().runFor(0.2);
    pass(static_cast<int>(F2ChartFetchOperation::kNoDataGraceSeconds));
    ASSERT_TRUE(waitFor([&] { return noDataShown(); }));
    EXPECT_EQ(screen_->noDataLabel()->text(), "No Data Available");
    EXPECT_TRUE(screen_->chartView()->isHidden());
    EXPECT_EQ(screen_->dataSource(), F2ChartDataSourceNone);
    EXPECT_FALSE(loadingShown());
}

TEST_F(ChartViewControllerTest, CachedBarsKeepLoadingUntilTheServersAndACachedEndIsAnnounced) {
    screen_->fetchRange(F2ChartRangeOneMonth, true);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    // Stale bars, while the server is asked: a forced fetch draws them at 0.4 under "Loading...",
    // an unforced one (the screen's own refresh) in full and quietly; both in full at the end.
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);
        services_->setHolding(true);
        // Each drawing of new bars builds a new multi-chart, so a changed pointer is the sign that
        // the cached bars have been drawn while the server's answer is still held.
        const auto first = screen_->controller()->multiChart();
        screen_->fetch(forced);
        ASSERT_TRUE(waitFor([&] { return screen_->controller()->multiChart() != first; }));
        EXPECT_EQ(loadingShown(), forced);
        EXPECT_NEAR(chartAlpha(), forced ? 0.4 : 1.0, 1e-6);
        ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 1; }));
        // Holding is switched off before the release, so that requests made after this round are
        // answered directly again.
        services_->setHolding(false);
        services_->releaseHeld();
        ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete && !loadingShown(); }));
        EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    }
    // A cached end is announced one second after the fetch, so two quiet seconds are enough to
    // show that fetches ending on the server's bars announce nothing.
    pass(2);
    platform::RunLoop::main().runFor(0.1);
    EXPECT_TRUE(dialog_->shown.empty());

    expectCachedEndAnnouncedOverTheChart("chart-screen-cached-phone");
}

TEST_F(ChartViewControllerTest, WatchdogTakesNewFetchesAndASupersededFetchActsNoMore) {
    // ZED comes before CMP on purpose: alphabetical order would give the colours the other way
    // round, and the check at the end would tell the two apart.
    setComparisons({"ZED US", "CMP US"});
    services_->setSilent(true);
    screen_->fetchRange(F2ChartRangeThreeMonths, true);
    // The watchdog is shorter than the operation's own time-out. It only lets new fetches in
    // again, and does not cancel the operation or end its loading display.
    pass(static_cast<int>(F2ChartViewController::kWatchdogSeconds));
    ASSERT_TRUE(waitFor([&] { return !screen_->isFetching(); }));
    EXPECT_EQ(countLines("CHARTS: View controller's fetchRange timed out!"), 1u);
    // The operation is still asking: the loading display stays.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(screen_->loadingIndicator()->isAnimating());
    EXPECT_NEAR(chartAlpha(), 0.4, 1e-6);

    // A new fetch succeeds; the first one's time-out must not put "No Data Available" over it.
    services_->setSilent(false);
    screen_->fetch(true);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(screen_->loadingIndicator()->isAnimating());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    // The first fetch began at least kWatchdogSeconds before this point, so a full time-out from
    // here carries the clock past the moment when it would have given up.
    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
    platform::RunLoop::main().runFor(0.1);
    EXPECT_EQ(screen_->dataSource(), F2ChartDataSourceComplete);
    EXPECT_FALSE(noDataShown());
    EXPECT_FALSE(screen_->chartView()->isHidden());

    // The comparisons are drawn in list order's colours.
    ASSERT_TRUE(colors_);
    // Equality with exactly two names also shows that the main security takes no comparison
    // colour. The plots below must then carry 1 for ZED and 2 for CMP.
    EXPECT_EQ(colors_->asked, (std::vector<std::string>{"ZED US", "CMP US"}));
    auto price = screen_->controller()->multiChart()->GetChart("PRICE");
    ASSERT_TRUE(price);
    auto zed = std::dynamic_pointer_cast<Kestrolan::Mobile::UI::Line>(price->GetPlot("ZED US"));
    auto cmp = std::dynamic_pointer_cast<Kestrolan::Mobile::UI::Line>(price->GetPlot("CMP US"));
    ASSERT_TRUE(zed && cmp);
    EXPECT_EQ(static_cast<std::uint32_t>(zed->GetColour()), 0xFF000001u);
    EXPECT_EQ(static_cast<std::uint32_t>(cmp->GetColour()), 0xFF000002u);
}

TEST_F(ChartViewControllerTest, QuotePrecisionChangesFetchOnceUnforced) {
    screen_->fetchRange(F2ChartRangeSixMonths, false);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    auto chart = screen_->controller()->multiChart();

    struct Case {
        const char* minDp;
        const char* maxDp;
        bool fetches;
    };
    // The cases run in order on one model, each starting from what the last one left. 2/2 starts
    // no fetch; an empty minimum is ignored together with its new maximum 4, so 2/4 is still a
    // change and fetches; 2/4 again does not; 3/4 changes the minimum alone and fetches.
    const Case cases[] = {{"2", "2", false}, {"", "4", false}, {"2", "4", true}, {"2", "4", false}, {"3", "4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minDp) + "/" + c.maxDp);
        // The quote's out-of-session reply brings the decimal places; the model tells its observers.
        QuoteResponse reply(nullptr);
        reply.PR948 = c.minDp;
        reply.PR949 = c.maxDp;
        model_->applyQuoteResponse(reply);
        // Read straight after the reply, without serving the run loop: the model tells its
        // observers synchronously, and the screen starts its fetch within that call.
        EXPECT_EQ(screen_->isFetching(), c.fetches);
        if (c.fetches) {
            EXPECT_FALSE(screen_->isForced());
            EXPECT_FALSE(loadingShown());
            ASSERT_TRUE(idle());
            // Rebuilt with the quote's precision.
            EXPECT_TRUE(waitFor([&] { return screen_->controller()->multiChart() != chart; }));
            // Becomes the reference for the next case, so each fetching case has to bring a chart
            // of its own.
            chart = screen_->controller()->multiChart();
        }
    }
    EXPECT_EQ(screen_->chartSettings()->displayMinDP, 3);
    EXPECT_EQ(screen_->chartSettings()->displayMaxDP, 4);
}

TEST_F(ChartViewControllerTest, OneDaysBarsShowThatDateAloneAndNoCacheIgnoresFetches) {
    screen_->fetchRange(F2ChartRangeOneDay, true);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    harness_->savePng("chart-screen-one-day");  // the label follows the chart's drawing
    const auto& controller = *screen_->controller();
    ASSERT_TRUE(controller.visibleOpenTime && controller.visibleCloseTime);
    auto day = platform::text::DateFormatter::create();
    // The template names the fields only; the locale decides their order and separators, as in
    // 03/13/24 or 13.03.24.
    day->setDateFormat(platform::text::DateFormatter::dateFormatFromTemplate("ddMMyy", platform::text::Locale::current()));
    // Open and close times differ, but as dates they are equal, and in that case the label drops
    // the " - " and the second date.
    ASSERT_EQ(day->string(*controller.visibleOpenTime), day->string(*controller.visibleCloseTime));
    EXPECT_EQ(screen_->rangeLabel()->text(), day->string(*controller.visibleOpenTime));

    // Without a chart-bar cache a request changes nothing: neither the range nor the display.
    auto uncached = F2ChartViewController::initWithModel(model_, nullptr, {nullptr, store_, dialog_});
    harness_->show(uncached);
    const int range = uncached->chartSettings()->range;
    uncached->fetchRange(F2ChartRangeFiveYears, true);
    EXPECT_FALSE(uncached->isFetching());
    EXPECT_EQ(uncached->chartSettings()->range, range);
    EXPECT_FALSE(uncached->loadingIndicator()->isAnimating());
    EXPECT_TRUE(uncached->loadingLabel()->isHidden());
    // The single request is the first screen's one-day fetch; the screen without a cache has added
    // none.
    EXPECT_EQ(services_->requests().size(), 1u);
}

// The same base screen as a pad shows it.
class PadChartViewControllerTest : public ChartViewControllerTest {
protected:
    testing_support::ScreenHarness::Options harnessOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(PadChartViewControllerTest, ACachedEndIsAnnouncedOverTheChart) {
    expectCachedEndAnnouncedOverTheChart("chart-screen-cached-pad");
}

// The phone's full chart and the pad's panel on real bars, driven by taps.
std::shared_ptr<F2TableRow> RowTitled(const F2Table& table, const std::string& text) {
    for (const auto& section : table)
        for (const auto& row : *section)
            if (row->cell() && row->cell()->textLabel() && row->cell()->textLabel()->text() == text) return row;
    // Reached when no title matches. Rows without a cell, or whose cell has no text label, are
    // passed over, and among equal titles the first one wins.
    return nullptr;
}

// Menus are presented inside a navigation controller, so the table is its top screen. A null or
// differently built controller gives null through the casts, which lets callers pass
// presentedViewController() unchecked and assert the result.
std::shared_ptr<F2TableViewController> TopTable(const std::shared_ptr<platform::ui::ViewController>& shown) {
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
    return navigation ? std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController()) : nullptr;
}

std::shared_ptr<platform::ui::View> ViewOf(const std::shared_ptr<platform::ui::Button>& b) { return b; }

// Adds the phone's full chart, created but not shown, so that each test decides when its first
// appearance, and with it the first fetch, takes place. The theme is global: it is set before the
// screen is created and taken away after the screen is released.
class PhoneChartOnDataTest : public ChartViewControllerTest {
protected:
    void SetUp() override {
        ChartViewControllerTest::SetUp();
        KXTheme::setTheme(F2Theme::create());
        phone_ = F2ChartViewControllerPhone::initWithModel(model_, F2UserContext::create({}), {holder_->manager(), store_, dialog_});
    }
    void TearDown() override {
        phone_.reset();
        KXTheme::setTheme(nullptr);
        ChartViewControllerTest::TearDown();
    }
    bool phoneLoadingShown() const { return !phone_->loadingLabel()->isHidden(); }
    // Reads the store into fresh settings, so it shows what was written and not what the screen
    // holds in memory. The two can differ, as they do for a custom range.
    F2ChartSettings stored() {
        auto s = F2ChartSettings::create("ABC US Equity");
        s->loadFromKeyValueStore(*store_);
        return *s;
    }
    std::shared_ptr<F2ChartViewControllerPhone> phone_;
};

TEST_F(PhoneChartOnDataTest, TheFirstAppearanceFetchesUnforcedAndAppliedSettingsRebuildTheChart) {
    // The refresh of the first appearance fetches without force: no loading display, and the
    // forced fetch that follows is dropped.
    harness_->show(phone_);
    EXPECT_TRUE(phone_->isFetching());
    EXPECT_FALSE(phone_->isForced());
    EXPECT_FALSE(phoneLoadingShown());
    ASSERT_TRUE(waitFor([&] { return phone_->dataSource() == F2ChartDataSourceComplete; }));
    // The unforced fetch was already under way when the forced one came, so a single request is
    // what is left of the two.
    EXPECT_EQ(services_->requests().size(), 1u);
    ASSERT_TRUE(phone_->controller()->multiChart());
    ASSERT_TRUE(phone_->controller()->multiChart()->GetChart("VOLUME"));

    // Options, the volume switch, Apply: stored, fetched again, drawn without the volume pane.
    harness_->tap(ViewOf(phone_->chartToolbar()->btnOptions));
    harness_->advance(1);
    auto options = TopTable(phone_->presentedViewController());
    ASSERT_TRUE(options);
    auto volume = std::dynamic_pointer_cast<F2TableViewCellSwitch>(RowTitled(*options->dataTable(), "Display Volume Chart")->cell());
    ASSERT_TRUE(volume);
    harness_->tap(volume->onOffSwitch());
    harness_->tap("Apply");
    EXPECT_TRUE(phone_->isForced());
    // The old chart still has its volume pane until the new bars are drawn, so the wait is for the
    // pane to go and not just for the fetch to end.
    ASSERT_TRUE(waitFor([&] { return !phone_->isFetching() && phone_->controller()->multiChart() &&
                                     !phone_->controller()->multiChart()->GetChart("VOLUME"); }));
    EXPECT_FALSE(stored().showVolume);
    harness_->advance(1);
    EXPECT_FALSE(phone_->presentedViewController());
    EXPECT_FALSE(phone_->chartToolbar()->isShown());
    harness_->savePng("chart-phone-applied");
}

TEST_F(PhoneChartOnDataTest, ACustomRangeIsAppliedAndARangeDroppedMeanwhileStillToggles) {
    harness_->show(phone_);
    ASSERT_TRUE(waitFor([&] { return phone_->dataSource() == F2ChartDataSourceComplete; }));
    auto& toolbar = *phone_->chartToolbar();

    // A range chosen while a fetch is under way is dropped; the buttons show the stored range.
    services_->setHolding(true);
    harness_->tap(ViewOf(toolbar.btnMonth1));
    ASSERT_TRUE(phone_->isFetching());
    // Brings the toolbar back without an animation, so that the next button can be tapped at once.
    toolbar.showAnimated(false);
    harness_->tap(ViewOf(toolbar.btnYear5));
    // The five-year tap reached the toolbar, but the screen dropped it. The selection has to
    // follow the range in the settings, otherwise the button would claim a range that was never
    // fetched.
    EXPECT_EQ(phone_->chartSettings()->range, F2ChartRangeOneMonth);
    EXPECT_TRUE(toolbar.btnMonth1->isSelected());
    EXPECT_FALSE(toolbar.btnYear5->isSelected());
    ASSERT_TRUE(waitFor([&] { return services_->heldCount() == 1; }));
    services_->setHolding(false);
    services_->releaseHeld();
    ASSERT_TRUE(waitFor([&] { return !phone_->isFetching(); }));

    // The calendar button opens the picker; Apply makes the range custom, stores and fetches it.
    toolbar.showAnimated(false);
    harness_->tap(ViewOf(toolbar.btnCustom));
    harness_->advance(1);
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(phone_->presentedViewController());
    ASSERT_TRUE(navigation);
    auto picker = std::dynamic_pointer_cast<F2ChartRangeViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    harness_->savePng("chart-phone-custom-range");
    // Taken before Apply, so that the wait below can tell the custom range's chart from the
    // one-month chart already there.
    const auto chart = phone_->controller()->multiChart();
    harness_->tap("Apply");
    EXPECT_EQ(phone_->chartSettings()->range, F2ChartRangeCustom);
    EXPECT_TRUE(phone_->isForced());
    EXPECT_TRUE(toolbar.btnCustom->isSelected());
    ASSERT_TRUE(waitFor([&] { return !phone_->isFetching() && phone_->controller()->multiChart() != chart; }));
    EXPECT_EQ(phone_->controller()->range(), F2ChartRangeCustom);
    // A custom range is not stored as a range: the next load gives the year.
    EXPECT_EQ(stored().range, F2ChartRangeOneYear);
    harness_->advance(1);
    EXPECT_FALSE(phone_->presentedViewController());
}

// Puts the pad's panel into a host screen, as a child controller with a fixed frame. Unlike the
// phone's chart, the panel's first appearance fetches with force. SetUp waits for that fetch to
// finish, because a range tapped while it runs would be dropped.
class PadPanelOnDataTest : public PadChartViewControllerTest {
protected:
    void SetUp() override {
        PadChartViewControllerTest::SetUp();
        KXTheme::setTheme(F2ThemePad::create());
        panel_ = F2ChartViewControllerPad::initWithModel(model_, F2UserContext::create({}), {holder_->manager(), store_, dialog_});
        host_ = std::make_shared<platform::ui::ViewController>();
        harness_->show(host_);
        host_->addChildViewController(panel_);
        panel_->view()->setFrame({32, 80, 704, 500});
        host_->view()->addSubview(panel_->view());
        harness_->pump();
        EXPECT_TRUE(panel_->isForced());
        ASSERT_TRUE(waitFor([&] { return panel_->dataSource() == F2ChartDataSourceComplete; }));
    }
    void TearDown() override {
        panel_.reset();
        host_.reset();
        KXTheme::setTheme(nullptr);
        PadChartViewControllerTest::TearDown();
    }
    std::shared_ptr<F2PopoverController> popover() const { return F2PopoverController::visiblePopover(); }
    F2ChartSettings stored() {
        auto s = F2ChartSettings::create("ABC US Equity");
        s->loadFromKeyValueStore(*store_);
        return *s;
    }
    std::shared_ptr<platform::ui::ViewController> host_;
    std::shared_ptr<F2ChartViewControllerPad> panel_;
};

TEST_F(PadPanelOnDataTest, RangeButtonsAndStudiesFetchAndStore) {
    // "1M": a forced fetch of hourly bars, the button selected.
    const auto asked = services_->requests().size();
    harness_->tap(ViewOf(panel_->rangeButtons()[2]));
    EXPECT_TRUE(panel_->isForced());
    EXPECT_FALSE(panel_->loadingLabel()->isHidden());
    EXPECT_TRUE(panel_->rangeButtons()[2]->isSelected());
    ASSERT_TRUE(waitFor([&] { return !panel_->isFetching(); }));
    ASSERT_EQ(services_->requests().size(), asked + 1);
    EXPECT_NE(services_->requests().back().find("\"period\":2"), std::string::npos);
    EXPECT_EQ(stored().range, F2ChartRangeOneMonth);

    // Studies: a tap outside changes nothing stored; RSI and Apply store it and draw its pane.
    auto pick = [&](const std::string& title) {
        ASSERT_TRUE(popover());
        auto table = TopTable(popover()->contentViewController());
        ASSERT_TRUE(table);
        harness_->tap(RowTitled(*table->dataTable(), title)->cell());
    };
    harness_->tap(ViewOf(panel_->studiesButton()));
    pick("RSI");
    // Closes the popover without Apply. The choice lived in the popover only, so neither the store
    // nor the panel's settings may have changed, and RSI has to be picked again after reopening.
    popover()->padPopover()->tapOutside();
    harness_->pump();
    EXPECT_EQ(stored().study, 0);
    EXPECT_EQ(panel_->chartSettings()->study, 0);
    harness_->tap(ViewOf(panel_->studiesButton()));
    pick("RSI");
    harness_->tap("Apply");
    EXPECT_FALSE(popover());
    // RSI is study 4, and 0 stands for no study, as the checks before Apply show.
    EXPECT_EQ(stored().study, 4);
    ASSERT_TRUE(waitFor([&] { return !panel_->isFetching() && panel_->controller()->multiChart() &&
                                     panel_->controller()->multiChart()->GetChart("STUDY"); }));
    harness_->savePng("chart-pad-rsi-applied");
}

TEST_F(PadPanelOnDataTest, ACustomRangeIsAppliedFromItsPopover) {
    harness_->tap(ViewOf(panel_->rangeButtons()[7]));
    ASSERT_TRUE(popover());
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover()->contentViewController());
    ASSERT_TRUE(navigation);
    auto picker = std::dynamic_pointer_cast<F2ChartRangeViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    // The popover holds the rows and the whole calendar.
    const auto calendar = picker->calendarView()->convertRect(picker->calendarView()->bounds(), navigation->view().get());
    EXPECT_LE(calendar.maxY(), navigation->view()->bounds().maxY());
    harness_->savePng("chart-pad-custom-range");
    harness_->tap("Apply");
    EXPECT_FALSE(popover());
    EXPECT_EQ(panel_->chartSettings()->range, F2ChartRangeCustom);
    EXPECT_TRUE(panel_->isForced());
    EXPECT_TRUE(panel_->rangeButtons()[7]->isSelected());
    ASSERT_TRUE(waitFor([&] { return !panel_->isFetching(); }));
    EXPECT_EQ(panel_->dataSource(), F2ChartDataSourceComplete);
}

}  // namespace

namespace {

// Places the summary chart in a host screen as a 320 by 180 strip. The chart comes up without
// bars; in these tests its fetches are started by the quote's precision.
class SummaryChartTest : public ChartViewControllerTest {
protected:
    void SetUp() override {
        ChartViewControllerTest::SetUp();
        summary_ = F2ChartViewControllerSummary::initWithModel(model_, nullptr, {holder_->manager(), store_, dialog_});
        // Inside the quote screen, as the person sees it: a strip across the phone.
        host_ = platform::ui::ViewController::create();
        harness_->show(host_);
        host_->addChildViewController(summary_);
        summary_->view()->setFrame({0, 0, 320, 180});
        host_->view()->addSubview(summary_->view());
        harness_->pump();
    }
    void TearDown() override {
        summary_.reset();
        host_.reset();
        ChartViewControllerTest::TearDown();
    }
    std::shared_ptr<platform::ui::ViewController> host_;
    std::shared_ptr<F2ChartViewControllerSummary> summary_;
};

TEST_F(SummaryChartTest, FiguresAppearWithBarsInTheQuotesPrecisionAndTheRangeIsNeverZoomed) {
    EXPECT_EQ(summary_->chartSettings()->chartWeight, 100);
    EXPECT_FALSE(summary_->chartSettings()->showLegends);
    summary_->view()->layoutIfNeeded();
    EXPECT_TRUE(summary_->highLabel()->isHidden());
    EXPECT_TRUE(summary_->lowBox()->isHidden());

    // Setting the field starts no fetch. The range takes effect with the fetch that the first
    // quote reply below sets off.
    summary_->chartSettings()->range = F2ChartRangeSixMonths;
    // The quote's precision arrives with its reply and the figures follow it, each time it changes.
    for (const char* dp : {"3", "1"}) {
        SCOPED_TRACE(dp);
        auto before = summary_->controller()->multiChart();
        QuoteResponse reply(nullptr);
        reply.PR948 = dp;
        reply.PR949 = dp;
        model_->applyQuoteResponse(reply);
        ASSERT_TRUE(summary_->isFetching());
        ASSERT_TRUE(waitFor([&] { return !summary_->isFetching() && summary_->controller()->multiChart() != before; }));
        EXPECT_EQ(summary_->dataSource(), F2ChartDataSourceComplete);
        // The figures follow the drawing.
        harness_->savePng("chart-summary", *summary_->view());
        ASSERT_TRUE(summary_->controller()->visibleHigh.has_value());
        summary_->view()->layoutIfNeeded();
        EXPECT_FALSE(summary_->highLabel()->isHidden());
        EXPECT_FALSE(summary_->lowBox()->isHidden());
        for (const auto& [label, prefix] : {std::pair{summary_->highLabel(), "High  "}, std::pair{summary_->lowLabel(), "Low  "}}) {
            const auto text = label->text();
            // Searching backwards from position 0 can match at the very start only, so this is a
            // test for the prefix.
            ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
            const auto dot = text.find('.');
            ASSERT_NE(dot, std::string::npos) << text;
            // Counts the characters after the point: "High  12.345" has 12 characters with the
            // point at index 8, and 12 - 8 - 1 = 3 decimals.
            EXPECT_EQ(text.size() - dot - 1, static_cast<std::size_t>(std::atoi(dp))) << text;
        }
    }

    // Whatever the controller was zoomed to, the next drawing shows the whole range.
    summary_->controller()->zoomOut();
    const float whole = summary_->controller()->zoom();
    summary_->controller()->setZoom(whole * 3);
    // Makes sure that the zoom really changed; if setZoom had no effect, the last check would pass
    // without proving anything.
    ASSERT_NE(summary_->controller()->zoom(), whole);
    summary_->controller()->updateChartView();
    harness_->savePng("chart-summary", *summary_->view());
    ASSERT_TRUE(std::filesystem::exists(testing_support::ScreenHarness::outputFolder() / "chart-summary.png"));
    EXPECT_FLOAT_EQ(summary_->controller()->zoom(), whole);
}

TEST_F(SummaryChartTest, PreferredHeightFollowsVolumeAndStudy) {
    struct Case {
        bool volume;
        int study;
        double height;
    };
    // The base height is 150, and the volume pane and a study add 30 each, whichever study it is:
    // study 2 alone gives 180, volume with study 1 gives 150 + 30 + 30 = 210.
    for (const Case c : {Case{false, 0, 150}, Case{true, 0, 180}, Case{false, 2, 180}, Case{true, 1, 210}}) {
        summary_->chartSettings()->showVolume = c.volume;
        summary_->chartSettings()->study = c.study;
        EXPECT_EQ(summary_->prefferedHeightForOrientation(1), c.height);
    }
}

}  // namespace
