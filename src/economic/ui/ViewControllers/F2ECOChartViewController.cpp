/*
 * Fetches a ticker's bars and shows them as a chart, with overlays for loading and for missing
 * data. Loading the view builds the chart and overlays and then starts a forced refresh, which
 * turns into a date range and a fetch. Arriving bars are drawn at once, and the completion call
 * settles which overlay remains. One flag admits a single fetch at a time and a timer bounds the
 * wait; both are cleared by the first bars, by completion or by the time-out. The flag for a
 * forced fetch is kept for the answers, which decide by it how to fade and label the chart.
 */
#include "src/economic/ui/ViewControllers/F2ECOChartViewController.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/Calendar.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/chart/fetch/F2ChartFetchOperation.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/ui/F2InteractiveChartDecorator.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/economic/Model/Chart/F2ECOChartBuilder.h"
#include "src/economic/ui/App/F2ECOUI.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2MessageDialog/F2MessageDialogView.h"

using namespace platform::ui;

namespace {

bool onPhone() { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

// The label starts hidden, has a clear background so the chart shows through, and stretches with
// its parent.
std::shared_ptr<Label> overlayLabel(const Rect& frame, const char* text, const Color& colour, const Font& font) {
    auto label = Label::create(frame);
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(font);
    label->setText(text);
    label->setBackgroundColor(Color::clear());
    label->setHidden(true);
    return label;
}

}  // namespace

int F2ECOChartViewController::numberOfYearsToFetch() { return onPhone() ? 5 : 10; }

std::shared_ptr<F2ECOChartViewController> F2ECOChartViewController::initWithTicker(std::string ticker,
                                                                                   const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2ECOChartViewController>(userContext);
    screen->ticker_ = std::move(ticker);
    // Without a user context or its tick manager the member stays null, and fetchRange then sends
    // no request.
    if (userContext && userContext->tarvoTickManager()) screen->tickManager_ = userContext->tarvoTickManager()->manager();
    // This size is provisional; loadView and later layout passes set the real frame.
    screen->controller_ = F2MultiChartControllerQuartz::create(Rect{0, 0, 480, 400});
    screen->controller_->setFont(F2ECOUI::chartFont());
    return screen;
}

F2ECOChartViewController::~F2ECOChartViewController() {
    // Stops the timer early; its callback holds the screen weakly and would do nothing anyway.
    if (isFetchingTimer_) isFetchingTimer_->invalidate();
}

// Gives null if the controller is not the Quartz kind. initWithTicker creates that kind, which is
// why loadView can use the result unchecked.
std::shared_ptr<View> F2ECOChartViewController::chartView() const {
    auto quartz = std::dynamic_pointer_cast<F2MultiChartControllerQuartz>(controller_);
    return quartz ? std::static_pointer_cast<View>(quartz->quartzView()) : nullptr;
}

void F2ECOChartViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    chartDecorator_ = F2InteractiveChartDecorator::initWithParentView(root, controller_);
    root->setBackgroundColor(F2ECOUI::chartBackgroundColor());
    const Rect whole{0, 0, root->bounds().size.width, root->bounds().size.height};
    noDataLabel_ = overlayLabel(whole, kNoDataText, F2ECOUI::chartNoDataTextColor(), F2ECOUI::chartNoDataFont());
    // The label is added before the chart and so lies beneath it until viewWillAppear brings the
    // overlays forward.
    root->addSubview(noDataLabel_);
    auto chart = chartView();
    chart->setFrame(root->bounds());
    chart->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    chart->setBackgroundColor(root->backgroundColor());
    controller_->setDelegate(std::static_pointer_cast<F2ECOChartViewController>(shared_from_this()));
    root->addSubview(chart);
    chart->setNeedsLayout();
    loadingIndicator_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    const double scale = Screen::main().scale();
    // Rounds to whole device pixels so the spinner is not drawn blurred: at scale 2, 141.3 becomes
    // 282.6, then 283, and ends as 141.5.
    const auto round = [scale](double v) { return std::round(v * scale) / scale; };
    const auto size = loadingIndicator_->bounds().size;
    loadingIndicator_->setFrame(Rect{round((root->bounds().size.width - size.width) / 2), round((root->bounds().size.height - size.height) / 2),
                                     size.width, size.height});
    loadingIndicator_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                           AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    loadingIndicator_->setHidesWhenStopped(true);
    // The shrinking comes after the frame is set, so the centring above works with the unscaled
    // size.
    if (onPhone()) loadingIndicator_->setTransform(AffineTransform::scale(0.7, 0.7));
    root->addSubview(loadingIndicator_);
    loadingLabel_ = overlayLabel(whole, kLoadingText, F2ECOUI::chartLoadingTextColor(), F2ECOUI::chartLoadingFont());
    root->addSubview(loadingLabel_);
}

