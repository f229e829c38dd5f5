// The consensus chart: the period its window selects, the one request it sends and what it tells
// its host, the chart it composes, and what a person's fingers do on it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/input/Gestures.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
namespace UI = Kestrolan::Mobile::UI;
using platform::ui::Point;
using Hands = platform::ui::input::Gestures;

// Builds consensus chart screens and checks them from the dates up to the pixels: the period a
// window selects, the request and the host's log, the composed charts with their ranges and
// legends, then gestures and screenshots. chart() makes a screen with a new recording host, and
// place() puts its view in a window, which sets off the loading: a screen without a model asks the
// demo history, one with nodes draws at once. The finished chart reaches the controller separately
// from the host's message, so tests wait with installed() before they use it.
std::vector<std::string> namesOf(const UI::Plots& plots) {
    std::vector<std::string> names;
    for (const auto& [name, plot] : plots.GetEntries()) names.push_back(name);
    return names;
}

// The texts come in the order the legend holds its cells, so comparing them with a list checks the
// order too.
std::vector<std::string> legendOf(const UI::Chart& chart) {
    std::vector<std::string> texts;
    for (const auto& [name, cell] : chart.GetLegend()->GetCells()) texts.push_back(cell->GetText());
    return texts;
}

class ANRChartScreenTest : public AnalystsScreenScenario {
protected:
    // The chart in a panel-sized frame of the window.
    std::shared_ptr<F2ANRChartViewController> place(std::shared_ptr<F2ANRChartViewController> screen,
                                                    platform::ui::Rect frame = {0, 100, 320, 240}) {
        // The parent has the size of the whole screen for the device in use, so a frame can be
        // smaller than the window, as the panel is.
        parent_ = platform::ui::View::create(harness_->options().idiom == platform::Device::Idiom::Pad
                                                 ? platform::ui::Rect{0, 0, 768, 1024}
                                                 : platform::ui::Rect{0, 0, 320, 568});
        // Loading the view starts the request or the drawing. The delegate, and any setting meant
        // for the first chart, must be in place before place() is called.
        screen->view()->setFrame(frame);
        parent_->addSubview(screen->view());
        harness_->show(parent_);
        harness_->pump();
        return screen;
    }
    // Each call replaces host_, so host_ belongs to the screen made last; read the log of an
    // earlier screen before making the next. With null data the screen fetches its own model once
    // its view loads.
    std::shared_ptr<F2ANRChartViewController> chart(const std::string& security, bool spread = false,
                                                    std::shared_ptr<F2ANRDataChartModel> data = nullptr,
                                                    platform::Date to = day(2025, 6, 15)) {
        auto screen = F2ANRChartViewController::initWithUserContext(context_, security, spread, std::move(data), to);
        host_ = std::make_shared<RecordingChartHost>();
        screen->setDelegate(host_);
        return screen;
    }
    // A null other accepts any chart. To wait for a replacement, pass the chart shown before the
    // change; the wait then ends only when the controller holds a different one.
    bool installed(const F2ANRChartViewController& screen, const UI::MultiChart* other = nullptr) {
        return waitUntil([&] { return screen.controller()->multiChart() && screen.controller()->multiChart().get() != other; });
    }

    std::shared_ptr<platform::ui::View> parent_;
    std::shared_ptr<RecordingChartHost> host_;
};

