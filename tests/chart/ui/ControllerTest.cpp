// The multi-chart controller: installing charts for a range, only the latest of several, the
// inertia glide, comparisons and the visible values after a drawing.
#include <atomic>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/TimeZone.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/axes/PriceTag.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "src/chart/ui/F2MultiChartControllerDelegate.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "tests/chart/ui/ChartPictureSupport.h"

namespace chart_test {
namespace {

using platform::RunLoop;

// Counts the notifications on either side of a drawing, so a test can tell one complete update
// from none or from a repeated one.
class Ear : public F2MultiChartControllerDelegate {
public:
    void chartControllerWillUpdate(F2MultiChartController&) override { ++will; }
    void chartControllerDidUpdate(F2MultiChartController&) override { ++did; }
    int will = 0, did = 0;
};

// A chart whose preparation waits until the test opens the gate.
class GatedMultiChart : public MultiChart {
public:
    // Both flags belong to the test and are held by reference, so they must outlive the chart,
    // including any use of it on a background thread.
    explicit GatedMultiChart(std::atomic<bool>& gate, std::atomic<bool>& prepared) : gate_(gate), prepared_(prepared) {}
    // Only the first layout waits, and it marks the chart prepared after the base class has
    // finished. Later layouts go straight through, so they cannot block. The first call must come
    // from a thread other than the one that opens the gate; on that thread the loop would never
    // end.
    void AutoFitHeightForWidth() override {
        if (!prepared_) {
            while (!gate_) std::this_thread::yield();
            MultiChart::AutoFitHeightForWidth();
            prepared_ = true;
            return;
        }
        MultiChart::AutoFitHeightForWidth();
    }

private:
    std::atomic<bool>& gate_;
    std::atomic<bool>& prepared_;
};

class ChartControllerTest : public ::testing::Test {
protected:
    // The local zone is set to UTC before any chart is built, so dates do not depend on the
    // machine. The controller is made next because the charts are built with its font metrics.
    void SetUp() override {
        platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
        controller_ = F2MultiChartControllerQuartz::create({0, 0, 568, 300});
        metrics_ = controller_->fontMetrics();
    }
    // The controller goes first, while the zone it worked with is still in force. The zone and the
    // device are process-wide, so they are put back for the tests that follow.
    void TearDown() override {
        controller_.reset();
        platform::text::TimeZone::setLocal(std::nullopt);
        platform::Device::resetForTesting();
    }
    std::shared_ptr<MultiChart> Built(int type = 0, int study = 0) {
        return BuildPicture(PictureSettings(type, study), metrics_);
    }
    // Installs and waits until the controller holds the chart.
    void Install(const std::shared_ptr<MultiChart>& chart, int range) {
        // An install may finish later on the main run loop, so the loop is run for up to ten
        // seconds until the controller returns this very chart. A failed assertion leaves only
        // this helper; the calling test carries on.
        controller_->setMultiChart(chart, range);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return controller_->multiChart() == chart; }, 10));
    }
    std::shared_ptr<F2MultiChartControllerQuartz> controller_;
    std::shared_ptr<FontMetrics> metrics_;
};

// Every gesture is called before any chart is set. Each must return without starting a glide, a
// zoom or a tracking line, so callers need not check for a chart first.
TEST_F(ChartControllerTest, WithoutAChartGesturesChangeNothing) {
    EXPECT_EQ(controller_->zoom(), 1);
    EXPECT_EQ(controller_->pan(), 0);
    EXPECT_FALSE(controller_->canPanLeft());
    EXPECT_FALSE(controller_->isTracking());
    controller_->pan(10, 0);
    controller_->zoom({10, 10}, 50, 0);
    controller_->setZoom(2);
    controller_->panWithVelocity(600, 0);
    controller_->showTrackingA({10, 10});
    controller_->showTrackingB({20, 10});
    EXPECT_FALSE(controller_->isScrolling());
    EXPECT_FALSE(controller_->hasZoomed());
    EXPECT_FALSE(controller_->isTracking());
    EXPECT_EQ(controller_->currentTrackingB().x, F2MultiChartController::kNotShown);
    ASSERT_TRUE(metrics_);
}

