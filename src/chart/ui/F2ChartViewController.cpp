/*
 * Drives the chart screen of one security: it loads the chart settings, asks a fetch operation for
 * price bars and comparison series, builds a chart from the bars and hands it to the chart
 * controller. fetchRange starts the cycle; securityUpdate, comparisonUpdate and completion take
 * what the operation delivers, and each ends the fetching state through endFetching. isFetching_
 * turns away overlapping requests, and a one-shot watchdog clears it when nothing arrives in time.
 * The chart controller reports back through chartControllerDidUpdate, which fills the range and
 * period labels. A shared_ptr must own the screen, since view loading and fetching call
 * shared_from_this().
 */
#include "src/chart/ui/F2ChartViewController.h"

#include <cmath>
#include <mutex>
#include <set>
#include <utility>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/Timer.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/colors/F2QuoteColor.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/fetch/F2ChartFetchOperation.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageDialogInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::View;

namespace {

// Function-local statics are built on first use, so a factory can be installed even from another
// file's static initialiser.
std::mutex& colorsFactoryMutex() {
    static std::mutex mutex;
    return mutex;
}
// Returns a reference, so the caller must hold colorsFactoryMutex for as long as it reads or
// writes the slot.
F2ChartViewController::ColorsFactory& colorsFactorySlot() {
    static F2ChartViewController::ColorsFactory factory;  // guarded by colorsFactoryMutex
    return factory;
}

// The palettes of the chart settings (F2QuoteColor) for the chart's colour mode.
class PaletteComparisonColors : public F2ChartComparisonColors {
public:
    PaletteComparisonColors(int colorMode, int count) : colors_(colorMode, count) {}
    std::uint32_t intColorForSecurity(const std::string& security) override {
        return colors_.intColorForSecurity(security);
    }

private:
    F2QuoteColor colors_;
};

// Falls back to the system font at the same size when the theme has no such font.
Font themeFont(std::optional<Font> font, double size) { return font ? *font : Font::systemFont(size); }

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

constexpr AutoresizingMask kFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

}  // namespace

// Each service may end up empty, and the screen copes: without a tick manager fetchRange starts
// nothing, without a store the settings are neither loaded nor saved, and without a dialog the
// cached-data notice is dropped.
F2ChartScreenServices F2ChartScreenServices::servicesFor(const std::shared_ptr<F2UserContext>& userContext) {
    F2ChartScreenServices services;
    if (!userContext) return services;
    if (const auto& holder = userContext->tarvoTickManager()) services.tickManager = holder->manager();
    services.keyValueStore = userContext->keyValueStore();
    if (const auto& interfaces = userContext->interfaceManager())
        services.messageDialog = interfaces->providerForInterface<F2MessageDialogInterface>();
    return services;
}

// Takes effect at the next fetch, because fetchRange makes a new colour source each time. An empty
// factory brings back the built-in palettes.
void F2ChartViewController::setComparisonColorsFactory(ColorsFactory factory) {
    std::lock_guard lock(colorsFactoryMutex());
    colorsFactorySlot() = std::move(factory);
}

std::shared_ptr<F2ChartViewController> F2ChartViewController::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    return initWithModel(model, userContext, F2ChartScreenServices::servicesFor(userContext));
}

std::shared_ptr<F2ChartViewController> F2ChartViewController::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext,
    F2ChartScreenServices services) {
    return makeScreen<F2ChartViewController>(model, userContext, std::move(services));
}