TEST_F(ANRChartScreenTest, TheWindowSelectsPeriodAndDatesAndIsTheUsersNextStart) {
    struct Case {
        std::int32_t window;
        platform::Date to;
        const char* from;
        const char* toText;
        std::int32_t fromNumber, toNumber, period;
        const char* periodText;
    };
    // Windows 0 to 4 reach back six months and one, two, five and ten years; 0 and 1 take weekly
    // data, 2 and 3 monthly, 4 quarterly. The codes 7 and -1 act like window 0. Six months before
    // 15 March 2014 crosses into the year before: 9/15/2013, or 20130915 as a number.
    const Case cases[] = {
        {0, day(2014, 3, 15), "9/15/2013", "3/15/2014", 20130915, 20140315, 1, "Weekly"},
        // The day is kept: six months before 31 August is "31 February".
        {0, day(2014, 8, 31), "2/31/2014", "8/31/2014", 20140231, 20140831, 1, "Weekly"},
        {1, day(2014, 3, 5), "3/5/2013", "3/5/2014", 20130305, 20140305, 1, "Weekly"},
        {2, day(2014, 3, 5), "3/5/2012", "3/5/2014", 20120305, 20140305, 2, "Monthly"},
        {3, day(2014, 3, 5), "3/5/2009", "3/5/2014", 20090305, 20140305, 2, "Monthly"},
        {4, day(2014, 3, 5), "3/5/2004", "3/5/2014", 20040305, 20140305, 3, "Quarterly"},
        {7, day(2014, 3, 15), "9/15/2013", "3/15/2014", 20130915, 20140315, 1, "Weekly"},
        {-1, day(2014, 12, 1), "6/1/2014", "12/1/2014", 20140601, 20141201, 1, "Weekly"},
    };
    // First use: two years, monthly.
    auto first = chart("ABC US Equity", false, nullptr, day(2014, 3, 5));
    EXPECT_EQ(first->chartTimeWindow(), 2);
    EXPECT_EQ(first->getDataPeriodString(), "Monthly");
    EXPECT_EQ(first->getFromDateAsString(), "3/5/2012");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        auto screen = chart("ABC US Equity", false, nullptr, c.to);
        // False changes the dates and the period without asking for data.
        screen->changeChartTimeWindow(c.window, false);
        EXPECT_EQ(screen->getFromDateAsString(), c.from);
        EXPECT_EQ(screen->getToDateAsString(), c.toText);
        // The number is year, month and day side by side, 2014, 02 and 31 giving 20140231, so a
        // day that does not exist passes through without being moved into March.
        EXPECT_EQ(F2ANRChartViewController::dateNumber(screen->fromDateComponent()), c.fromNumber);
        EXPECT_EQ(F2ANRChartViewController::dateNumber(screen->toDateComponent()), c.toNumber);
        EXPECT_EQ(screen->getDataPeriod(), c.period);
        EXPECT_EQ(screen->getDataPeriodString(), c.periodText);
        // Every chart starts in the window last used in any of them.
        EXPECT_EQ(keyValueStore_->integerForKey("F2ANRChartTimeWindowKey", "F2ANRChartTimeWindowContext"), c.window);
        EXPECT_EQ(chart("ABC US Equity")->chartTimeWindow(), c.window);
    }
    EXPECT_TRUE(history_->requests().empty());  // nothing is asked before a view loads
}

