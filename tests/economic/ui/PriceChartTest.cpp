// The release ticker's price chart screen on the virtual clock: the display states of a fetch,
// the cached-data message, and the time-out that no longer leaves the spinner running.

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/economic/ui/ViewControllers/F2ECOChartViewController.h"
#include "tests/economic/ui/EconomicScreensSupport.h"

namespace {

using namespace economic_screens_test;
using Kestrolan::Mobile::Util::OHLC;
using Kestrolan::Mobile::Util::Timeseries;

OHLC bars() {
    const std::vector<double> closes{101, 103, 99, 104, 108, 107};
    std::vector<double> times;
    for (int i = 0; i < 6; ++i) times.push_back(1733011200.0 + i * 2678400.0);
    auto c = Timeseries::FromValues(closes);
    return OHLC(c, c, c, c, Timeseries::FromValues(std::vector<double>(6, 0.0)), Timeseries::FromValues(times));
}

struct Screen {
    explicit Screen(platform::Device::Idiom idiom = platform::Device::Idiom::Phone) : s(idiom) {
        screen = F2ECOChartViewController::initWithTicker("NFP TCH Index", s.context);
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        screen->view()->setFrame(platform::ui::Rect{0, 64, s.harness.keyWindow()->bounds().size.width, 240.0});
        s.harness.pump();
    }
    // chart shown, alpha, "Loading..." shown, spinner running, "No Data Available" shown
    std::string state() {
        const auto chart = screen->chartView();
        return std::string(chart->isHidden() ? "hidden" : "shown") + " " + std::to_string(chart->alpha()).substr(0, 3) + " " +
               (screen->loadingLabel()->isHidden() ? "-" : "loading") + " " + (screen->loadingIndicator()->isAnimating() ? "spin" : "-") +
               " " + (screen->noDataLabel()->isHidden() ? "-" : "nodata");
    }
    EconomicScreens s;
    std::shared_ptr<F2ECOChartViewController> screen;
};

TEST(PriceChartTest, DisplayStates) {
    Screen p;
    p.s.harness.advance(0.5);
    EXPECT_EQ(p.state(), "shown 0.4 loading spin -");  // the forced fetch of the first load
    EXPECT_EQ(F2ECOChartViewController::numberOfYearsToFetch(), 5);
    p.screen->chartFetchSecurityUpdate(bars(), true);
    p.s.harness.advance(0.5);
    EXPECT_EQ(p.state(), "shown 0.4 loading spin -");  // cached bars of a forced fetch
    EXPECT_FALSE(p.screen->isFetching());
    p.s.harness.savePng("eco_price_chart_loading_phone");
    p.screen->chartFetchSecurityUpdate(bars(), false);
    p.s.harness.advance(0.5);
    EXPECT_EQ(p.state(), "shown 1.0 - spin -");  // live bars
    p.screen->chartFetchCompleted(1);  // cached data only: the message 1 s later
    p.s.harness.advance(0.5);
    EXPECT_EQ(p.state(), "shown 1.0 - - -");
    EXPECT_FALSE(p.s.harness.find(testing_support::ViewQuery::text("Showing Cached Data")));
    p.s.harness.advance(0.7);
    EXPECT_TRUE(p.s.harness.find(testing_support::ViewQuery::text("Showing Cached Data")));
    p.s.harness.savePng("eco_price_chart_cached_phone");
    p.s.harness.advance(3);

    p.screen->refresh(false);  // unforced: no spinner, and no message for cached data
    EXPECT_EQ(p.state(), "shown 1.0 - - -");
    p.screen->chartFetchCompleted(1);
    p.s.harness.advance(1.5);
    EXPECT_EQ(p.state(), "shown 1.0 - - -");
    EXPECT_FALSE(p.s.harness.find(testing_support::ViewQuery::text("Showing Cached Data")));

    p.screen->refresh(false);
    p.screen->chartFetchCompleted(0);
    p.s.harness.advance(1.5);
    EXPECT_EQ(p.state(), "hidden 1.0 - - nodata");
    EXPECT_FALSE(p.s.harness.find(testing_support::ViewQuery::text("Showing Cached Data")));
    p.s.harness.savePng("eco_price_chart_nodata_phone");
}

TEST(PriceChartTest, AFetchThatNeverReportsIsGivenUpAfterFifteenSeconds) {
    Screen p(platform::Device::Idiom::Pad);
    EXPECT_EQ(F2ECOChartViewController::numberOfYearsToFetch(), 10);
    p.s.harness.advance(14);
    EXPECT_TRUE(p.screen->isFetching());
    p.screen->refresh(true);  // while fetching: only hides "No Data Available"
    EXPECT_EQ(p.state(), "shown 0.4 loading spin -");
    p.s.harness.advance(2);
    EXPECT_FALSE(p.screen->isFetching());
    EXPECT_EQ(p.state(), "shown 1.0 - - -");
    p.screen->refresh(true);  // the next refresh fetches again, with 15 s of its own
    EXPECT_TRUE(p.screen->isFetching());
    p.s.harness.savePng("eco_price_chart_loading_pad");
    p.s.harness.advance(14.5);  // the refresh made while fetching started no wait that ends this one
    EXPECT_TRUE(p.screen->isFetching());
    EXPECT_EQ(p.state(), "shown 0.4 loading spin -");
    p.s.harness.advance(1);
    EXPECT_FALSE(p.screen->isFetching());
}

}  // namespace