// A null model is accepted and leaves the ticker and title empty. Nothing here may call
// shared_from_this(), as no shared_ptr owns the object yet; the delegate is therefore set in
// viewDidLoad.
F2ChartViewController::F2ChartViewController(const std::shared_ptr<QuoteSecurityModel>& model,
                                             const std::shared_ptr<F2UserContext>& userContext,
                                             F2ChartScreenServices services)
    : F2ViewController(userContext), model_(model), services_(std::move(services)) {
    security_ = model_ ? model_->securityTickerString() : std::string();
    setTitle(security_);
    chartSettings_ = F2ChartSettings::create(security_);
    if (services_.keyValueStore) chartSettings_->loadFromKeyValueStore(*services_.keyValueStore);
    dayFormatter_ = platform::text::DateFormatter::create();
    // Day, month and two-digit year in the order of the user's locale.
    const auto dayPattern =
        platform::text::DateFormatter::dateFormatFromTemplate("ddMMyy", platform::text::Locale::current());
    dayFormatter_->setDateFormat(dayPattern.empty() ? std::string("dd/MM/yy") : dayPattern);
    // The size is only a starting value; viewDidLoad fits the chart view to the root view's
    // bounds.
    controller_ = F2MultiChartControllerQuartz::create({0, 0, 480, 400});
    controller_->setFont(themeFont(UIFontF2Theme::F2kestrolanUnicodeI(10), 10));
}

// Timer and fetch callbacks hold the screen weakly, so a late one finds nothing to lock;
// cancelling here also stops work that no longer has a receiver.
F2ChartViewController::~F2ChartViewController() {
    if (isFetchingTimer_) isFetchingTimer_->invalidate();
    if (operation_) operation_->cancel();
    if (model_) model_->removeObserver(static_cast<const platform::Object*>(this));
}

// Gives null when the controller's chart view is not a View, so callers test the result before
// using it.
std::shared_ptr<View> F2ChartViewController::chartView() const {
    return std::dynamic_pointer_cast<View>(controller_->chartView());
}

void F2ChartViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    const auto bounds = root->bounds();
    root->setBackgroundColor(UIColorF2Theme::F2gray1());

    noDataLabel_ = Label::create(bounds);
    noDataLabel_->setAutoresizingMask(kFlexibleSize);
    noDataLabel_->setTextColor(Color::white(0.9, 0.9));
    noDataLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    noDataLabel_->setFont(themeFont(UIFontF2Theme::F2kestrolanUnicodeI(17), 17));
    noDataLabel_->setBackgroundColor(Color::clear());
    noDataLabel_->setText(kNoDataText);
    noDataLabel_->setHidden(true);
    root->addSubview(noDataLabel_);

    if (auto chart = chartView()) {
        chart->setFrame(bounds);
        chart->setAutoresizingMask(kFlexibleSize);
        chart->setBackgroundColor(root->backgroundColor());
        root->addSubview(chart);
    }
    // Set once the labels' host view is loaded; chartControllerDidUpdate also checks
    // isViewLoaded() because it writes to labels made below.
    controller_->setDelegate(std::dynamic_pointer_cast<F2MultiChartControllerDelegate>(shared_from_this()));

    loadingIndicator_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::WhiteLarge);
    const double scale = platform::ui::Screen::main().scale();
    auto frame = loadingIndicator_->frame();
    // Centres the spinner and rounds to whole device pixels to keep it sharp: with 320 points of
    // width, a 37-point spinner gives 141.5, which stays 141.5 at scale 2 but becomes 142 at scale
    // 1.
    frame.origin.x = std::round((bounds.size.width - frame.size.width) / 2 * scale) / scale;
    frame.origin.y = std::round((bounds.size.height - frame.size.height) / 2 * scale) / scale;
    loadingIndicator_->setFrame(frame);
    loadingIndicator_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                           AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    // Scaled down after the frame is set, so the centring above works with the unscaled size.
    if (!isPad()) loadingIndicator_->setTransform(platform::ui::AffineTransform::scale(0.7, 0.7));
    root->addSubview(loadingIndicator_);

    loadingLabel_ = Label::create(bounds);
    loadingLabel_->setAutoresizingMask(kFlexibleSize);
    loadingLabel_->setTextColor(Color::white(0.9, 0.9));
    loadingLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    loadingLabel_->setFont(themeFont(UIFontF2Theme::F2avenirHeavy(isPad() ? 16 : 11), isPad() ? 16 : 11));
    loadingLabel_->setText(kLoadingText);
    loadingLabel_->setBackgroundColor(Color::clear());
    loadingLabel_->setHidden(true);
    root->addSubview(loadingLabel_);

    // Both labels start with an empty frame; they get their size from viewDidLayoutSubviews once
    // chartControllerDidUpdate has given them text.
    rangeLabel_ = Label::create(platform::ui::Rect{});
    rangeLabel_->setFont(themeFont(UIFontF2Theme::F2avenirBlack(10), 10));
    rangeLabel_->setBackgroundColor(Color::clear());
    rangeLabel_->setTextColor(UIColorF2Theme::F2amber());
    periodLabel_ = Label::create(platform::ui::Rect{});
    periodLabel_->setFont(rangeLabel_->font());
    periodLabel_->setBackgroundColor(Color::clear());
    periodLabel_->setTextColor(Color::white(0.8, 1));
    periodLabel_->setOpaque(true);
    root->addSubview(rangeLabel_);
    root->addSubview(periodLabel_);
}