// A drag slides the dates with the bars and keeps their labels' density; a zoom chooses it again.
TEST_F(ChartControllerTest, APanKeepsTheDateLabelsAndMovesTheVisibleBars) {
    auto chart = Built();
    Install(chart, 7);
    std::shared_ptr<DateTimeAxis> dates;
    // The price pane is searched before the chart that holds it, and the first date axis found is
    // kept. The casts give both pointers one type, which the braced list needs.
    for (const Chart* c : {static_cast<const Chart*>(chart->GetChart("PRICE").get()), static_cast<const Chart*>(chart.get())})
        for (const auto& a : c->GetAxes(Axis::Bottom).GetAxes())
            if (!dates) dates = std::dynamic_pointer_cast<DateTimeAxis>(a);
    ASSERT_TRUE(dates);
    auto view = controller_->quartzView();
    auto context = platform::ui::GraphicsContext::createBitmap({568, 300}, 2);
    // Every reading below follows a draw, so the labels and the visible range belong to the zoom
    // and pan just set.
    const auto draw = [&] { view->draw(*context, view->bounds()); };
    draw();
    const auto whole = dates->GetLabeller();
    ASSERT_TRUE(whole);
    EXPECT_EQ(dates->FindFirstVisiblePoint(), 0);
    // All 250 bars fit at zoom 1, so the visible indices run from 0 to 249.
    EXPECT_EQ(dates->FindLastVisiblePoint(), 249);

    controller_->setZoom(2);
    draw();
    const auto zoomed = dates->GetLabeller();
    ASSERT_TRUE(zoomed);
    // Labellers are compared by pointer: a different object means the labels were chosen again,
    // the same object means they were kept.
    EXPECT_NE(zoomed, whole) << "twice the width chooses again";
    const int first = dates->FindFirstVisiblePoint(), last = dates->FindLastVisiblePoint();
    // At zoom 2 half of 250 bars, 125, remain in view. The tolerance of two covers bars cut off at
    // the edges.
    EXPECT_NEAR(last - first, 125, 2) << "half the bars in view";

    controller_->pan(-100, 0);
    draw();
    EXPECT_EQ(dates->GetLabeller(), zoomed) << "the same width keeps its labels";
    // Turns the 100 points of the drag into bars through the axis's points per bar. If the plot
    // took the full 568 points, a bar at zoom 2 would be about 4.5 points wide and the drag about
    // 22 bars. Both ends must move by the same number, since the width in view is unchanged.
    const float bars = 100 / dates->GetStep();
    EXPECT_NEAR(first - dates->FindFirstVisiblePoint(), bars, 1) << "dragged right, earlier bars come in";
    EXPECT_NEAR(last - dates->FindLastVisiblePoint(), bars, 1);
}

// The range number decides whether a view carries over. The second chart arrives with range 7 like
// the first and inherits zoom and pan; the third arrives with range 3 and starts at zoom 1.
TEST_F(ChartControllerTest, SameRangeKeepsZoomAndPanAnotherRangeStartsUnzoomed) {
    auto first = Built();
    Install(first, 7);
    EXPECT_EQ(first->GetView(), Rectangle(0, 0, 568, 300)) << "laid out to the view's bounds";
    controller_->setZoom(2);
    controller_->pan(-100, 0);
    const float pan = controller_->pan();
    EXPECT_TRUE(controller_->hasZoomed());
    EXPECT_TRUE(controller_->canPanLeft());
    auto second = Built();
    Install(second, 7);
    EXPECT_FLOAT_EQ(controller_->zoom(), 2);
    EXPECT_FLOAT_EQ(controller_->pan(), pan);
    // Installing the current chart again does nothing: with a comparison present the install runs
    // at once, and the range, the zoom, the pan and the comparison stay.
    controller_->addComparison("XYZ US Equity", SeededBars(250, 99, false).closes, static_cast<int>(0xFF00FF00u));
    const float zoomNow = controller_->zoom(), panNow = controller_->pan();  // the new line's axis took room
    // A different range is passed on purpose. That it stays 7 shows that the whole call is ignored
    // for the current chart, not just the chart argument.
    controller_->setMultiChart(second, 3);
    EXPECT_EQ(controller_->multiChart(), second);
    EXPECT_EQ(controller_->range(), 7);
    EXPECT_FLOAT_EQ(controller_->zoom(), zoomNow);
    EXPECT_FLOAT_EQ(controller_->pan(), panNow);
    EXPECT_EQ(controller_->comparisons(), std::vector<std::string>{"XYZ US Equity"});
    auto third = Built();
    Install(third, 3);
    EXPECT_FLOAT_EQ(controller_->zoom(), 1);
    EXPECT_EQ(controller_->range(), 3);
    controller_->showTrackingA({100, 100});
    EXPECT_TRUE(controller_->isTracking());
    controller_->hideTracking();
    EXPECT_FALSE(controller_->isTracking());
}