TEST_F(ANRChartScreenTest, AsksOnceAndTellsItsHostWhatWasDrawn) {
    auto screen = place(chart("ABC US Equity", false, nullptr, day(2025, 6, 15)));
    ASSERT_TRUE(waitUntil([&] { return !host_->heard.empty(); }));
    // The start follows from the first-use window of two years: 15 June 2023 to 15 June 2025,
    // monthly.
    EXPECT_EQ(history_->requests().back(), R"({"dataRequest":{"fieldIds":["PR005","EE202","EE203","EE204","EE205","BE090"],)"
                                           R"("fromTime":20230615,"period":"HR_MONTHLY","symbol":"ABC US Equity","toTime":20250615}})");
    EXPECT_EQ(host_->heard, std::vector<std::string>{"update first"});
    EXPECT_EQ(screen->chartModel()->nodes().size(), 25u);  // the 15th of each month, both ends included
    // Waited for separately, as the host may hear of the update before the chart is in the
    // controller.
    ASSERT_TRUE(installed(*screen));
    EXPECT_FALSE(screen->modalLoadingView()->active());
    // A request made during the overlay's fade carries on from where the fade is.
    EXPECT_EQ(static_cast<unsigned>(screen->modalLoadingView()->animationOptions()), 0x30004u);

    // Another window asks again; the new model makes a new chart, which starts zoomed out.
    const auto* before = screen->controller()->multiChart().get();
    // Zoomed in on purpose, so that the return to 1 below can be seen.
    screen->controller()->setZoom(3);
    screen->changeChartTimeWindow(0, true);
    // The overlay is up as soon as the request is made; it was down again after the first chart
    // arrived.
    EXPECT_TRUE(screen->modalLoadingView()->active());
    ASSERT_TRUE(waitUntil([&] { return host_->heard.size() == 2; }));
    EXPECT_EQ(host_->heard[1], "update later");
    // Window 0 goes back six months from 15 June 2025, to 15 December 2024, and switches to weekly
    // data.
    EXPECT_NE(history_->requests().back().find(R"("fromTime":20241215,"period":"HR_WEEKLY")"), std::string::npos);
    ASSERT_TRUE(installed(*screen, before));
    EXPECT_FLOAT_EQ(screen->controller()->zoom(), 1);

    // A failure keeps the chart shown.
    const auto* shown = screen->controller()->multiChart().get();
    history_->setFault("error");
    // Asks again with the window and dates unchanged, which changeChartTimeWindow and
    // changeChartToDate would not do.
    screen->reloadData();
    ASSERT_TRUE(waitUntil([&] { return host_->heard.size() == 3; }));
    EXPECT_EQ(host_->heard[2], "fail 0 later");
    // The same object as before the failure, not an equal chart built again.
    EXPECT_EQ(screen->controller()->multiChart().get(), shown);
    history_->setFault("");

    // The same date or window changes nothing, even when asked to request.
    const std::size_t sent = history_->requests().size();
    // Window 0 and 15 June 2025 are already the current values, so the true in these two calls has
    // no effect.
    screen->changeChartTimeWindow(0, true);
    screen->changeChartToDate(day(2025, 6, 15), true);
    // Another date without the request only moves the dates.
    screen->changeChartToDate(day(2025, 1, 10), false);
    EXPECT_EQ(screen->getToDateAsString(), "1/10/2025");
    // Expected to run the full 0.3 seconds without a further request; the host's count below
    // confirms that nothing was reported either.
    EXPECT_FALSE(waitUntil([&] { return history_->requests().size() > sent; }, 0.3));
    EXPECT_EQ(host_->heard.size(), 3u);
}

TEST_F(ANRChartScreenTest, ASecurityWithoutConsensusAndAGivenModel) {
    // No counts: a reply without nodes is fail code 0, the first time.
    auto none = place(chart("DEF US Equity"));
    ASSERT_TRUE(waitUntil([&] { return !host_->heard.empty(); }));
    EXPECT_EQ(host_->heard, std::vector<std::string>{"fail 0 first"});
    // With no nodes there is nothing to compose, so the controller is left without a chart.
    EXPECT_FALSE(none->controller()->multiChart());

    // A model with nodes is drawn at once and nothing is asked; the legend setting rebuilds a
    // chart shown, and only stores itself before one.
    const std::size_t sent = history_->requests().size();
    auto given = chart("XYZ US Equity", false, months(12));
    // Both calls come before the view is loaded and only store the value. Had they built charts,
    // the host would have heard more than the single "update first" below.
    given->setLegendShowsRecommendationValues(true);
    given->setLegendShowsRecommendationValues(false);
    place(given);
    EXPECT_EQ(host_->heard, std::vector<std::string>{"update first"});
    ASSERT_TRUE(installed(*given));
    const auto* before = given->controller()->multiChart().get();
    given->setLegendShowsRecommendationValues(true);
    // Read with no wait: with a model at hand the host is told within the setter, while the new
    // chart is still waited for on the next line.
    EXPECT_EQ(host_->heard.back(), "update later");
    ASSERT_TRUE(installed(*given, before));
    // The space after "% Buy" matters: it shows that a value follows. Without values the whole
    // text is "% Buy", one character shorter.
    EXPECT_EQ(legendOf(*given->controller()->multiChart()->GetChart("PRICE"))[0].substr(0, 6), "% Buy ");
    // Takes the model, the end date and the window in one call. Window 1 is one year, so the chart
    // starts on 20 March 2013, and no request is sent.
    given->updateChartFromChartModel(months(3), day(2014, 3, 20), 1);
    EXPECT_EQ(given->getFromDateAsString(), "3/20/2013");
    EXPECT_EQ(host_->heard.back(), "update later");
    EXPECT_EQ(history_->requests().size(), sent);
}

