#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "src/chart/ui/F2ChartViewController.h"
#include "src/chart/ui/F2ChartViewControllerSummary.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/Interfaces/F2MessageDialogInterface.h"
#include "testing/gateway/ChartDataServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::ChartDataServices;
using transport_test::waitFor;

class RecordingDialog : public F2MessageDialogInterface {
public:
    void displayMessage(const std::string& message, int durationKind) override {
        shown.push_back(message + "/" + std::to_string(durationKind));
    }
    std::vector<std::string> shown;
};

// Hands out colours 1, 2, 3... in the order securities are first asked for.
class OrderColors : public F2ChartComparisonColors {
public:
    std::uint32_t intColorForSecurity(const std::string& security) override {
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (asked[i] == security) return 0xFF000000u + static_cast<std::uint32_t>(i + 1);
        asked.push_back(security);
        return 0xFF000000u + static_cast<std::uint32_t>(asked.size());
    }
    std::vector<std::string> asked;
};

class ChartViewControllerTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        testing_support::ScreenHarness::Options options;
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        GatewayScenario::SetUp();
        services_ = ChartDataServices::install(*gateway_);
        ASSERT_TRUE(login());
        holder_ = KXATarvoTickManager::create(4242, transport_);
        ASSERT_TRUE(holder_->manager());
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
        dialog_ = std::make_shared<RecordingDialog>();
        model_ = QuoteSecurityModel::create("ABC US Equity", {});
        F2ChartViewController::setComparisonColorsFactory([this](int, int) {
            colors_ = std::make_shared<OrderColors>();
            return colors_;
        });
        screen_ = F2ChartViewController::initWithModel(model_, nullptr,
                                                        {holder_->manager(), store_, dialog_});
        harness_->show(screen_);
    }
    void TearDown() override {
        F2ChartViewController::setComparisonColorsFactory({});
        screen_.reset();
        model_.reset();
        store_.reset();
        holder_.reset();
        GatewayScenario::TearDown();
        F2KeyValueStore::wipeData();
        harness_.reset();
    }

    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ASSERT_TRUE(liveTick());
            platform::RunLoop::main().runFor(0);
        }
    }
    bool idle() {
        return waitFor([&] { return !screen_->isFetching(); });
    }
    double chartAlpha() { return screen_->chartView()->alpha(); }
    bool loadingShown() { return !screen_->loadingLabel()->isHidden(); }
    bool noDataShown() { return !screen_->noDataLabel()->isHidden(); }
    void setComparisons(const std::vector<std::string>& tickers) {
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
    std::shared_ptr<OrderColors> colors_;
    std::shared_ptr<F2ChartViewController> screen_;
};

TEST_F(ChartViewControllerTest, ForcedFetchShowsLoadingAndDropsRangesTappedMeanwhile) {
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
        platform::text::Locale::setCurrent(std::nullopt);
        harness_->show(screen);
        screen->fetchRange(F2ChartRangeOneMonth, true);
        ASSERT_TRUE(waitFor([&] { return screen->dataSource() == F2ChartDataSourceComplete; }));
        harness_->savePng(std::string("chart-range-") + c.locale);  // the label follows the chart's drawing
        const auto& chart = *screen->controller();
        ASSERT_TRUE(chart.visibleOpenTime && chart.visibleCloseTime);
        auto day = platform::text::DateFormatter::create();
        day->setDateFormat(c.pattern);
        EXPECT_EQ(screen->rangeLabel()->text(),
                  day->string(*chart.visibleOpenTime) + " - " + day->string(*chart.visibleCloseTime));
    }
}

TEST_F(ChartViewControllerTest, UnforcedFetchesNeverShowLoadingAndNoBarsShowNoData) {
    services_->setEmptySecurity("ABC US Equity");
    screen_->fetchRange(F2ChartRangeThreeMonths, false);
    EXPECT_FALSE(screen_->loadingIndicator()->isAnimating());
    EXPECT_FALSE(loadingShown());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 1; }));
    ASSERT_TRUE(gateway_->isQuiet());
    platform::RunLoop::main().runFor(0.2);
    pass(static_cast<int>(F2ChartFetchOperation::kNoDataGraceSeconds));
    ASSERT_TRUE(waitFor([&] { return noDataShown(); }));
    EXPECT_EQ(screen_->noDataLabel()->text(), "No Data Available");
    EXPECT_TRUE(screen_->chartView()->isHidden());
    EXPECT_EQ(screen_->dataSource(), F2ChartDataSourceNone);
    EXPECT_FALSE(loadingShown());
}

