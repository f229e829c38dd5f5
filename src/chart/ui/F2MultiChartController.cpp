/*
 * Holds the multi-chart on display and applies every pan, zoom, tracking and comparison change to
 * it, then asks the chart view to redraw. A replacement chart may be prepared on a background
 * queue, but it is installed on the main thread, and generation_ discards preparations that a
 * newer request has overtaken. A timer drives the glide after a pan. After each draw the visible
 * prices and dates are recomputed before the delegate is told, so the delegate reads values that
 * match the picture.
 */
#include "src/chart/ui/F2MultiChartController.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/axes/PriceTag.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/ui/CoreGraphicsFontMetrics.h"
#include "src/chart/ui/F2MultiChartControllerDelegate.h"

using namespace Kestrolan::Mobile::UI;

std::shared_ptr<F2MultiChartController> F2MultiChartController::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2MultiChartController>(frame);
}

F2MultiChartController::F2MultiChartController(const platform::ui::Rect& frame) : frame_(frame) {}

// The timer block holds the controller weakly, so the controller can die during a glide; the
// repeating timer must then be stopped here.
F2MultiChartController::~F2MultiChartController() {
    if (inertiaTimer_) inertiaTimer_->invalidate();
}

// Uses shared_from_this, so the controller must already be owned by a shared_ptr.
void F2MultiChartController::setChartView(const std::shared_ptr<F2ChartView>& view) {
    chartView_ = view;
    if (chartView_) chartView_->setDrawingDelegate(shared_from_this());
}

void F2MultiChartController::setFont(const platform::ui::Font& font) {
    // The null check makes the first call build the metrics even if the font equals the initial
    // value of font_.
    if (fontMetrics_ && font == font_) return;
    font_ = font;
    fontMetrics_ = std::make_shared<CoreGraphicsFontMetrics>(font);
}

// The first chart is installed at once, without carrying anything over. A later one takes the view
// rectangle of the current chart and, if the range is the same, its zoom and pan. The block holds
// a strong reference, so the controller lives until the work is done.
void F2MultiChartController::setMultiChart(const MultiChartPtr& multiChart, int range) {
    auto self = shared_from_this();
    auto work = [self, multiChart, range] {
        // Counted before any early return, so even a null chart or the one already shown cancels a
        // preparation under way.
        const std::uint64_t generation = ++self->generation_;
        self->arrivedWhilePreparing_.clear();
        self->preparing_ = false;
        if (!self->multiChart_) {
            self->doSetMultiChart(multiChart, range);
            return;
        }
        if (!multiChart || multiChart == self->multiChart_) return;
        // The state is copied here on the main thread, so that prepare touches nothing but the new
        // chart and can run on another queue.
        const Rectangle view = self->multiChart_->GetView();
        const float zoom = self->multiChart_->GetZoom();
        const float pan = self->multiChart_->GetPan();
        // Zoom and pan from a different range would point at unrelated data, so they are carried
        // over only within the same range.
        const bool sameRange = range == self->range_;
        auto prepare = [multiChart, view, zoom, pan, sameRange] {
            multiChart->SetView(view);
            if (sameRange) {
                multiChart->SetZoom(zoom);
                multiChart->SetPan(pan);
            }
            multiChart->AutoFitHeightForWidth();
        };
        // With comparisons on the chart, the replacement is prepared and installed in the same
        // step on the main thread; otherwise the fitting is done in the background and preparing_
        // marks the time in between.
        if (self->comparisons_.empty()) {
            self->preparing_ = true;
            platform::dispatch::Queue::global()->async([self, multiChart, range, generation, prepare] {
                prepare();
                platform::dispatch::Queue::main()->async([self, multiChart, range, generation] {
                    // Only the latest chart asked for is installed, whichever finishes first.
                    if (generation != self->generation_) return;
                    self->preparing_ = false;
                    self->doSetMultiChart(multiChart, range);
                    // Comparisons whose data came while the chart was prepared went to the chart
                    // it replaces: they are drawn on the new one too.
                    auto arrived = std::move(self->arrivedWhilePreparing_);
                    // Cleared after the move, because a moved-from container has an unspecified
                    // content.
                    self->arrivedWhilePreparing_.clear();
                    for (const auto& c : arrived) self->addComparison(c.name, c.closes, c.colour);
                });
            });
        } else {
            prepare();
            self->doSetMultiChart(multiChart, range);
        }
    };
    if (platform::isMainThread())
        work();
    else
        platform::dispatch::Queue::main()->async(work);
}

