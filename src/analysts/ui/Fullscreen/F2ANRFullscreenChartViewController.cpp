/*
 * Holds the behaviour that the phone and pad full-screen charts share: it creates the chart
 * controller, builds the parts a subclass places, and answers the events of both. A picked segment
 * travels from the control through toggleGrid to the chart, and the chart's answer comes back
 * through chartDidUpdate or chartDidNotUpdate. Two indexes carry that state, the segment now
 * selected and the one last confirmed by an update, so that a failed change can be undone.
 * initWithSecurity has to run before the part builders, because they read the chart and the
 * security. The date popover and the hint's context are each opened and closed here, with a member
 * recording that they are open.
 */
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerPopover.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRChartButton.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;
using ui::AutoresizingMask;
using ui::Rect;

// A popover still held here gets an empty delegate, so a later dismissal isn't reported to a
// screen that is going away. The popover itself isn't dismissed.
F2ANRFullscreenChartViewController::~F2ANRFullscreenChartViewController() {
    if (m_datePopover) m_datePopover->setDelegate({});
}

// The object must already be owned by a shared_ptr, because the delegate link is made from
// sharedAs. It therefore can't run from a constructor; the subclasses' factories call it right
// after make_shared.
void F2ANRFullscreenChartViewController::initWithSecurity(const std::string& security, std::shared_ptr<F2ANRDataChartModel> chartData,
                                                          platform::Date toDate, bool useTapGestureRecognizer) {
    m_security = security;
    m_chart = F2ANRChartViewController::initWithUserContext(userContext(), security, true, std::move(chartData), toDate,
                                                            useTapGestureRecognizer);
    // The screen owns the chart, so the link back is weak; a shared one would make a cycle that
    // keeps both alive.
    m_chart->setDelegate(std::weak_ptr<F2ANRChartProtocol>(sharedAs<F2ANRFullscreenChartViewController>()));
    m_chart->setLegendShowsRecommendationValues(true);
    // Untitled (its bars are hidden); the driver names it all the same.
    setAccessibilityLayerId(std::string("kxat.screen.ANRConsensusChart"));
    if (auto item = stackItem()) {
        item->setHidesNavigationBar(true);
        item->setHidesToolbar(true);
        item->setHidesStatusbar(false);
    }
}

platform::InterfaceOrientationMask F2ANRFullscreenChartViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                                : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// Without a user context or a lock manager the data counts as not locked.
bool F2ANRFullscreenChartViewController::marketDataLocked() const {
    const auto context = userContext();
    const auto& locks = context ? context->marketDataLockManager() : nullptr;
    return locks && locks->status() == F2MarketDataLockStatusLocked;
}

// --- Parts ------------------------------------------------------------------------------------

std::shared_ptr<F2ANRSummaryBar> F2ANRFullscreenChartViewController::summaryBarWithFrame(const Rect& frame) {
    // The ticker and date are read once, at creation. Later date changes reach the bar through
    // chartDidUpdate.
    auto bar = F2ANRSummaryBar::initWithFrame(frame, true);
    bar->setTickerString(m_security);
    bar->setAsOfDate(m_chart->toDate());
    bar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    bar->setDelegate(std::weak_ptr<F2ANRSummaryBarDelegate>(sharedAs<F2ANRFullscreenChartViewController>()));
    return bar;
}

// Starts at the right edge of the view as it is wide now: a width of 320 gives x = 285 and leaves
// a gap of 5. The flexible left margin keeps that gap when the width changes. The subclasses then
// adjust the frame for their own bars.
std::shared_ptr<ui::Button> F2ANRFullscreenChartViewController::shrinkButton() {
    const double W = view()->bounds().width();
    auto button = F2ANRChartButton::make(F2ANRChartButton::kShrinkIcon, Rect{W - 5 - 30, 0, 30, 30});
    button->setAccessibilityIdentifier("ANRShrinkButton");
    // The screen's view tree holds the button, so a strong capture in its action would keep the
    // screen alive for good.
    std::weak_ptr<F2ANRFullscreenChartViewController> weak = sharedAs<F2ANRFullscreenChartViewController>();
    button->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->shrinkButtonPressed();
    });
    button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    return button;
}

