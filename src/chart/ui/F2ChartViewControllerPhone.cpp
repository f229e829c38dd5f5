/*
 * Runs the phone's chart screen: it builds the view tree once, then sizes the chart from the
 * orientation and the chosen studies. Toolbar presses either fetch a range at once or open a
 * picker. What a picker returns is copied, installed as the chart settings, saved if there is a
 * store, and fetched. The toolbar's selection is read back from those settings. The market data
 * lock cuts across this: while it holds, the toolbar stays up and taps go to the denied view.
 * Layout relies on the views made in viewDidLoad, so the layout methods return early before then.
 */
#include "src/chart/ui/F2ChartViewControllerPhone.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Transition.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2ChartPhoneHost.h"
#include "src/chart/ui/F2ChartRangeViewController.h"
#include "src/chart/ui/F2ChartSettingFactory.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Views/F2QuoteSummaryView.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::InterfaceOrientation;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// This screen can also run on a pad, where the height rule for 568-point phones must not apply.
bool phoneChartOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

int summaryOrientation(InterfaceOrientation orientation) { return static_cast<int>(orientation); }

// The studies that draw panes of their own (the others draw over the price).
constexpr int kStudyMACD = 1;
constexpr int kStudyDMI = 2;
constexpr int kStudyBollingerBands = 3;
constexpr int kStudyRSI = 4;

}  // namespace

std::shared_ptr<F2ChartViewControllerPhone> F2ChartViewControllerPhone::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    return initWithModel(model, userContext, F2ChartScreenServices::servicesFor(userContext));
}

// The screen must be owned by a shared_ptr, because viewDidLoad and the pickers call
// shared_from_this; creating it through this factory ensures that.
std::shared_ptr<F2ChartViewControllerPhone> F2ChartViewControllerPhone::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext,
    F2ChartScreenServices services) {
    auto screen = makeScreen<F2ChartViewControllerPhone>(model, userContext, std::move(services));
    auto item = screen->stackItem();
    // The bars are turned off before the caller gets the screen, so it can't appear with them. The
    // overlay toolbar supplies the title and the Done button instead.
    item->setHidesNavigationBar(true);
    item->setHidesToolbar(true);
    item->setHidesStatusbar(true);
    return screen;
}

F2ChartViewControllerPhone::F2ChartViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model,
                                                       const std::shared_ptr<F2UserContext>& userContext,
                                                       F2ChartScreenServices services)
    : F2ChartViewController(model, userContext, std::move(services)) {
    // Neither is stored: they shape the full chart only.
    chartSettings()->showAnnotations = false;
    chartSettings()->studyWeight = 70;
}

// A pending show is invalidated here so that the run loop doesn't go on holding a timer for a
// screen that is gone.
F2ChartViewControllerPhone::~F2ChartViewControllerPhone() { cancelDelayedShow(); }

platform::InterfaceOrientationMask F2ChartViewControllerPhone::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::AllButUpsideDown;
}

// Works before and after loading: without a toolbar only the flag is kept, and viewDidLoad applies
// it when it makes the button.
void F2ChartViewControllerPhone::setLandscapeOnly(bool landscapeOnly) {
    landscapeOnly_ = landscapeOnly;
    if (chartToolbar_) chartToolbar_->btnDone->setHidden(landscapeOnly_);
}

InterfaceOrientation F2ChartViewControllerPhone::currentOrientation() const {
    return platform::ui::Screen::main().interfaceOrientation();
}

// Answers false when there is no user context or no lock manager, so such a chart behaves as
// unlocked.
bool F2ChartViewControllerPhone::marketDataLocked() const {
    const auto context = userContext();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function.
    const auto& locks = context ? context->marketDataLockManager() : nullptr;
    return locks && locks->status() == F2MarketDataLockStatusLocked;
}

// Calls F2ViewController's version directly, passing over the immediate base class. The quote
// model is asked as well because the summary strip shows its figures. That request passes true
// whatever force is; the chart fetch follows the argument.
void F2ChartViewControllerPhone::refresh(bool force) {
    F2ViewController::refresh(force);
    if (model()) model()->requestData(true);
    fetch(force);
}