void F2MultiChartController::doSetMultiChart(const MultiChartPtr& multiChart, int range) {
    if (!multiChart || multiChart == multiChart_) return;
    // Runs while multiChart_ is still the old chart, so a glide started there does not carry on
    // into the new one.
    pan(0, 0);
    // These names belong to plots on the old chart; the new one starts without them.
    comparisons_.clear();
    multiChart_ = multiChart;
    chartCreated(multiChart_);
    if (chartView_) chartView_->chartUIView().layoutSubviews();
    updateChartView();
    range_ = range;
}

// The pointer is reset as well as the timer invalidated, because isScrolling reads the pointer.
void F2MultiChartController::stopScrolling() {
    if (inertiaTimer_) {
        inertiaTimer_->invalidate();
        inertiaTimer_.reset();
    }
}

bool F2MultiChartController::isScrolling() const { return inertiaTimer_ != nullptr; }

// Stops a glide before moving, so pan(0, 0) serves throughout as a plain stop that also refits and
// redraws.
void F2MultiChartController::pan(float dx, float dy) {
    stopScrolling();
    if (!multiChart_) return;
    multiChart_->Pan(dx, dy);
    autofitHeightForWidth();
    updateChartView();
}

// Starts a glide at the given speed in points per second, replacing one already running. The timer
// goes on the current run loop, so the calling thread must have one that runs.
void F2MultiChartController::panWithVelocity(float vx, float vy) {
    if (!multiChart_) return;
    // Set before the first tick so that its elapsed time is measured from the start of the glide.
    lastStep_ = platform::Clock::now().secondsSince1970;
    velocityX_ = vx;
    velocityY_ = vy;
    stopScrolling();
    std::weak_ptr<F2MultiChartController> weak = weak_from_this();
    inertiaTimer_ = platform::RunLoop::current().scheduleTimer(1.0 / 30.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->doPanWithVelocity();
    });
}

// One step of the glide. Movement follows the time really elapsed, so late ticks do not slow it.
// With ticks 1/30 s apart the factor is 1 - 3/30 = 0.9: a speed of 300 moves 10 points, falls to
// 270, and drops below 5 after 39 ticks, about 1.3 s.
void F2MultiChartController::doPanWithVelocity() {
    if (!multiChart_) return;
    const double now = platform::Clock::now().secondsSince1970;
    const double dt = now - lastStep_;
    // A stall of a third of a second or more would turn the factor negative: the glide ends.
    const auto factor = static_cast<float>(std::clamp(1.0 - 3.0 * dt, 0.0, 1.0));
    multiChart_->Pan(static_cast<float>(-dt * velocityX_), static_cast<float>(-dt * velocityY_));
    velocityX_ *= factor;
    velocityY_ *= factor;
    autofitHeightForWidth();
    updateChartView();
    lastStep_ = now;
    // Once both speeds are below 5, pan(0, 0) ends the glide by invalidating the timer.
    if (std::fabs(velocityX_) < 5 && std::fabs(velocityY_) < 5) pan(0, 0);
}

void F2MultiChartController::zoom(const Point& point, float spanWidth, float spanHeight) {
    if (!multiChart_) return;
    // Ends a glide first, so its next tick does not shift the area just zoomed to.
    pan(0, 0);
    hasZoomed_ = true;
    multiChart_->Zoom(point, spanWidth, spanHeight);
    autofitHeightForWidth();
    updateChartView();
}

void F2MultiChartController::zoomOut() {
    hasZoomed_ = false;
    stopScrolling();
    if (!multiChart_) return;
    multiChart_->ZoomOut();
    updateChartView();
}

// Without a chart the zoom is 1, never 0, so callers can divide by this fallback.
float F2MultiChartController::zoom() const { return multiChart_ ? multiChart_->GetZoom() : 1.0f; }