// The older chart is requested first and held at the gate while the newer one overtakes it. Only
// then is the gate opened, so the older preparation is certain to finish last.
TEST_F(ChartControllerTest, AnOlderChartFinishingLateIsNotInstalledOverANewerOne) {
    Install(Built(), 7);
    std::atomic<bool> gate{false}, prepared{false};
    auto older = std::make_shared<GatedMultiChart>(gate, prepared);
    // Kept for comparing addresses only. It is not dereferenced, because the chart may already be
    // gone by then.
    const MultiChart* olderChart = older.get();
    std::weak_ptr<MultiChart> olderAlive = older;
    auto newer = Built();
    controller_->setMultiChart(older, 7);
    // With the test's own reference dropped, the weak pointer expires once the installation work
    // lets go of the chart, which makes the end of that work observable.
    older.reset();
    controller_->setMultiChart(newer, 7);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return controller_->multiChart() == newer; }, 10));
    gate = true;
    // The older chart's installation block has run once nothing holds that chart any more.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return olderAlive.expired() || controller_->multiChart().get() == olderChart; }, 10));
    EXPECT_EQ(controller_->multiChart(), newer);
}

TEST_F(ChartControllerTest, AComparisonArrivingWhileANewChartIsPreparedIsDrawnOnIt) {
    Install(Built(), 7);
    std::atomic<bool> gate{false}, prepared{false};
    auto next = std::make_shared<GatedMultiChart>(gate, prepared);
    // Borrows the price pane of an ordinary built chart, so the gated chart has somewhere to draw
    // the comparison line.
    next->AddChart("PRICE", Built()->GetChart("PRICE"), 1);
    controller_->setMultiChart(next, 7);
    // The comparison's data comes while the new chart is still being prepared in the background.
    const BarSeries other = SeededBars(250, 99, false);
    controller_->addComparison("XYZ US Equity", other.closes, static_cast<int>(0xFF00FF00u));
    // Makes sure the comparison was added while the old chart was still in place; otherwise the
    // checks below would pass without testing the hand-over.
    ASSERT_NE(controller_->multiChart(), next);
    gate = true;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return controller_->multiChart() == next; }, 10));
    EXPECT_NE(next->GetChart("PRICE")->GetPlot("XYZ US Equity"), nullptr) << "the comparison line survives the install";
    EXPECT_EQ(controller_->comparisons(), std::vector<std::string>{"XYZ US Equity"});
    // With a comparison present the next chart is installed at once, and the list starts empty.
    auto last = Built();
    // No run loop is turned between this call and the check, so the install has to be complete
    // when the call returns.
    controller_->setMultiChart(last, 7);
    EXPECT_EQ(controller_->multiChart(), last);
    EXPECT_TRUE(controller_->comparisons().empty());
    EXPECT_EQ(last->GetChart("PRICE")->GetPlot("XYZ US Equity"), nullptr);
}