// The flag picks which of two outcomes is reported, fresh or cached; the timestamp goes along in
// both cases.
void F2ChartViewControllerPhone::modelDataLoadCompleted(bool complete, double timestamp) {
    if (complete)
        refreshCompleted(platform::Date{timestamp});
    else
        refreshedFromCache(platform::Date{timestamp});
}

// The kind of failure is dropped, so all failures are reported alike.
void F2ChartViewControllerPhone::modelDataLoadFailedWithFailType(int) { refreshFailed(); }

// Placing the overlay in contentView_ keeps it off the toolbar, which is a sibling of that view
// and so stays usable while data is locked. Until contentView_ exists the base's choice stands.
std::shared_ptr<View> F2ChartViewControllerPhone::deniedParentView() {
    return contentView_ ? contentView_ : F2ChartViewController::deniedParentView();
}

// The toolbar is made late in viewDidLoad, so a call before that updates the overlay and goes no
// further.
void F2ChartViewControllerPhone::showOrHideDeniedView(bool animated) {
    F2ChartViewController::showOrHideDeniedView(animated);
    // Each time the overlay follows the lock (appearance, refresh, a lock change): while locked the
    // toolbar stays up, since a tap goes to the locked-data prompt instead.
    if (!landscapeOnly_ && chartToolbar_ && marketDataLocked()) chartToolbar_->showAnimated(true, false);
}

// Builds the tree from back to front. contentView_ holds the summary strip and, below it, the
// scroller; the toolbar is added to the root last and covers both. The range and period labels
// belong to the base, which is why they are taken out of their first parent and put into the
// scroller, where they move with the chart.
void F2ChartViewControllerPhone::viewDidLoad() {
    auto root = view();
    auto bounds = root->bounds();
    // From system version 7 on, the content starts below the status bar's height: a root 568 high
    // gives a content view at y 20 with a height of 548.
    if (F2DeviceSystemMajorVersion() >= 7) {
        bounds.origin.y += kStatusBarHeight;
        bounds.size.height -= kStatusBarHeight;
    }
    // Made first: the locked-data overlay of the base set-up covers it.
    contentView_ = View::create(bounds);
    F2ChartViewController::viewDidLoad();
    // Held weakly because this screen owns the decorator; a strong reference back would keep both
    // alive for good.
    std::weak_ptr<F2InteractiveChartDecoratorDelegate> self =
        std::dynamic_pointer_cast<F2InteractiveChartDecoratorDelegate>(shared_from_this());
    // The decorator works on the whole root view, toolbar area included, so shouldReceiveTouch has
    // to turn away the touches that belong to the toolbar.
    chartDecorator_ = F2InteractiveChartDecorator::initWithParentView(root, controller());
    chartDecorator_->setDelegate(self);

    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    root->addSubview(contentView_);
    rangeLabel()->removeFromSuperview();
    periodLabel()->removeFromSuperview();

    const double width = root->bounds().size.width;
    // 44 is a starting height; the layout methods change it to 40 upright and 32 sideways.
    summaryView_ = F2QuoteSummaryView::create(Rect{0, 0, width, 44});
    summaryView_->setModel(model());
    summaryView_->setBackgroundColor(root->backgroundColor());
    summaryView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    contentView_->addSubview(summaryView_);
    // Sits on the strip's bottom edge, as 42 + 2 = 44. The flexible top margin keeps it there when
    // the strip shrinks: at a height of 40 the line moves to y 38.
    summaryLine_ = View::create(Rect{0, 42, width, 2});
    summaryLine_->setBackgroundColor(Color::white(0, 0.5));
    summaryLine_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    summaryView_->addSubview(summaryLine_);

    const double summaryBottom = summaryView_->frame().size.height;
    scrollView_ = platform::ui::ScrollView::create(
        Rect{0, summaryBottom, contentView_->bounds().size.width, contentView_->bounds().size.height - summaryBottom});
    scrollView_->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView_->addSubview(scrollView_);
    if (auto chart = chartView()) scrollView_->addSubview(chart);

    std::weak_ptr<ChartToolbarViewDelegate> toolbarDelegate =
        std::dynamic_pointer_cast<ChartToolbarViewDelegate>(shared_from_this());
    chartToolbar_ = ChartToolbarView::initWithFrame(root->bounds(), toolbarDelegate);
    chartToolbar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Draws the toolbar over siblings with a lower z position, even those added to the root later.
    chartToolbar_->layer()->setZPosition(2);
    chartToolbar_->titleLabel->setText(model() ? model()->securityTickerString() : security());
    chartToolbar_->btnDone->setHidden(landscapeOnly_);
    root->addSubview(chartToolbar_);

    // Has to follow the creation of the toolbar, since toggleButtons returns at once without one.
    toggleButtons();
    for (const auto& label : {rangeLabel(), periodLabel()}) {
        // viewDidLayoutSubviews places both labels by hand, so autoresizing must not move them as
        // well.
        label->setAutoresizingMask(AutoresizingMask::None);
        scrollView_->addSubview(label);
    }
    // The theme font may be unavailable; the system font then steps in at the same size.
    auto font = UIFontF2Theme::F2kestrolanUnicodeI(11);
    controller()->setFont(font ? *font : platform::ui::Font::systemFont(11));
}