std::shared_ptr<F2SegmentedControl> F2ANRFullscreenChartViewController::toggleGridControlWithFrame(const Rect& frame) {
    auto control = F2SegmentedControl::create(frame);
    control->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleWidth |
                                 AutoresizingMask::FlexibleRightMargin);
    control->setStyle(1);
    control->setHidden(false);
    std::weak_ptr<F2ANRFullscreenChartViewController> weak = sharedAs<F2ANRFullscreenChartViewController>();
    // The callback may come while the control is still being set up. On a first build
    // m_toggleGridControl is still null at that point, so toggleGrid returns without a request or
    // a metric.
    control->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t) {
        if (auto self = weak.lock()) self->toggleGrid();
    });
    std::vector<KXSegmentedControl::Item> items;
    for (const char* title : kSegmentTitles) items.emplace_back(std::string(title));
    control->setItems(std::move(items));
    // The first selection comes from the chart's own window, so control and chart start in
    // agreement. Both indexes take the same value, which gives a failure before any update a valid
    // segment to return to.
    const int selected = getChartTimeWindowToggleIndex();
    control->setSelectedSegment(static_cast<std::uint32_t>(selected));
    m_selectedToggleGridIndex = selected;
    m_lastAppearedToggleGridIndex = selected;
    return control;
}

std::shared_ptr<ui::Label> F2ANRFullscreenChartViewController::makePeriodLabel(const Rect& frame, const ui::Font& font) {
    auto label = ui::Label::create(frame);
    label->setTextColor(UIColorF2Theme::F2gray2());
    label->setFont(font);
    label->setBackgroundColor(ui::Color::clear());
    label->setText(periodText());
    label->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleBottomMargin);
    // Shrinks the label from the given frame to its text, so callers have to read the frame back
    // before placing anything next to or below it.
    label->sizeToFit();
    return label;
}

void F2ANRFullscreenChartViewController::placeChartAsChild(const Rect& frame) {
    m_chart->view()->setFrame(frame);
    m_chart->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The phone has already added the chart's view by now. Skipping the second add keeps the view
    // at its place in the subview order, beneath what was added after it.
    if (!m_chart->view()->superview()) view()->addSubview(m_chart->view());
    addChildViewController(m_chart);
}

// --- Time window ------------------------------------------------------------------------------

std::int32_t F2ANRFullscreenChartViewController::windowForSegment(long segment) {
    // Segments and windows share the numbers 0 to 4, and anything outside falls back to 0: 3 stays
    // 3, while 5 and -1 become 0. The result is thus always a valid index into kSegmentMetrics.
    return segment >= 0 && segment < kSegments ? static_cast<std::int32_t>(segment) : 0;
}

// The reverse mapping with the same fallback, so a window without a segment selects "6 Months".
int F2ANRFullscreenChartViewController::segmentForWindow(std::int32_t window) {
    return window >= 0 && window < kSegments ? static_cast<int>(window) : 0;
}

int F2ANRFullscreenChartViewController::getChartTimeWindowToggleIndex() const {
    return segmentForWindow(m_chart ? m_chart->chartTimeWindow() : 0);
}

// Choosing the segment that is already selected neither asks for data nor logs. Otherwise the
// index is updated first and the metric is taken from the new value: going from 0 to "2 Year"
// stores 2, asks the chart for window 2 and logs "ANR_Chart_Two_Years".
void F2ANRFullscreenChartViewController::toggleGrid() {
    if (!m_toggleGridControl || static_cast<int>(m_toggleGridControl->selectedSegment()) == m_selectedToggleGridIndex) return;
    changeSelectedChartTimeWindow(true);
    const std::int32_t window = windowForSegment(m_selectedToggleGridIndex);
    const auto context = userContext();
    if (context && context->metrics()) context->metrics()->logEvent(kSegmentMetrics[window]);
}