TEST_F(ANRChartScreenTest, ComposesThePriceChartAndTheSpreadBelowIt) {
    struct Case {
        const char* name;
        std::vector<Consensus> points;
        double priceLow, priceHigh, spreadLow, spreadHigh;
    };
    // The margin is 5 percent of the range, held as a float. Widened to double, 0.05f is slightly
    // more than 0.05, and the exact comparisons below would fail with the double constant.
    const double f = static_cast<double>(0.05f);
    // In the first case prices and targets span 40 to 60, so a margin of about 1 gives 39 to 61;
    // the spreads, target less price, are 10 and 5, giving about 4.75 to 10.25. In the second, 1
    // less a margin of 5 would be -4, so the low end becomes 0. In the third the spread range
    // keeps its negative low end, about -3.5, since only prices are held at 0.
    const Case cases[] = {
        {"prices 40 to 60", {{20140115, 40, 50, 3, 1, 1, 1}, {20140215, 55, 60, 3, 1, 1, 1}}, 40 - 20 * f, 60 + 20 * f,
         5 - 5 * f, 10 + 5 * f},
        {"a margin below 0 is clamped", {{20140115, 1, 11, 4, 2, 1, 1}, {20140215, 50, 101, 4, 2, 1, 1}}, 0, 101 + 100 * f,
         10 - 41 * f, 51 + 41 * f},
        {"spreads -3 to 7", {{20140115, 10, 7, 4, 1, 2, 1}, {20140215, 10, 17, 4, 1, 2, 1}}, 7 - 10 * f, 17 + 10 * f,
         -3 - 10 * f, 7 + 10 * f},
    };
    // The two-month model only gets the screen going; each case replaces it. The true asks for the
    // spread chart.
    auto screen = place(chart("ABC US Equity", true, months(2)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->setChartModel(model(c.points));
        // Called directly, so the composed result is checked without waiting for the controller to
        // install it.
        auto multi = screen->createMultichart();
        ASSERT_EQ(multi->GetCharts().size(), 2u);
        EXPECT_EQ(multi->GetCharts()[0].name, "PRICE");
        EXPECT_EQ(multi->GetCharts()[0].weight, 65);
        EXPECT_EQ(multi->GetCharts()[1].name, "PRICE_SPREAD");
        EXPECT_EQ(multi->GetCharts()[1].weight, 35);
        auto price = multi->GetChart("PRICE");
        auto spread = multi->GetChart("PRICE_SPREAD");
        // The names are compared in order, so moving a plot fails here just as adding or removing
        // one does.
        EXPECT_EQ(namesOf(*price->GetPlots()), (std::vector<std::string>{"GRIDLINES", "RECOMMENDATIONS", "TARGETPRICE", "PRICE"}));
        EXPECT_EQ(namesOf(*price->GetSelections()), (std::vector<std::string>{"PRICEC", "PRICED", "PRICESELLINE"}));
        EXPECT_EQ(namesOf(*spread->GetPlots()), (std::vector<std::string>{"GRIDLINES", "PRICE", "SPREAD"}));
        EXPECT_EQ(namesOf(*spread->GetSelections()), std::vector<std::string>{"PRICESPC"});
        // These three share one range, so a price and a target of equal value lie at the same
        // height and agree with the grid lines.
        for (const char* plot : {"GRIDLINES", "TARGETPRICE", "PRICE"}) {
            EXPECT_DOUBLE_EQ(price->GetPlot(plot)->GetMinimum(), c.priceLow) << plot;
            EXPECT_DOUBLE_EQ(price->GetPlot(plot)->GetMaximum(), c.priceHigh) << plot;
        }
        // The recommendations are shares in percent, so they keep a scale up to 100 whatever the
        // prices are.
        EXPECT_EQ(price->GetPlot("RECOMMENDATIONS")->GetMaximum(), 100);
        // Here the plot named PRICE takes the range of the spread, not the range that PRICE has in
        // the chart above.
        for (const char* plot : {"GRIDLINES", "PRICE", "SPREAD"}) {
            EXPECT_NEAR(spread->GetPlot(plot)->GetMinimum(), c.spreadLow, 1e-9) << plot;
            EXPECT_NEAR(spread->GetPlot(plot)->GetMaximum(), c.spreadHigh, 1e-9) << plot;
        }
        // The date axis and its tag sit under the lowest chart only.
        auto dateAxes = [](const UI::Chart& chart) {
            int n = 0;
            // Counted by type, as the bottom edge can hold axes other than the date axis.
            for (const auto& axis : chart.GetAxes(UI::Axis::Bottom).GetAxes()) n += dynamic_cast<UI::DateTimeAxis*>(axis.get()) != nullptr;
            return n;
        };
        EXPECT_EQ(dateAxes(*price), 0);
        EXPECT_EQ(dateAxes(*spread), 1);
        // The first 22 characters are the fixed text with its closing space. The rest is taken
        // from the legend itself, so this checks that there is one cell with the right beginning,
        // but not which value it shows.
        EXPECT_EQ(legendOf(*spread), std::vector<std::string>{"Price spread (Tgt PX) " + legendOf(*spread)[0].substr(22)});
    }

    // Without the spread: one chart with the date axis at its bottom. The legend's colours and
    // texts; with values the sell share takes the rounding of the other two.
    auto alone = place(chart("ABC US Equity", false, model({{20140115, 10, 12, 3, 1, 1, 1}})));
    auto one = alone->createMultichart();
    ASSERT_EQ(one->GetCharts().size(), 1u);
    auto price = one->GetChart("PRICE");
    EXPECT_EQ(legendOf(*price), (std::vector<std::string>{"% Buy", "% Hold", "% Sell", "12M Tgt 12.0", "Price 10.0"}));
    std::vector<unsigned> colours;
    for (const auto& [name, cell] : price->GetLegend()->GetCells()) colours.push_back(static_cast<unsigned>(cell->GetColour()));
    // Opaque colours in legend order: green, yellow, red, orange and white. ChartsAPersonSees
    // looks for the first four in the picture, written without the leading FF.
    EXPECT_EQ(colours, (std::vector<unsigned>{0xFF69A423u, 0xFFCDB92Du, 0xFFCD2323u, 0xFFF45C20u, 0xFFFFFFFFu}));
    alone->setLegendShowsRecommendationValues(true);
    // Each share is 33.333; buy and hold round to 33.3, and sell becomes 100 - 33.3 - 33.3 = 33.4,
    // so that the three texts add up to 100.
    EXPECT_EQ(legendOf(*alone->createMultichart()->GetChart("PRICE")),
              (std::vector<std::string>{"% Buy 33.3", "% Hold 33.3", "% Sell 33.4", "12M Tgt 12.0", "Price 10.0"}));
    // Rounds to one decimal, with a half going up: 45.45 is 454.5 tenths and becomes 45.5.
    // Not-a-number gives 0. A huge value stops at 2147483647 tenths, the largest 32-bit integer,
    // which is 214748364.7.
    for (const auto& [value, rounded] : std::vector<std::pair<double, double>>{
             {45.45, 45.5}, {33.333, 33.3}, {0, 0}, {std::nan(""), 0}, {1e300, 214748364.7}})
        EXPECT_DOUBLE_EQ(F2ANRChartViewController::roundedPercentage(value), rounded) << value;
}

// One gesture case: before prepares the chart and may be null, fingers makes the gesture, and
// check compares the result with the zoom and pan read between the two.
struct Finger {
    const char* name;
    std::function<void(F2ANRChartViewController&, Hands&, std::shared_ptr<platform::ui::View>)> before;
    std::function<void(F2ANRChartViewController&, Hands&, std::shared_ptr<platform::ui::View>)> fingers;
    std::function<void(F2ANRChartViewController&, float zoomBefore, float panBefore)> check;
};

TEST_F(ANRChartScreenTest, FingersOnTheChart) {
    auto zoomIn = [](F2ANRChartViewController& s, Hands&, std::shared_ptr<platform::ui::View>) {
        s.controller()->setZoom(4);
        // Pan runs from 0 down to minus the maximum, so half the maximum puts the chart in the
        // middle with room to move both ways. The zoom has to be set first, because at zoom 1
        // there is nothing to pan.
        s.controller()->setPan(-s.controller()->multiChart()->GetMaximumPanLeft() / 2);
    };
    auto trackingA = [](F2ANRChartViewController& s) { return s.controller()->currentTrackingA().x; };
    const float none = F2MultiChartController::kNotShown;
    // Whether the chart's own drag recogniser began (zoomed out, a pan shows no change either way).
    auto panBegan = std::make_shared<bool>(false);
    // Sets the flag back and then listens to the chart's own recogniser. The flag is held by a
    // shared pointer because the target keeps its own copy and may outlive this call.
    auto watchPan = [panBegan](F2ANRChartViewController& s, Hands&, std::shared_ptr<platform::ui::View>) {
        *panBegan = false;
        s.gesturePan()->addTarget([panBegan](platform::ui::GestureRecognizer& g) {
            if (g.state() == platform::ui::GestureState::Began) *panBegan = true;
        });
    };
    const Finger cases[] = {
        {"a rightward drag at the left edge does not begin", watchPan,
         [](auto&, Hands& h, auto v) { h.dragIn(v, {100, 120}, {220, 120}, 10, 1.0); },
         [panBegan](auto& s, float, float pan) {
             // The chart is not zoomed and stands at its left edge, so the recogniser has to
             // refuse the drag, not just begin and move nothing.
             EXPECT_FALSE(s.controller()->canPanLeft());
             EXPECT_FALSE(*panBegan);
             EXPECT_FLOAT_EQ(s.controller()->pan(), pan);
         }},
        {"a mostly vertical drag never begins", zoomIn, [](auto&, Hands& h, auto v) { h.dragIn(v, {160, 30}, {150, 220}); },
         [](auto& s, float, float pan) { EXPECT_FLOAT_EQ(s.controller()->pan(), pan); }},
        {"a leftward drag pans by the finger's way", zoomIn,
         [](auto&, Hands& h, auto v) { h.dragIn(v, {200, 120}, {100, 120}, 10, 1.0); },
         [](auto& s, float, float pan) { EXPECT_LT(s.controller()->pan(), pan - 50); }},
        {"while tracking, a drag 59 points from A moves the selection",
         [](auto&, Hands& h, auto v) { h.pressAt(v, {100, 120}); },
         [](auto&, Hands& h, auto v) { h.dragIn(v, {171, 120}, {159, 120}, 1, 0.1); },
         [&](auto& s, float, float pan) {
             // A stands at 100. The finger lands at 171 and goes to 159 in one step, 59 points
             // from A, so the drag is taken and A moves to the finger. In the next case it ends at
             // 160, exactly 60 away, and A stays at 100. What counts is the distance after the
             // move, not the 71 points at landing.
             EXPECT_NEAR(trackingA(s), 159, 0.5);
             EXPECT_FLOAT_EQ(s.controller()->pan(), pan);
         }},
        {"while tracking, a drag 60 points from A does not begin",
         [](auto&, Hands& h, auto v) { h.pressAt(v, {100, 120}); },
         [](auto&, Hands& h, auto v) { h.dragIn(v, {172, 120}, {160, 120}, 1, 0.1); },
         [&](auto& s, float, float) { EXPECT_NEAR(trackingA(s), 100, 0.5); }},
        {"a pinch keeps the content under the fingers", nullptr, [](auto&, Hands& h, auto v) { h.pinch(v, 2.0); },
         [](auto& s, float zoom, float pan) {
             EXPECT_NEAR(s.controller()->zoom() / zoom, 2.0, 0.25);
             // The centre of the view (160) shows the same content as before.
             const double before = (std::fabs(pan) + 160) / zoom;
             const double after = (std::fabs(s.controller()->pan()) + 160) / s.controller()->zoom();
             EXPECT_NEAR(after, before, 4);
         }},
        {"two fingers, then one: the second point goes and A follows the finger left", nullptr,
         [](auto&, Hands& h, auto v) { h.twoFingerPressAt(v, {80, 120}, Point{200, 120}, Point{240, 120}, 1.6); },
         [&](auto& s, float, float) {
             EXPECT_NEAR(trackingA(s), 80, 1);
             // Losing the second point does not end the tracking: A is still shown and
             // isTracking() stays true.
             EXPECT_EQ(s.controller()->currentTrackingB().x, none);
             EXPECT_TRUE(s.isTracking());
         }},
        {"a tap ends the tracking", [](auto&, Hands& h, auto v) { h.pressAt(v, {120, 120}); },
         [](auto&, Hands& h, auto v) { h.tapAt(v, {40, 40}); },
         [&](auto& s, float, float) {
             // The tap is at 40, well away from A at 120, and still clears the selection instead
             // of moving it.
             EXPECT_EQ(trackingA(s), none);
             EXPECT_FALSE(s.isTracking());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so zoom, pan and tracking left by one gesture do not reach
        // the next.
        auto screen = place(chart("ABC US Equity", false, months(30)));
        // The steps in before use multiChart() directly, so the chart must be there first.
        ASSERT_TRUE(installed(*screen));
        Hands hands(Hands::Pace::Virtual);
        auto view = screen->view();
        if (c.before) c.before(*screen, hands, view);
        // Read after the preparation, so the check measures the gesture alone: after zoomIn the
        // zoom is already 4.
        const float zoom = screen->controller()->zoom();
        const float pan = screen->controller()->pan();
        c.fingers(*screen, hands, view);
        c.check(*screen, zoom, pan);
    }
}

// The parameter chooses the device, true for the pad and false for the phone, and place() then
// picks the window size from the same options. Deriving from ANRChartScreenTest brings in its
// helpers; its own tests are not run again for each device.
class ANRChartPictureTest : public ANRChartScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return GetParam() ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
    }
};

// How many pixels of the picture show the colour (0xRRGGBB, opaque, to a small tolerance).
std::size_t pixelsOf(const platform::ui::Image& image, unsigned rgb) {
    // The channels are scaled to 0 to 1 like those of the image: 0xCD is 205 / 255, about 0.80.
    // The tolerance of 0.02 is about 5 steps of 255.
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    std::size_t count = 0;
    // Counts pixels, not points, so at a screen scale of 2 one point adds up to four.
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const auto c = image.pixel(x, y);
            // Nearly opaque pixels only, and all three channels must match, so edges blended with
            // another colour mostly drop out.
            if (c.alpha > 0.95 && std::fabs(c.red - r) < 0.02 && std::fabs(c.green - g) < 0.02 && std::fabs(c.blue - b) < 0.02) ++count;
        }
    }
    return count;
}