void F2ECOChartViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The first load is forced so that the spinner and loading text appear; it needs the views
    // built in loadView.
    refresh(true);
}

void F2ECOChartViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    auto root = view();
    // The order matters: the last view brought forward, the spinner, ends on top.
    root->bringSubviewToFront(noDataLabel_.get());
    root->bringSubviewToFront(loadingLabel_.get());
    root->bringSubviewToFront(loadingIndicator_.get());
    const auto spinner = loadingIndicator_->frame();
    // Puts the text right under the spinner, replacing the full-size frame from loadView. On the
    // pad a spinner at y 180 with height 37 gives y 217; the phone moves the text 3 points up.
    loadingLabel_->setFrame(Rect{loadingLabel_->frame().origin.x, spinner.origin.y + spinner.size.height - (onPhone() ? 3 : 0),
                                 loadingLabel_->frame().size.width, 24});
    root->setClipsToBounds(true);
}

void F2ECOChartViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    // Leaves 15 points free on both sides and 5 at the top, down to the lower edge: a 320 by 200
    // view gives a chart of 290 by 195.
    if (auto chart = chartView()) chart->setFrame(Rect{15, 5, view()->bounds().size.width - 30, view()->bounds().size.height - 5});
}

void F2ECOChartViewController::refresh(bool force) {
    const auto now = platform::Date::now();
    const auto start = platform::text::Calendar::adding(now, platform::text::Calendar::Unit::Year, -numberOfYearsToFetch());
    fetchRange(F2ChartFetcherRange::rangeWithFromDate(start, now, kMonthlyBars), force);
}

void F2ECOChartViewController::fetchRange(const std::shared_ptr<F2ChartFetcherRange>& range, bool force) {
    if (noDataLabel_) noDataLabel_->setHidden(true);
    // A call during a running fetch is dropped, including its range and its force flag, so the
    // running fetch keeps the mode it began with.
    if (isFetching_) return;
    isFetching_ = true;
    isForced_ = force;
    std::weak_ptr<F2ECOChartViewController> weak = std::static_pointer_cast<F2ECOChartViewController>(shared_from_this());
    // The timer is armed before the request is sent, so endFetch can stop it even if an answer
    // arrives during the call.
    isFetchingTimer_ = platform::RunLoop::main().scheduleTimer(kFetchTimeoutSeconds, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self) return;
        KXLOG_WARN(KXConsoleCategory::LOG, "%s", kTimeoutLog);
        self->isFetchingTimer_.reset();
        self->isFetching_ = false;
        // A fetch given up must not leave the screen waiting: the spinner stops and the chart shows.
        if (self->loadingIndicator_) self->loadingIndicator_->stopAnimating();
        if (self->loadingLabel_) self->loadingLabel_->setHidden(true);
        self->animateToAlpha(1.0);
    });
    // Before the view is loaded there is no spinner and nothing to show. The loading label is
    // created in the same loadView, so testing the spinner covers both.
    if (force && loadingIndicator_) {
        loadingIndicator_->startAnimating();
        animateToAlpha(kFadedAlpha);
        loadingLabel_->setHidden(false);
    }
    if (!tickManager_) return;  // no bar cache (no user services): the time-out ends it
    F2ChartFetchOperation::fetchWithManager(
        tickManager_, range, false, ticker_, {},
        [weak](const std::string&, const Kestrolan::Mobile::Util::OHLC& bars, bool cached) {
            if (auto self = weak.lock()) self->chartFetchSecurityUpdate(bars, cached);
        },
        [](const std::string&, const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>&) {},
        [weak](const std::string&, std::int32_t dataSource) {
            if (auto self = weak.lock()) self->chartFetchCompleted(dataSource);
        });
}