// Leaves the pan to the caller: to hold a point in place, set the zoom first and then a pan worked
// out from the resulting zoom.
void F2MultiChartController::setZoom(float zoom) {
    if (!multiChart_) return;
    hasZoomed_ = true;
    multiChart_->SetZoom(zoom);
    autofitHeightForWidth();
    updateChartView();
}

float F2MultiChartController::pan() const { return multiChart_ ? multiChart_->GetPan() : 0.0f; }

// Sets an absolute pan, unlike pan(dx, dy), and does not stop a glide.
void F2MultiChartController::setPan(float pan) {
    if (!multiChart_) return;
    multiChart_->SetPan(pan);
    autofitHeightForWidth();
    updateChartView();
}

bool F2MultiChartController::canPanLeft() const { return multiChart_ && multiChart_->GetMaximumPanLeft() > 0; }

// Refits the vertical scale to the data now in view, so it is called after each change of pan or
// zoom and after layout.
void F2MultiChartController::autofitHeightForWidth() {
    if (!multiChart_) return;
    multiChart_->AutoFitHeightForWidth();
    updateChartView();
}

void F2MultiChartController::showTrackingA(const Point& point) {
    if (!multiChart_) return;
    multiChart_->ShowTrackingA(point);
    updateChartView();
    // Keeps the point as it was given, so a later pan can measure its distance from the line.
    // Without a chart nothing is stored.
    trackingA_ = point;
}

void F2MultiChartController::showTrackingB(const Point& point) {
    if (!multiChart_) return;
    multiChart_->ShowTrackingB(point);
    updateChartView();
    trackingB_ = point;
}

void F2MultiChartController::hideTracking() {
    if (multiChart_) {
        multiChart_->HideTracking();
        updateChartView();
    }
    // Both points are reset even when there is no chart, so kNotShown reliably means that no line
    // is on show.
    trackingA_ = trackingB_ = Point{kNotShown, kNotShown};
}

void F2MultiChartController::updateChartView() {
    if (chartView_) chartView_->chartUIView().setNeedsDisplay();
}

// Draws another series in the price pane on a scale of its own, with a legend cell and, if
// annotations are on, a price tag. Needs a chart with a "PRICE" pane and does nothing for a name
// already plotted there.
void F2MultiChartController::addComparison(const std::string& name,
                                           const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& closes,
                                           int colour) {
    if (!multiChart_ || !closes) return;
    // While a replacement is being prepared, the comparison is remembered for it and also drawn on
    // the current chart below. A repeated name is kept once, with the data that came first.
    if (preparing_ && std::none_of(arrivedWhilePreparing_.begin(), arrivedWhilePreparing_.end(),
                                   [&](const PendingComparison& c) { return c.name == name; }))
        arrivedWhilePreparing_.push_back({name, closes, colour});
    auto price = multiChart_->GetChart("PRICE");
    if (!price || price->GetPlot(name)) return;
    // This axis is not added to the chart; it is built just to get the lower and upper limits for
    // these closes, which the line and its price tag then share.
    ValueAxis axis(Axis::Left, fontMetrics_, static_cast<int>(0xff868686u), closes->GetMinimum(),
                   closes->GetMaximum(), true);
    const double lo = axis.GetMinimum(), hi = axis.GetMaximum();
    auto line = std::make_shared<Line>(colour, closes, lo, hi);
    price->AddPlot(name, line);
    comparisons_.push_back(name);
    // The cell is added only when the pane's legend is a LegendAxis; otherwise the line is still
    // drawn.
    if (auto legend = std::dynamic_pointer_cast<LegendAxis>(price->GetLegend())) {
        auto formatter = std::make_shared<Kestrolan::Mobile::Util::DecimalNumberFormatter>(4, 5);
        legend->AddCell(std::make_shared<LegendCell>(name, fontMetrics_, closes, formatter, colour, true));
        legend->DoLayout();
    }
    if (showAnnotations_) {
        auto formatter = std::make_shared<Kestrolan::Mobile::Util::DecimalNumberFormatter>(2, 4);
        price->AddAxis(std::make_shared<PriceTag>(Axis::Right, fontMetrics_, colour, lo, hi, line, formatter));
    }
    // Laid out again because the new legend cell or price tag can change the space needed.
    multiChart_->Layout();
    updateChartView();
}