TEST_F(ChartControllerTest, GlideDecaysAndAStallEndsIt) {
    // The virtual clock is in place before the fling starts, so each advance moves the glide by an
    // exact amount of time and the distances can be checked closely.
    platform::Clock::useVirtual(platform::Date{1.7e9});
    Install(Built(), 7);
    // At zoom 4 most of the chart lies outside the view, which leaves the glide room to move
    // without meeting an edge at once.
    controller_->setZoom(4);
    const float start = controller_->pan();
    controller_->panWithVelocity(600, 0);  // a fling to the right reveals earlier bars
    EXPECT_TRUE(controller_->isScrolling());
    // One tick a thirtieth of a second: a faster timer would pan 10 + 9.5 by now.
    RunLoop::main().advance(1.0 / 30.0);
    // 600 points a second times 1/30 of a second is 20 points.
    EXPECT_NEAR(controller_->pan() - start, 20, 0.05) << "600 points a second for a thirtieth of a second";
    const float afterOne = controller_->pan();
    RunLoop::main().advance(1.0 / 30.0);
    // The second tick runs at 600 × 0.9 = 540 points a second, which is 18 points in a thirtieth
    // of a second.
    EXPECT_NEAR(controller_->pan() - afterOne, 18, 0.05) << "the velocity decays by 0.9 a tick";
    // Falling from 600 to below 5 takes 46 ticks at 0.9 each, about 1.5 seconds, so three seconds
    // are ample.
    RunLoop::main().advance(3);
    EXPECT_FALSE(controller_->isScrolling()) << "stops once the velocity falls below 5 points a second";
    // A stall of half a second: the factor would be negative; it is held at 0 and the glide ends.
    controller_->panWithVelocity(600, 0);
    // Only the clock moves; the run loop is not turned. The tick called by hand then sees the half
    // second as one gap, fifteen times the usual interval.
    platform::Clock::advance(0.5);
    controller_->doPanWithVelocity();
    EXPECT_FALSE(controller_->isScrolling());
    // Zooming out mid-glide stops it and starts unzoomed.
    controller_->panWithVelocity(600, 0);
    controller_->zoomOut();
    EXPECT_FALSE(controller_->isScrolling());
    EXPECT_FALSE(controller_->hasZoomed());
    EXPECT_FLOAT_EQ(controller_->zoom(), 1);
}