void F2ChartViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    auto root = view();
    // The order matters: the view raised last ends on top, so the spinner lies above the loading
    // text, and both lie above the no-data text and the chart.
    root->bringSubviewToFront(noDataLabel_.get());
    root->bringSubviewToFront(loadingLabel_.get());
    root->bringSubviewToFront(loadingIndicator_.get());
    // Shrinks the full-size loading label to a 24-point strip right under the spinner, moved up 3
    // points off the pad.
    auto frame = loadingLabel_->frame();
    frame.origin.y = loadingIndicator_->frame().origin.y + loadingIndicator_->frame().size.height - (isPad() ? 0 : 3);
    frame.size.height = 24;
    loadingLabel_->setFrame(frame);
}

void F2ChartViewController::viewDidLayoutSubviews() {
    // Layout can run before viewDidLoad has made the labels, hence the null checks.
    if (rangeLabel_) rangeLabel_->sizeToFit();
    if (periodLabel_) periodLabel_->sizeToFit();
}

void F2ChartViewController::fetch(bool force) { fetchRange(chartSettings_->range, force); }

// Main thread only, as isFetching_, the timer and the operation are used without a lock. A call
// made while isFetching_ is set is dropped, not queued, and its range is not stored.
void F2ChartViewController::fetchRange(int range, bool force) {
    platform::assertMainThread("F2ChartViewController::fetchRange");
    if (noDataLabel_) noDataLabel_->setHidden(true);
    if (!services_.tickManager || isFetching_) return;

    isFetching_ = true;
    isForced_ = force;
    std::weak_ptr<F2ChartViewController> weak =
        std::static_pointer_cast<F2ChartViewController>(shared_from_this());
    if (isFetchingTimer_) isFetchingTimer_->invalidate();
    // Without this timer, an operation that never calls back would leave isFetching_ set and block
    // later fetches. The weak capture keeps the timer from prolonging the screen's life.
    isFetchingTimer_ = platform::RunLoop::main().scheduleTimer(kWatchdogSeconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->watchdogFired();
    });
    // Only a forced fetch shows progress: the old chart stays visible but dimmed to 0.4 until
    // securityUpdate or completion restores it.
    if (force && isViewLoaded()) {
        loadingIndicator_->startAnimating();
        animateToAlpha(0.4f);
        loadingLabel_->setHidden(false);
    }

    // Stored before any data arrives, so the chosen range is kept even if the fetch fails, and
    // securityUpdate reads the same range when it sets the chart.
    chartSettings_->range = range;
    if (services_.keyValueStore) chartSettings_->saveTokeyValueStore(*services_.keyValueStore);

    const auto fetcherRange =
        range == F2ChartRangeCustom
            ? F2ChartFetcherRange::rangeWithFromDate(chartSettings_->customRangeFrom.value_or(platform::Date{}),
                                                     chartSettings_->customRangeTo.value_or(platform::Date{}),
                                                     chartSettings_->customPeriod)
            : F2ChartFetcherRange::rangeWithRange(range);

    const auto& comparisons = chartSettings_->comparisons();
    {
        // The factory is copied under the lock and called after its release, so a factory that
        // itself calls setComparisonColorsFactory does not deadlock on the non-recursive mutex.
        ColorsFactory factory;
        {
            std::lock_guard lock(colorsFactoryMutex());
            factory = colorsFactorySlot();
        }
        colors_ = factory ? factory(chartSettings_->colorMode, static_cast<int>(comparisons.size())) : nullptr;
        if (!colors_)
            colors_ = std::make_shared<PaletteComparisonColors>(chartSettings_->colorMode, static_cast<int>(comparisons.size()));
    }
    // The set merges repeated tickers, while the colour source is sized by the whole list: A, B, A
    // asks for two series but passes a count of 3.
    std::set<std::string> tickers;
    for (const auto& row : comparisons) {
        if (!row) continue;
        tickers.insert(row->keyword());
        // Asked now, in list order, so the colours follow the list whatever order data comes in.
        colors_->intColorForSecurity(row->keyword());
    }

    // A fetch still delivering from before (after a watchdog) is superseded.
    if (operation_) operation_->cancel();
    // The screen owns the operation, so strong captures in these callbacks could tie the two into
    // an ownership cycle.
    operation_ = F2ChartFetchOperation::fetchWithManager(
        services_.tickManager, fetcherRange, chartSettings_->showOutOfSession, security_, std::move(tickers),
        [weak](const std::string&, const Kestrolan::Mobile::Util::OHLC& bars, bool more) {
            if (auto self = weak.lock()) self->securityUpdate(bars, more);
        },
        [weak](const std::string& ticker, const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& closes) {
            if (auto self = weak.lock()) self->comparisonUpdate(ticker, closes);
        },
        [weak](const std::string&, std::int32_t state) {
            if (auto self = weak.lock()) self->completion(state);
        });
}