void F2ChartViewControllerPhone::viewWillAppear(bool animated) {
    F2ChartViewController::viewWillAppear(animated);
    layoutForOrientation(currentOrientation(), 0);
    // The second argument is false while data is locked, as in showOrHideDeniedView, where the
    // toolbar has to stay up.
    if (showToolbarOnAppear_) chartToolbar_->showAnimated(false, !marketDataLocked());
}

void F2ChartViewControllerPhone::viewDidAppear(bool animated) {
    // The base's refresh (unforced) comes first; when it started a fetch, this one is dropped.
    F2ChartViewController::viewDidAppear(animated);
    fetch(true);
}

void F2ChartViewControllerPhone::viewDidDisappear(bool animated) {
    F2ChartViewController::viewDidDisappear(animated);
    // didApplySettings clears this flag for one return to the chart. Setting it again on leaving
    // means the next appearance shows the toolbar as usual.
    showToolbarOnAppear_ = true;
}

// Adds a price area, one panel for volume, the panels of the study and 30 points. A 568-point
// phone held upright with volume and MACD gets 240 + 120 * 2 + 30 = 510; a phone held sideways
// with volume alone gets 160 + 80 + 30 = 270.
double F2ChartViewControllerPhone::prefferedHeightForOrientation(InterfaceOrientation orientation) const {
    double price = 160;
    double panel = 80;
    if (platform::ui::isPortrait(orientation)) {
        const auto screen = platform::ui::Screen::main().bounds().size;
        // Comparing the longer side makes the test independent of whether the screen reports its
        // size upright or turned.
        if (!phoneChartOnPad() && std::max(screen.width, screen.height) == 568) {
            price = 240;
            panel = 120;
        } else {
            price = 190;
            panel = 95;
        }
    }
    const auto& settings = *chartSettings();
    int panels = settings.showVolume ? 1 : 0;
    switch (settings.study) {
        case kStudyMACD:
        case kStudyDMI:
        case kStudyRSI:
            panels += 1;
            break;
        // Counts as two panels: sideways with volume this gives 160 + 80 * 3 + 30 = 430.
        case kStudyBollingerBands:
            panels += 2;
            break;
        // No study, or one without panes of its own, adds no height.
        default:
            break;
    }
    return price + panel * panels + 30;
}

// Prepares the strip, the chart's height and the Done button for an orientation, then asks for a
// layout pass, in which viewDidLayoutSubviews sets the final positions. The orientation is a
// parameter because a turn calls this before it has taken place. The early return protects the
// views used below, which don't exist until loading.
void F2ChartViewControllerPhone::layoutForOrientation(InterfaceOrientation orientation, double duration) {
    if (!isViewLoaded()) return;
    laidOutOrientation_ = orientation;
    const bool portrait = platform::ui::isPortrait(orientation);
    summaryView_->setOrientation(summaryOrientation(orientation));
    auto summaryFrame = summaryView_->frame();
    summaryFrame.size.height = portrait ? 40 : 32;
    summaryView_->setFrame(summaryFrame);
    if (auto chart = chartView()) {
        auto frame = chart->frame();
        frame.origin.y = 0;
        // Goes back to the preferred height each time. The layout pass decides from the chart's
        // present height whether to fill or scroll, so a height stretched for the previous
        // orientation must not carry over.
        frame.size.height = prefferedHeightForOrientation(orientation);
        chart->setFrame(frame);
        chart->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    }
    // A landscape-only chart never shows Done: its host takes it away when the phone turns upright.
    chartToolbar_->btnDone->setHidden(!portrait || landscapeOnly_);
    // A duration of 0, used on appearance and after new settings, applies the layout without a
    // fade.
    if (duration > 0) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(duration);
        view()->layer()->addAnimation(fade, "fade");
    }
    view()->setNeedsLayout();
}