// The control is the source here: its segment is copied to the selected index and passed to the
// chart. The last-appeared index stays untouched, since only a successful update may move it.
void F2ANRFullscreenChartViewController::changeSelectedChartTimeWindow(bool performRequest) {
    if (!m_toggleGridControl) return;
    m_selectedToggleGridIndex = static_cast<int>(m_toggleGridControl->selectedSegment());
    m_chart->changeChartTimeWindow(windowForSegment(m_selectedToggleGridIndex), performRequest);
}

// If window 1 was last shown and a change to 4 fails, the control, the selected index and the
// chart all go back to 1. No request is made, as otherwise a lasting failure would keep answering
// itself with new requests.
void F2ANRFullscreenChartViewController::restoreLastAppearedWindow() {
    if (!m_toggleGridControl) return;
    m_toggleGridControl->setSelectedSegment(static_cast<std::uint32_t>(m_lastAppearedToggleGridIndex));
    changeSelectedChartTimeWindow(false);
}

// --- Chart answers ----------------------------------------------------------------------------

std::string F2ANRFullscreenChartViewController::periodText() const {
    if (!m_chart) return {};
    return m_chart->getFromDateAsString() + " - " + m_chart->getToDateAsString() + "  Period: " + m_chart->getDataPeriodString();
}

// Refreshes what was derived from the chart's dates. The summary bar and the label are checked
// because the chart can answer before a subclass has built them.
void F2ANRFullscreenChartViewController::chartDidUpdate(bool) {
    if (m_summaryBar) m_summaryBar->setAsOfDate(m_chart->toDate());
    if (m_periodLabel) {
        m_periodLabel->setText(periodText());
        // The new text may be longer or shorter than the one the label was last fitted to.
        m_periodLabel->sizeToFit();
    }
    // Only here does the selection become the window to return to, which makes it the fallback for
    // later failures.
    m_lastAppearedToggleGridIndex = m_selectedToggleGridIndex;
}

// Codes other than the market-data lock change nothing at this level. Putting the control back is
// left to the subclasses' overrides, which call this first.
void F2ANRFullscreenChartViewController::chartDidNotUpdate(std::int32_t failCode, bool) {
    if (failCode == kMarketDataLockedFailCode) refreshFailed();
}

// --- As-of date -------------------------------------------------------------------------------

void F2ANRFullscreenChartViewController::showDatePicker(const std::shared_ptr<ui::View>& fromView) {
    // Each delegate is handed over weakly, so an open popover doesn't keep the screen alive. The
    // date limits go in as they are and may be empty.
    auto self = sharedAs<F2ANRFullscreenChartViewController>();
    F2ANRDatePickerPopover::Request request{
        .userContext = userContext(),
        .initialDate = m_chart->toDate(),
        .maxDate = m_maxDate,
        .minDate = m_minDate,
        .tableDelegate = std::weak_ptr<F2ANRDatePickerTableViewControllerDelegate>(self),
        .pickDelegate = std::weak_ptr<F2ANRDatePickViewControllerDelegate>(self),
        .title = std::nullopt,
    };
    m_datePopover = F2ANRDatePickerPopover::present(request, fromView);
    // Being the popover's delegate is what lets a dismissal clear m_datePopover through
    // popoverControllerDidDismissPopover.
    if (m_datePopover) m_datePopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(self));
}

void F2ANRFullscreenChartViewController::onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) {
    showDatePicker(std::dynamic_pointer_cast<ui::View>(sender));
}

// Without a date the chart stays as it is, but the popover closes either way. The pointer isn't
// reset here; the dismissal callback does that.
void F2ANRFullscreenChartViewController::onDateChanged(std::optional<platform::Date> date) {
    if (date) m_chart->changeChartToDate(*date, true);
    if (m_datePopover) m_datePopover->dismissPopoverAnimated(true);
}