// Runs once per batch of bars. In a forced fetch the chart stays dimmed and the loading text stays
// up until the batch with moreToCome false; otherwise the chart goes to full opacity at once.
void F2ChartViewController::securityUpdate(const Kestrolan::Mobile::Util::OHLC& bars, bool moreToCome) {
    if (isViewLoaded()) {
        noDataLabel_->setHidden(true);
        if (auto chart = chartView()) chart->setHidden(false);
        if (isForced_) {
            loadingLabel_->setHidden(!moreToCome);
            animateToAlpha(moreToCome ? 0.4f : 1.0f);
        } else {
            loadingLabel_->setHidden(true);
            animateToAlpha(1.0f);
        }
    }
    // When no chart can be built the controller keeps the one it has.
    if (auto multiChart = createMultiChart(bars, chartSettings_)) controller_->setMultiChart(multiChart, chartSettings_->range);
    // Even the first batch lifts the block, so the user can switch range while more bars are on
    // their way; the new fetch then cancels this operation.
    endFetching();
}

void F2ChartViewController::comparisonUpdate(const std::string& ticker,
                                             const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& closes) {
    // Uses the colour already asked for in fetchRange. The cast keeps the 32 bits, so a value with
    // the top bit set turns negative: 0xFF0000FF becomes -16776961.
    controller_->addComparison(ticker, closes, static_cast<int>(colors_->intColorForSecurity(ticker)));
    endFetching();
}

// Ends a fetch. With no data the chart gives way to the no-data text; with any other state the
// chart is shown, whatever bars it holds.
void F2ChartViewController::completion(std::int32_t state) {
    if (isViewLoaded()) {
        loadingIndicator_->stopAnimating();
        const bool none = state == F2ChartDataSourceNone;
        if (auto chart = chartView()) chart->setHidden(none);
        noDataLabel_->setHidden(!none);
        loadingLabel_->setHidden(true);
    }
    dataSource_ = state;
    if (state == F2ChartDataSourceCached && isForced_) showCachedDataLabel();
    // Also restores the no-data label, which animateToAlpha dims together with the chart;
    // otherwise the text could stay at 0.4 after a forced fetch without data.
    if (auto chart = chartView(); chart && chart->alpha() < 1.0) animateToAlpha(1.0f);
    operation_.reset();
    endFetching();
}

// Harmless to repeat: the several callbacks of one fetch each call it, also after the watchdog has
// already cleared the state.
void F2ChartViewController::endFetching() {
    if (isFetchingTimer_) isFetchingTimer_->invalidate();
    isFetchingTimer_.reset();
    isFetching_ = false;
}

