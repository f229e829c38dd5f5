/*
 * Builds the summary and the chart together while the view loads, stacked under the caption strip,
 * so the chart waits for no options from the summary. It starts without a date; viewWillAppear
 * later applies cachedAsOfDate to both, or takes over what the full screen left. Chart updates
 * come back through chartDidUpdate, which writes the caption and turns on the chart's taps.
 */
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"

#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewControllerPhone.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

std::shared_ptr<F2ANROverviewViewControllerPhone> F2ANROverviewViewControllerPhone::initWithTicker(
    const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    auto panel = std::make_shared<F2ANROverviewViewControllerPhone>(userContext);
    panel->setSecurity(ticker, security);
    return panel;
}

F2ANROverviewViewControllerPhone::~F2ANROverviewViewControllerPhone() = default;

void F2ANROverviewViewControllerPhone::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    const auto bounds = view()->bounds();
    const auto size = bounds.size;
    addConsensusLabel(Rect{8, 0, size.width, kCaptionHeight}, 11, view()->backgroundColor(), *view());
    addNoChartDataLabel(Rect{0, 0, size.width * 0.5, size.height}, 11);
    // The label was sized within half the width but is centred over the whole view, unlike on the
    // pad.
    auto frame = m_noChartDataLabel->frame();
    frame.origin.x = (size.width - frame.size.width) * 0.5;
    frame.origin.y = (size.height - frame.size.height) * 0.5;
    m_noChartDataLabel->setFrame(frame);
    // The chart's top is at 20 + 50 + 2 = 72, so the button sits 1 point below it. The 73 is a
    // plain number and must be changed by hand with kCaptionHeight or kSummaryHeight.
    addMaximizeButton(Rect{size.width - 3 - 25, 73, 25, 25});
    addPanelsInFrame(Rect{bounds.origin.x, kCaptionHeight, size.width, size.height - kCaptionHeight});
}

void F2ANROverviewViewControllerPhone::addPanelsInFrame(const Rect& frame) {
    if (m_isChartFullScreen) return;
    const auto context = userContext();
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    std::weak_ptr<F2ANROverviewViewControllerPhone> weak = sharedAs<F2ANROverviewViewControllerPhone>();

    m_summaryView = F2ANRAnalyticsSummaryViewControllerPhone::initWithUserContext(context, "SUMMARY", "SUMMARY", false, m_security);
    m_summaryView->setLeftRightMargin(6);
    m_summaryView->setTopSpacing(2);
    m_summaryView->view()->setAutoresizingMask(AutoresizingMask::FlexibleBottomMargin);
    m_summaryView->view()->setFrame(Rect{x, y, w, kSummaryHeight});
    addChildViewController(m_summaryView);
    view()->addSubview(m_summaryView->view());
    // Weak, because the panel owns the summary whose view keeps this handler.
    m_summaryView->view()->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    }));

    m_chartView = F2ANRChartViewController::initWithUserContext(context, m_security, false, nullptr, std::nullopt, false);
    m_chartView->setDelegate(std::static_pointer_cast<F2ANRChartProtocol>(weak.lock()));
    // For a 320 by 200 view, y is 20 and h is 180: the chart starts at 72, is 314 by 128 and ends
    // at the bottom edge. h must exceed 52 to leave it any height.
    m_chartView->view()->setFrame(Rect{x + 6, y + kSummaryHeight + 2, w - 6, h - kSummaryHeight - 2});
    m_chartView->view()->setAutoresizingMask(AutoresizingMask::FlexibleHeight | AutoresizingMask::FlexibleBottomMargin);
    addChildViewController(m_chartView);
    view()->addSubview(m_chartView->view());

    // Copies the chart's frame and mask so the two resize together, and so must follow both
    // setters. Coming after the chart's addSubview also puts it on top.
    addChartOverlay(m_chartView->view()->frame(), m_chartView->view()->autoresizingMask());
    addSeparator(Rect{x, y + kSummaryHeight, w, 1}, AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
}

void F2ANROverviewViewControllerPhone::viewWillAppear(bool animated) {
    // The base's appearance step (overlay refresh, transport observer) is skipped on purpose.
    platform::ui::ViewController::viewWillAppear(animated);
    if (!m_chartView || !m_consensusLabel) return;
    // returnFromFullScreen must stay the left operand: it does the hand-over itself, and would be
    // skipped with no remembered date if the test were swapped. When it returns true, the chart
    // already has its data and is not asked to change.
    if (!returnFromFullScreen() && cachedAsOfDate) m_chartView->changeChartToDate(*cachedAsOfDate, true);
    fitCaptionWidth(kCaptionHeight);
    // Read after the hand-over, so a date chosen in the full screen reaches the summary too.
    if (cachedAsOfDate && m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
}

// Reloads the chart on each change, whatever the status; the summary is left alone.
void F2ANROverviewViewControllerPhone::marketDataLockStatusWasChanged(int status) {
    F2ViewController::marketDataLockStatusWasChanged(status);
    if (m_chartView) m_chartView->reloadData();
}

std::optional<platform::Date> F2ANROverviewViewControllerPhone::summaryMinAsOfDate() const {
    return m_summaryView ? m_summaryView->minAsOfDate() : std::nullopt;
}

std::optional<platform::Date> F2ANROverviewViewControllerPhone::summaryMaxAsOfDate() const {
    return m_summaryView ? m_summaryView->maxAsOfDate() : std::nullopt;
}

// The caption gets its text before the chart state shows it.
void F2ANROverviewViewControllerPhone::chartDidUpdate(bool) {
    if (!m_consensusLabel || !m_chartView) return;
    showCaption(kCaptionHeight);
    setChartInteractionEnabled(true);
}