void F2ANRFullscreenChartViewController::popoverControllerDidDismissPopover(F2PopoverController&) { m_datePopover.reset(); }

// Detaches before dismissing, so the dismissal can't call back into
// popoverControllerDidDismissPopover and reset the pointer while it is in use. The reset that the
// callback would have done is then made by hand.
void F2ANRFullscreenChartViewController::dismissDatePopover() {
    if (!m_datePopover) return;
    m_datePopover->setDelegate({});
    m_datePopover->dismissPopoverAnimated(true);
    m_datePopover.reset();
}

// --- Leaving ----------------------------------------------------------------------------------

void F2ANRFullscreenChartViewController::shrinkButtonPressed() {
    // The pad pops from the navigation controller holding the screen, the phone from its app stack.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (auto navigation = f2NavigationController(*this)) {
            navigation->popViewControllerAnimated(false);
            return;
        }
    } else if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ViewController>())) {
        stack->popViewControllerAnimated(false);
        return;
    }
    // Reached when the pad finds no F2 navigation controller or the phone no app stack; the plain
    // navigation controller is then tried.
    if (auto navigation = navigationController()) navigation->popViewController(false);
}

// --- The hint ---------------------------------------------------------------------------------

void F2ANRFullscreenChartViewController::setEducationPopoverAnchor(std::shared_ptr<ui::View> anchor) {
    // One anchor at a time: the one of an earlier appearance leaves the view.
    if (m_educationPopoverAnchor && m_educationPopoverAnchor != anchor) m_educationPopoverAnchor->removeFromSuperview();
    // Passing the current anchor again leaves it in the view, and passing null drops the old one.
    m_educationPopoverAnchor = std::move(anchor);
}

void F2ANRFullscreenChartViewController::viewDidAppear(bool animated) {
    // Goes straight to the platform's version, so the steps that F2ViewController adds on
    // appearing don't run.
    platform::ui::ViewController::viewDidAppear(animated);
    const Rect chart = m_chart->view()->frame();
    // The cast drops the fraction, so a top of 196.33 becomes 196. The x below subtracts half the
    // anchor's width: a chart at x 8 and 312 wide gives 162, which puts the middle of the 4-point
    // anchor on the chart's centre, 164.
    const double top = static_cast<double>(static_cast<long>(educationAnchorTop(chart)));
    auto anchor = ui::View::create(Rect{chart.minX() + chart.width() * 0.5 - 2, top, 4, 4});
    // The anchor only marks a position: it is transparent and takes no touches from the chart
    // beneath.
    anchor->setUserInteractionEnabled(false);
    anchor->setAlpha(0);
    setEducationPopoverAnchor(anchor);
    view()->addSubview(anchor);
    const auto context = userContext();
    const auto& hints = context ? context->educationPopoverManager() : nullptr;
    // The flag keeps pushes and pops paired. A second appearance without a disappearance between
    // them doesn't push again, and the flag stays false if there is no manager to push to.
    if (hints && !m_educationContextPushed) {
        hints->pushContext(F2EducationPopoverContext::create(kEducationContextId, shared_from_this()));
        m_educationContextPushed = true;
    }
}

void F2ANRFullscreenChartViewController::viewDidDisappear(bool animated) {
    const auto context = userContext();
    const auto& hints = context ? context->educationPopoverManager() : nullptr;
    // Pops only what this screen pushed. The flag is cleared even when the manager is gone, so the
    // next appearance can push afresh.
    if (hints && m_educationContextPushed) hints->popContext(kEducationContextId);
    m_educationContextPushed = false;
    F2ViewController::viewDidDisappear(animated);
}

// An unknown name gives nullopt, which differs from the known name before the first appearance:
// that gives a filled optional holding a null pointer.
std::optional<std::shared_ptr<platform::Object>> F2ANRFullscreenChartViewController::educationAnchorValue(const std::string& name) {
    if (name == kEducationAnchorName) return std::shared_ptr<platform::Object>(m_educationPopoverAnchor);
    return std::nullopt;
}