// Compares upright with sideways, not the exact orientation: a turn from one landscape side to the
// other keeps the same sizes and needs no new layout.
void F2ChartViewControllerPhone::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ChartViewController::willRotateToInterfaceOrientation(orientation, duration);
    if (platform::ui::isPortrait(orientation) != platform::ui::isPortrait(laidOutOrientation_))
        layoutForOrientation(orientation, duration);
}

// Works from top to bottom, each frame derived from the one before: labels, strip, scroller, chart
// and then the scrollable size. Changing the order would make a step use an outdated frame.
void F2ChartViewControllerPhone::viewDidLayoutSubviews() {
    F2ChartViewController::viewDidLayoutSubviews();
    // A layout pass can come before the scroller is made.
    if (!scrollView_) return;
    auto range = rangeLabel()->frame();
    range.origin = {10, 5};
    rangeLabel()->setFrame(range);
    auto period = periodLabel()->frame();
    // Puts the period to the right of the range with their bottom edges level: a range label 20
    // high at y 5 and a period label 14 high give y = 5 + 20 - 14 = 11.
    period.origin = {range.origin.x + range.size.width + 5, range.origin.y + range.size.height - period.size.height};
    periodLabel()->setFrame(period);

    const auto orientation = currentOrientation();
    const bool portrait = platform::ui::isPortrait(orientation);
    // The strip is sized again from the current orientation, so this pass doesn't depend on
    // layoutForOrientation having run first.
    summaryView_->setOrientation(summaryOrientation(orientation));
    auto summaryFrame = summaryView_->frame();
    summaryFrame.size.height = portrait ? 40 : 32;
    summaryView_->setFrame(summaryFrame);
    const auto content = contentView_->bounds();
    const double scrollTop = summaryFrame.origin.y + summaryFrame.size.height;
    // The lower bound of 0 prevents a negative height when the content view is shorter than the
    // strip.
    scrollView_->setFrame(Rect{0, scrollTop, content.size.width, std::max(0.0, content.size.height - scrollTop)});

    auto chart = chartView();
    if (!chart) return;
    const double left = 5;
    auto frame = chart->frame();
    frame.origin = {left, period.origin.y + period.size.height + 3};
    frame.size.width = scrollView_->bounds().size.width - left;
    // With 400 visible and the chart at y 30, a height of 400 overhangs by 30, less than 50, so it
    // becomes 400 - 8 - 30 = 362 and nothing scrolls. A height of 510 overhangs by 140 and is
    // kept, for a scrollable height of 30 + 510 + 8 = 548. A chart shorter than the visible area
    // is stretched by the same rule.
    const double visible = scrollView_->bounds().size.height;
    // Close enough to the visible area: fill it; far beyond it: keep the height and scroll.
    if (frame.origin.y + frame.size.height - visible < 50) frame.size.height = std::max(0.0, visible - 8 - frame.origin.y);
    chart->setFrame(frame);
    scrollView_->setContentSize({scrollView_->bounds().size.width, frame.origin.y + frame.size.height + 8});
}

// A zoom that hasZoomed reports is left alone, so a redraw doesn't undo it; a factor above 1
// without such a report is reset. Testing the factor avoids a zoom-out at each update of a chart
// already at 1.
void F2ChartViewControllerPhone::chartControllerWillUpdate(F2MultiChartController& controller) {
    if (!controller.hasZoomed() && controller.zoom() > 1) controller.zoomOut();
}