TEST_P(ANRChartPictureTest, ChartsAPersonSees) {
    const std::string idiom = GetParam() ? "pad" : "phone";
    const platform::ui::Rect frame = GetParam() ? platform::ui::Rect{0, 0, 768, 420} : platform::ui::Rect{0, 0, 320, 240};
    struct Picture {
        const char* name;
        bool spread;
        bool values;
        int trackingPoints;
    };
    for (const Picture p : {Picture{"plain", false, false, 0}, Picture{"values-tracking", false, true, 1},
                            Picture{"spread-two-points", true, true, 2}}) {
        SCOPED_TRACE(p.name);
        auto screen = chart("ABC US Equity", p.spread, months(30));
        // Set before place(), so the first chart drawn already has the values and no second one
        // has to be awaited.
        screen->setLegendShowsRecommendationValues(p.values);
        place(screen, frame);
        ASSERT_TRUE(installed(*screen));
        const float w = static_cast<float>(frame.size.width);
        // The points stand at 30 and 70 percent of the width, 96 and 224 on the phone, so they
        // fall inside the chart on both devices. The picture with two points passes both
        // conditions and shows A and B.
        if (p.trackingPoints >= 1) screen->controller()->showTrackingA({w * 0.3f, 100});
        if (p.trackingPoints >= 2) screen->controller()->showTrackingB({w * 0.7f, 100});
        // Lets the tracking marks be laid out and drawn before the picture is taken.
        harness_->pump();
        auto image = harness_->screenshot(*screen->view());
        ASSERT_TRUE(image);
        // Device and picture name are both in the file name, so the six pictures do not overwrite
        // one another.
        image->writePng(testing_support::testOutputFolder() / ("analysts-consensus-chart-" + idiom + "-" + p.name + ".png"));
        // The blocks' sell red, hold yellow and buy green, and the orange target line, are drawn.
        for (const unsigned colour : {0xCD2323u, 0xCDB92Du, 0x69A423u, 0xF45C20u})
            EXPECT_GT(pixelsOf(*image, colour), 1500u) << std::hex << colour;  // far more than its legend mark
    }
}

// Bool() gives false and true, so the pictures are made once for the phone and once for the pad.
INSTANTIATE_TEST_SUITE_P(Idioms, ANRChartPictureTest, ::testing::Bool());

}  // namespace