TEST_F(ChartControllerTest, ComparisonsAndVisibleValues) {
    auto ear = std::make_shared<Ear>();
    controller_->setDelegate(ear);
    // Switched on before the comparisons are added, because the value tags checked below depend on
    // it.
    controller_->setShowAnnotations(true);
    Install(Built(), 7);
    const BarSeries other = SeededBars(250, 99, false);
    controller_->addComparison("XYZ US Equity", other.closes, static_cast<int>(0xFF00FF00u));
    // A repeated name must not add a second entry. The list keeps the order of adding, XYZ before
    // AAA, while the legend further down is sorted by name.
    controller_->addComparison("XYZ US Equity", other.closes, static_cast<int>(0xFF00FF00u));
    controller_->addComparison("AAA US Equity", other.closes, static_cast<int>(0xFFFF00FFu));
    EXPECT_EQ(controller_->comparisons(), (std::vector<std::string>{"XYZ US Equity", "AAA US Equity"}));
    auto price = controller_->multiChart()->GetChart("PRICE");
    // With annotations each comparison line gets a value tag in its colour on the right.
    int tags = 0;
    for (const auto& axis : price->GetAxes(Axis::Right).GetAxes())
        if (auto tag = std::dynamic_pointer_cast<PriceTag>(axis); tag && tag->GetPlot() == price->GetPlot("XYZ US Equity"))
            tags += static_cast<unsigned>(tag->GetColour()) == 0xFF00FF00u;
    EXPECT_EQ(tags, 1);
    const auto& cells = price->GetLegend()->GetCells();
    EXPECT_EQ(cells[cells.size() - 2].first, "AAA US Equity") << "comparison cells are kept in name order";
    EXPECT_EQ(cells.back().first, "XYZ US Equity");
    // Both lines are removed before the drawing checks, which leaves the price line as the source
    // of the visible values.
    controller_->removeComparison("XYZ US Equity");
    controller_->removeComparison("AAA US Equity");
    EXPECT_TRUE(controller_->comparisons().empty());
    EXPECT_EQ(price->GetPlot("XYZ US Equity"), nullptr);

    auto view = controller_->quartzView();
    auto context = platform::ui::GraphicsContext::createBitmap({568, 300}, 2);
    // Another view drawing with the controller as its delegate is not the controller's chart.
    auto stranger = F2WidgetViewQuartz::create({0, 0, 568, 300});
    stranger->setWidget(Built());
    stranger->setDrawingDelegate(controller_);
    stranger->draw(*context, stranger->bounds());
    // Nothing has been reported so far: neither the install and the comparisons nor the other
    // view's drawing counts as an update of this controller's chart.
    EXPECT_EQ(ear->will + ear->did, 0);
    EXPECT_FALSE(controller_->visibleOpen);
    view->draw(*context, view->bounds());
    EXPECT_EQ(ear->will, 1);
    EXPECT_EQ(ear->did, 1);
    // These values are optional and are dereferenced below, so the test stops here if the drawing
    // did not fill them.
    ASSERT_TRUE(controller_->visibleOpen && controller_->visibleClose && controller_->visibleOpenTime);
    // The plot found under this name is a group, and the line itself is looked up inside it under
    // the same name.
    auto line = std::dynamic_pointer_cast<Plots>(price->GetPlot("LINE"))->Get("LINE");
    EXPECT_EQ(*controller_->visibleOpen, line->GetSeries()->GetValue(0));
    // The chart is unzoomed, so the visible open and close are the values of the first and the
    // last of its 250 bars.
    EXPECT_EQ(*controller_->visibleClose, line->GetSeries()->GetValue(249));
    EXPECT_DOUBLE_EQ(*controller_->visibleChangePc,
                     (*controller_->visibleClose - *controller_->visibleOpen) / *controller_->visibleOpen * 100);
    EXPECT_EQ(controller_->visibleOpenTime->secondsSince1970, 1.6e9);
    // The bars are a day apart, so the last of 250 lies 249 × 86400 seconds after the first.
    EXPECT_EQ(controller_->visibleCloseTime->secondsSince1970, 1.6e9 + 249 * 86400.0);
    WritePicture(*context->makeImage(), "controller-phone");
}

TEST_F(ChartControllerTest, WithoutAPricePaneTheDatesComeFromTheSharedTimeAxis) {
    const BarSeries bars = SeededBars(250, 5, false);
    auto multi = std::make_shared<MultiChart>();
    auto pane = std::make_shared<Chart>();
    pane->AddPlot("LINE", std::make_shared<Line>(-1, bars.closes, bars.closes->GetMinimum(), bars.closes->GetMaximum()));
    multi->AddChart("STUDY", pane, 1);
    // The date axis is added to the outer chart and not to the pane, so the visible dates can be
    // found only there.
    multi->AddAxis(std::make_shared<DateTimeAxis>(Axis::Bottom, metrics_, -1, bars.times));
    Install(multi, 7);
    auto ear = std::make_shared<Ear>();
    controller_->setDelegate(ear);
    auto view = controller_->quartzView();
    auto context = platform::ui::GraphicsContext::createBitmap({568, 300}, 2);
    view->draw(*context, view->bounds());
    EXPECT_EQ(ear->did, 1);
    // The pane is named "STUDY" and not "PRICE". The update still completes and fills the dates,
    // but the price values stay empty.
    EXPECT_FALSE(controller_->visibleOpen) << "no price pane, no prices";
    ASSERT_TRUE(controller_->visibleOpenTime && controller_->visibleCloseTime);
    EXPECT_EQ(controller_->visibleOpenTime->secondsSince1970, 1.6e9);
    EXPECT_EQ(controller_->visibleCloseTime->secondsSince1970, 1.6e9 + 249 * 86400.0);
}

}  // namespace
}  // namespace chart_test