// Does nothing harmful when no show is pending. Calling it before each new schedule keeps at most
// one timer alive.
void F2ChartViewControllerPhone::cancelDelayedShow() {
    if (showTimer_) showTimer_->invalidate();
    showTimer_.reset();
}

// Returns true when the tap is dealt with here and false to leave it to the decorator. Acting only
// in the Ended state stops one tap from toggling the toolbar more than once.
bool F2ChartViewControllerPhone::didTap(platform::ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != platform::ui::GestureState::Ended) return false;
    // A tap while tracking hides the tracking: the decorator's.
    if (controller()->isTracking()) return false;
    cancelDelayedShow();
    if (chartToolbar_->isShown()) {
        // While data is locked a tap is passed to the denied view's handler and the toolbar isn't
        // hidden.
        if (marketDataLocked()) {
            if (deniedView()) userIsInteractingWithDeniedView(*deniedView());
        } else {
            chartToolbar_->hideAnimated(true);
        }
    } else {
        std::weak_ptr<ChartToolbarView> toolbar = chartToolbar_;
        // Showing waits 0.2 s so that a second tap can still cancel it through didDoubleTap;
        // hiding, above, is immediate. The block holds the toolbar weakly and does nothing if it
        // has gone.
        showTimer_ = platform::RunLoop::main().scheduleTimer(kShowToolbarDelay, false, [toolbar](platform::Timer&) {
            if (auto t = toolbar.lock()) t->showAnimated(true);
        });
    }
    return true;
}

// Cancels the show that the first tap may have scheduled, then returns false because the double
// tap itself is left to the decorator.
bool F2ChartViewControllerPhone::didDoubleTap(platform::ui::GestureRecognizer&) {
    cancelDelayedShow();
    return false;
}

// Touches claimed by the toolbar are kept from the chart's gestures, so pressing a button doesn't
// also count as a tap on the chart. Without a toolbar all touches are accepted.
bool F2ChartViewControllerPhone::shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch& touch) {
    return !(chartToolbar_ && chartToolbar_->shouldReceiveTouch(touch));
}

// Finds the pressed button by its address. The seven fixed ranges map straight to a fetch; the
// custom range, Options and Done are handled when none of those matched.
void F2ChartViewControllerPhone::toolbarView(ChartToolbarView& toolbar, platform::ui::Button& button) {
    const std::pair<const platform::ui::Button*, int> ranges[] = {
        {toolbar.btnDay1.get(), F2ChartRangeOneDay},      {toolbar.btnDay5.get(), F2ChartRangeFiveDays},
        {toolbar.btnMonth1.get(), F2ChartRangeOneMonth},  {toolbar.btnYTD.get(), F2ChartRangeYearToDate},
        {toolbar.btnMonth6.get(), F2ChartRangeSixMonths}, {toolbar.btnYear1.get(), F2ChartRangeOneYear},
        {toolbar.btnYear5.get(), F2ChartRangeFiveYears}};
    bool handled = false;
    for (const auto& [b, range] : ranges) {
        if (b == &button) {
            fetchRange(range, true);
            handled = true;
        }
    }
    if (!handled) {
        if (&button == toolbar.btnCustom.get())
            displayCustomRange();
        else if (&button == toolbar.btnOptions.get())
            displaySettings();
        else if (&button == toolbar.btnDone.get())
            done();
    }
    // The selection comes from the settings, not from the pressed button, so pressing Options or
    // Done leaves the mark on the current range.
    toggleButtons();
    if (!marketDataLocked()) {
        // The short delay leaves the new selection visible before the toolbar hides. The weak
        // reference covers a screen that closes in the meantime, as after Done.
        std::weak_ptr<ChartToolbarView> weak = chartToolbar_;
        platform::dispatch::Queue::main()->after(kHideAfterChoiceDelay, [weak] {
            if (auto t = weak.lock()) t->hideAnimated(true);
        });
    }
}