// Only reopens the way for a new fetch. operation_ is kept, so late data is still shown unless the
// next fetchRange cancels it.
void F2ChartViewController::watchdogFired() {
    KXLOG_WARN(KXConsoleCategory::LOG, "CHARTS: View controller's fetchRange timed out!");
    isFetchingTimer_.reset();
    isFetching_ = false;
    // The display is left as it is: the operation is still asking and ends it with its own
    // callbacks (its waits are bounded), or a later fetch does.
}

// Captures the views rather than the screen, so the animation does not depend on the screen's
// lifetime. The label is null before the view is loaded, and completion can call this then.
void F2ChartViewController::animateToAlpha(float alpha) {
    auto chart = chartView();
    auto label = noDataLabel_;
    View::animate(0.3, [chart, label, alpha] {
        if (chart) chart->setAlpha(alpha);
        if (label) label->setAlpha(alpha);
    });
}

// Both captures are weak: if the dialog service or the chart view is gone when the delay ends, no
// notice appears.
void F2ChartViewController::showCachedDataLabel() {
    std::weak_ptr<F2MessageDialogInterface> dialog = services_.messageDialog;
    std::weak_ptr<View> chart = chartView();
    platform::dispatch::Queue::main()->after(kCachedNoticeDelay, [dialog, chart] {
        auto d = dialog.lock();
        auto over = chart.lock();
        // Over the chart it is about (on the pad a panel of the quote screen), not the window.
        if (d && over) d->displayMessage(kCachedDataText, F2MessageDialogInterface::kDurationShort, over);
    });
}

// Reads the decimals from the settings at the time of the call, so bars that arrive after a change
// are built with the new values.
std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> F2ChartViewController::createMultiChart(
    const Kestrolan::Mobile::Util::OHLC& bars, const std::shared_ptr<F2ChartSettings>& settings) {
    if (!settings) return nullptr;
    F2ChartBuilder builder(settings, controller_->fontMetrics());
    return builder.buildWithOpens(bars.opens, bars.highs, bars.lows, bars.closes, bars.volumes, bars.times,
                                  settings->displayMinDP, settings->displayMaxDP);
}

void F2ChartViewController::chartControllerWillUpdate(F2MultiChartController&) {}

void F2ChartViewController::chartControllerDidUpdate(F2MultiChartController& controller) {
    if (!isViewLoaded()) return;
    const std::string open = controller.visibleOpenTime ? dayFormatter_->string(*controller.visibleOpenTime) : "";
    const std::string close = controller.visibleCloseTime ? dayFormatter_->string(*controller.visibleCloseTime) : "";
    // A visible span within one day shows its date once. Two missing times give two empty strings,
    // which are equal, so the label is cleared.
    rangeLabel_->setText(open == close ? open : open + " - " + close);
    periodLabel_->setText("Period: " + F2ChartSettings::periodStringFromPeriod(chartSettings_->periodForCurrentRange()));
    // The new texts need new label sizes, which viewDidLayoutSubviews sets in the coming layout
    // pass.
    view()->setNeedsLayout();
}

// Follows the number of decimals the model reports and fetches again only when it changes; without
// the comparison, each model change would start a fetch.
void F2ChartViewController::observedObjectDidChange(QuoteSecurityModel& model) {
    if (&model != model_.get()) return;
    const auto& maxText = model.displayMaxDP();
    const auto& minText = model.displayMinDP();
    // Waits until both values are present, so a half-filled model does not set a limit to 0, which
    // is what atoi gives for empty text.
    if (!maxText || !minText || maxText->empty() || minText->empty()) return;
    const int maxDp = std::atoi(maxText->c_str());
    const int minDp = std::atoi(minText->c_str());
    if (maxDp == chartSettings_->displayMaxDP && minDp == chartSettings_->displayMinDP) return;
    chartSettings_->displayMaxDP = maxDp;
    chartSettings_->displayMinDP = minDp;
    fetch(false);
}