// Draws the bars as they arrive. In a forced fetch cached bars keep the loading text and a chart
// at 0.4 alpha, because fresher bars may follow, while fresh bars bring it to 1.0. An unforced
// fetch shows both kinds fully.
void F2ECOChartViewController::chartFetchSecurityUpdate(const Kestrolan::Mobile::Util::OHLC& bars, bool cached) {
    if (noDataLabel_) noDataLabel_->setHidden(true);
    if (auto chart = chartView()) chart->setHidden(false);
    if (isForced_) {
        if (loadingLabel_) loadingLabel_->setHidden(!cached);
        animateToAlpha(cached ? kFadedAlpha : 1.0);
    } else {
        if (loadingLabel_) loadingLabel_->setHidden(true);
        animateToAlpha(1.0);
    }
    F2ECOChartBuilder builder(controller_->fontMetrics());
    auto empty = std::make_shared<Kestrolan::Mobile::Util::Timeseries>();
    // The first two series are passed empty, so only closing prices against their times are
    // plotted.
    controller_->setMultiChart(builder.buildWithActuals(empty, std::make_shared<Kestrolan::Mobile::Util::Timeseries>(), bars.closes, bars.times),
                               kCustomRange);
    // The first bars end the wait, cached ones too: the time-out no longer applies and a new fetch
    // may start.
    endFetch();
}

// Settles the final state from the data source. With 0 the chart is hidden and the no-data text
// appears; with another value the chart stays. A forced fetch that ends with 1 also announces
// cached data.
void F2ECOChartViewController::chartFetchCompleted(std::int32_t dataSource) {
    if (loadingIndicator_) loadingIndicator_->stopAnimating();
    if (auto chart = chartView()) chart->setHidden(dataSource == 0);
    if (noDataLabel_) noDataLabel_->setHidden(dataSource != 0);
    if (loadingLabel_) loadingLabel_->setHidden(true);
    dataSource_ = dataSource;
    if (dataSource == 1 && isForced_) showCachedDataLabel();
    // Cached bars may have left the chart at 0.4, so it is brought back to full alpha here.
    if (auto chart = chartView(); chart && chart->alpha() != 1.0) animateToAlpha(1.0);
    endFetch();
}

// May run twice for one fetch, after the bars and again at completion; the second run finds no
// timer and changes nothing.
void F2ECOChartViewController::endFetch() {
    if (isFetchingTimer_) isFetchingTimer_->invalidate();
    isFetchingTimer_.reset();
    isFetching_ = false;
}

void F2ECOChartViewController::animateToAlpha(double alpha) {
    auto chart = chartView();
    auto label = noDataLabel_;
    // Chart and no-data label fade together, so the label is not left faint when it is shown. The
    // block holds copies of the pointers and does not need the screen.
    View::animate(0.3, [chart, label, alpha] {
        if (chart) chart->setAlpha(alpha);
        if (label) label->setAlpha(alpha);
    });
}

void F2ECOChartViewController::showCachedDataLabel() {
    std::weak_ptr<F2ECOChartViewController> weak = std::static_pointer_cast<F2ECOChartViewController>(shared_from_this());
    // The delay of 1 s outlasts the 0.3 s fade. The screen may be gone by then, hence the weak
    // pointer and the check.
    platform::dispatch::Queue::main()->after(1.0, [weak] {
        auto self = weak.lock();
        if (self && self->chartView()) F2MessageDialogView::displayMessage(kCachedText, 0, self->chartView());
    });
}

void F2ECOChartViewController::chartControllerDidUpdate(F2MultiChartController&) {
    // Uses viewIfLoaded() so that a chart update does not itself load the view. The new layout
    // pass applies the chart's margins again.
    if (auto root = viewIfLoaded()) root->setNeedsLayout();
}