void F2ChartViewControllerPhone::toggleButtons() {
    if (!chartToolbar_) return;
    auto& t = *chartToolbar_;
    std::shared_ptr<platform::ui::Button> chosen;
    switch (chartSettings()->range) {
        case F2ChartRangeOneDay: chosen = t.btnDay1; break;
        case F2ChartRangeFiveDays: chosen = t.btnDay5; break;
        case F2ChartRangeOneMonth: chosen = t.btnMonth1; break;
        case F2ChartRangeSixMonths: chosen = t.btnMonth6; break;
        case F2ChartRangeYearToDate: chosen = t.btnYTD; break;
        case F2ChartRangeOneYear: chosen = t.btnYear1; break;
        case F2ChartRangeCustom: chosen = t.btnCustom; break;
        // A range from 1 to 9 without a case of its own marks btnYear5. Other values leave chosen
        // null, which matches no button, so all eight are deselected.
        default:
            if (chartSettings()->range >= 1 && chartSettings()->range <= 9) chosen = t.btnYear5;
            break;
    }
    for (const auto& b : {t.btnDay1, t.btnDay5, t.btnMonth1, t.btnYTD, t.btnMonth6, t.btnYear1, t.btnYear5, t.btnCustom})
        b->setSelected(b == chosen);
}

void F2ChartViewControllerPhone::displayCustomRange() {
    platform::ui::Screen::main().setStatusBarHidden(platform::ui::isLandscape(platform::ui::Screen::main().statusBarOrientation()));
    // The picker edits a copy, and the date update acts on that copy too, so cancelling leaves the
    // chart's settings as they were.
    auto settings = chartSettings()->copy();
    settings->updateCustomDateRangeIfRequired();
    auto picker = F2ChartRangeViewController::create(userContext(), settings);
    picker->setDelegate(std::dynamic_pointer_cast<F2ChartRangeDelegate>(shared_from_this()));
    presentViewController(platform::ui::NavigationController::create(picker), true);
}

// Copies the settings again so the chart doesn't share an object with the picker, and forces the
// custom range, since the picker's copy may still carry the range shown before. They are installed
// before toggleButtons reads them.
void F2ChartViewControllerPhone::chartRangeControllerDidApply(F2ChartRangeViewController& picker) {
    auto settings = picker.settings()->copy();
    settings->range = F2ChartRangeCustom;
    setChartSettings(settings);
    // Without a store the choice still applies to this screen but isn't saved.
    if (services().keyValueStore) settings->saveTokeyValueStore(*services().keyValueStore);
    fetch(true);
    toggleButtons();
    dismissViewController(true);
}

void F2ChartViewControllerPhone::chartRangeControllerDidCancel(F2ChartRangeViewController&) { dismissViewController(true); }

void F2ChartViewControllerPhone::displaySettings() {
    // Kept in a member because the table stays open after this method returns and didApplySettings
    // takes the edited settings from the factory.
    settingsFactory_ = F2ChartSettingFactory::create(userContext(), chartSettings());
    auto table = F2TableViewController::create(userContext(), settingsFactory_->createPhoneSettingsTable());
    // The Apply block is held by the bar button, so it refers to the screen weakly and does
    // nothing once the screen is gone.
    std::weak_ptr<F2ChartViewControllerPhone> weak = std::static_pointer_cast<F2ChartViewControllerPhone>(shared_from_this());
    table->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didApplySettings();
    }));
    presentViewController(platform::ui::NavigationController::create(table), true);
}

void F2ChartViewControllerPhone::didApplySettings() {
    // The factory is released below, so a second Apply during the dismissal ends here.
    if (!settingsFactory_) return;
    // Must precede the dismissal, because viewWillAppear reads the flag when the chart comes back.
    showToolbarOnAppear_ = false;
    auto settings = settingsFactory_->settings()->copy();
    setChartSettings(settings);
    if (services().keyValueStore) settings->saveTokeyValueStore(*services().keyValueStore);
    settingsFactory_.reset();
    fetch(true);
    // New settings can change the number of panels and with it the height: turning volume on
    // sideways with no study takes it from 190 to 270.
    layoutForOrientation(currentOrientation(), 0);
    dismissViewController(true);
}

// Works only inside a parent that is an F2ChartPhoneHost; with no parent or another kind the cast
// gives null and the press has no effect.
void F2ChartViewControllerPhone::done() {
    if (auto host = std::dynamic_pointer_cast<F2ChartPhoneHost>(parentViewController())) host->displayQuoteAnimated(0.3);
}