void F2MultiChartController::removeComparison(const std::string& name) {
    std::erase(comparisons_, name);
    // Without this, a comparison removed during a preparation would come back when the new chart
    // is installed.
    std::erase_if(arrivedWhilePreparing_, [&](const PendingComparison& c) { return c.name == name; });
    if (!multiChart_) return;
    if (auto price = multiChart_->GetChart("PRICE")) {
        price->RemovePlot(name);
        updateChartView();
    }
}

void F2MultiChartController::chartViewDidLayoutSubviews(F2ChartView& view) {
    // Calls from a view other than the current one are ignored, here and in the two drawing
    // callbacks.
    if (&view == chartView_.get()) autofitHeightForWidth();
}

void F2MultiChartController::chartViewWillDrawInRect(F2ChartView& view, const platform::ui::Rect&) {
    if (&view != chartView_.get()) return;
    if (auto delegate = delegate_.lock()) delegate->chartControllerWillUpdate(*this);
}

void F2MultiChartController::chartViewDidDrawInRect(F2ChartView& view, const platform::ui::Rect&) {
    if (&view != chartView_.get()) return;
    // Must come before the delegate call, which would otherwise see the values of the previous
    // draw.
    computeVisibleValues();
    if (auto delegate = delegate_.lock()) delegate->chartControllerDidUpdate(*this);
}

void F2MultiChartController::computeVisibleValues() {
    // Everything is cleared first, so a missing chart, plot or time axis leaves empty values
    // rather than those of an earlier chart.
    visibleOpen = visibleHigh = visibleLow = visibleClose = visibleChangeNet = visibleChangePc = std::nullopt;
    visibleOpenTime = visibleCloseTime = std::nullopt;
    if (!multiChart_) return;
    // Without a "PRICE" pane there are no prices to read, but the dates still come from the
    // multi-chart's own time axis.
    auto price = multiChart_->GetChart("PRICE");
    std::shared_ptr<Plot> main;
    if (price) {
        // "OHLC" is preferred over "LINE". The "LINE" entry may itself be a group of plots, in
        // which case the plot named "LINE" inside it is used; if the group has none, the prices
        // stay empty.
        main = price->GetPlot("OHLC");
        if (!main) {
            main = price->GetPlot("LINE");
            if (auto group = std::dynamic_pointer_cast<Plots>(main)) main = group->Get("LINE");
        }
    }
    if (main) {
        const double open = main->GetOpenForCurrentRange();
        const double close = main->GetCloseForCurrentRange();
        visibleChangeNet = close - open;
        // The change is a percentage of the open: from 50 to 52 is a net change of 2 and 4
        // percent.
        visibleChangePc = (close - open) / open * 100;
        visibleOpen = open;
        visibleHigh = main->GetHighForCurrentRange();
        visibleLow = main->GetLowForCurrentRange();
        visibleClose = close;
    }
    // Returns the last date axis among the bottom axes, or null if there is none.
    auto lastDateAxis = [](const Chart& chart) -> std::shared_ptr<DateTimeAxis> {
        std::shared_ptr<DateTimeAxis> found;
        for (const auto& a : chart.GetAxes(Axis::Bottom).GetAxes())
            if (auto d = std::dynamic_pointer_cast<DateTimeAxis>(a)) found = d;
        return found;
    };
    auto axis = price ? lastDateAxis(*price) : nullptr;
    // The price pane's own time axis wins; the shared one is the fallback.
    if (!axis) axis = lastDateAxis(*multiChart_);
    // The length check keeps an empty series from being indexed.
    if (axis && axis->GetTimes() && axis->GetTimes()->GetLength() > 0) {
        // Both ends come from points the axis reports as visible, so the dates follow pan and
        // zoom; any fraction is dropped.
        visibleOpenTime = platform::Date{std::floor(axis->GetTimes()->GetValue(axis->FindFirstVisiblePoint()))};
        visibleCloseTime = platform::Date{std::floor(axis->GetTimes()->GetValue(axis->FindLastVisiblePoint()))};
    }
}