TEST_F(ChartViewControllerTest, CachedEndAnnouncesCachedDataAndTheWatchdogEndsLoading) {
    screen_->fetchRange(F2ChartRangeOneMonth, true);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    pass(Tarvo::Tick::Manager::kIntradayFreshSeconds + 1);

    services_->setSilent(true);
    screen_->fetch(true);
    // The cached bars come at once; the loading state stays while the server is asked.
    ASSERT_TRUE(waitFor([&] { return !screen_->isFetching(); }));
    EXPECT_TRUE(loadingShown());
    EXPECT_NEAR(chartAlpha(), 0.4, 1e-6);

    // The operation's own time-out ends the fetch on the cache; a second later that is announced.
    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceCached; }));
    EXPECT_FALSE(loadingShown());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);
    EXPECT_TRUE(dialog_->shown.empty());
    pass(1);
    ASSERT_TRUE(waitFor([&] { return !dialog_->shown.empty(); }));
    EXPECT_EQ(dialog_->shown, std::vector<std::string>{"Showing Cached Data/0"});
}

TEST_F(ChartViewControllerTest, WatchdogEndsLoadingAndASupersededFetchActsNoMore) {
    setComparisons({"ZED US", "CMP US"});
    services_->setSilent(true);
    screen_->fetchRange(F2ChartRangeThreeMonths, true);
    pass(static_cast<int>(F2ChartViewController::kWatchdogSeconds));
    ASSERT_TRUE(waitFor([&] { return !screen_->isFetching(); }));
    EXPECT_EQ(countLines("CHARTS: View controller's fetchRange timed out!"), 1u);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(screen_->loadingIndicator()->isAnimating());
    EXPECT_DOUBLE_EQ(chartAlpha(), 1.0);

    // A new fetch succeeds; the first one's time-out must not put "No Data Available" over it.
    services_->setSilent(false);
    screen_->fetch(true);
    ASSERT_TRUE(waitFor([&] { return screen_->dataSource() == F2ChartDataSourceComplete; }));
    pass(static_cast<int>(F2ChartFetchOperation::kTimeoutSeconds));
    platform::RunLoop::main().runFor(0.1);
    EXPECT_EQ(screen_->dataSource(), F2ChartDataSourceComplete);
    EXPECT_FALSE(noDataShown());
    EXPECT_FALSE(screen_->chartView()->isHidden());

    // The comparisons are drawn in list order's colours.
    ASSERT_TRUE(colors_);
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
    const Case cases[] = {{"2", "2", false}, {"", "4", false}, {"2", "4", true}, {"2", "4", false}, {"3", "4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minDp) + "/" + c.maxDp);
        model_->setValueForKey("displayMinDP", c.minDp);
        model_->setValueForKey("displayMaxDP", c.maxDp);
        screen_->observedObjectDidChange(*model_);
        EXPECT_EQ(screen_->isFetching(), c.fetches);
        if (c.fetches) {
            EXPECT_FALSE(screen_->isForced());
            EXPECT_FALSE(loadingShown());
            ASSERT_TRUE(idle());
            // Rebuilt with the quote's precision.
            EXPECT_TRUE(waitFor([&] { return screen_->controller()->multiChart() != chart; }));
            chart = screen_->controller()->multiChart();
        }
    }
    EXPECT_EQ(screen_->chartSettings()->displayMinDP, 3);
    EXPECT_EQ(screen_->chartSettings()->displayMaxDP, 4);
}

}  // namespace

namespace {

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

    summary_->chartSettings()->displayMinDP = 3;
    summary_->chartSettings()->displayMaxDP = 3;
    summary_->fetchRange(F2ChartRangeSixMonths, false);
    ASSERT_TRUE(waitFor([&] { return summary_->dataSource() == F2ChartDataSourceComplete; }));
    ASSERT_TRUE(waitFor([&] { return summary_->controller()->multiChart() != nullptr; }));
    // The figures follow the drawing.
    harness_->savePng("chart-summary", *summary_->view());
    ASSERT_TRUE(summary_->controller()->visibleHigh.has_value());
    summary_->view()->layoutIfNeeded();
    EXPECT_FALSE(summary_->highLabel()->isHidden());
    EXPECT_FALSE(summary_->lowBox()->isHidden());
    const auto high = summary_->highLabel()->text();
    ASSERT_EQ(high.rfind("High  ", 0), 0u) << high;
    const auto dot = high.find('.');
    ASSERT_NE(dot, std::string::npos) << high;
    EXPECT_EQ(high.size() - dot - 1, 3u) << high;
    EXPECT_EQ(summary_->lowLabel()->text().rfind("Low  ", 0), 0u);

    // Whatever the controller was zoomed to, the next drawing shows the whole range.
    summary_->controller()->zoomOut();
    const float whole = summary_->controller()->zoom();
    summary_->controller()->setZoom(whole * 3);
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
    for (const Case c : {Case{false, 0, 150}, Case{true, 0, 180}, Case{false, 2, 180}, Case{true, 1, 210}}) {
        summary_->chartSettings()->showVolume = c.volume;
        summary_->chartSettings()->study = c.study;
        EXPECT_EQ(summary_->prefferedHeightForOrientation(1), c.height);
    }
}

}  // namespace
