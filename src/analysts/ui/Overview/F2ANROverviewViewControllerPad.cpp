/*
 * Builds the panel in one pass from viewDidLoad, with m_top as the running lower edge of what is
 * already placed, so the calls there depend on their order. The chart is left out of that pass:
 * onScrollViewAppear passes to the summary, whose options come back through didGetOptions, and
 * only then does recreateChart make it. Chart updates arrive in chartDidUpdate, which brings up
 * the caption. cachedAsOfDate ties the parts together: the summary's options write it, and
 * viewWillAppear hands it to both chart and summary.
 */
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPad.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewController.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

// Loads no view. The security must be set before the view loads, because addPanelsInFrame passes
// m_security to the summary.
std::shared_ptr<F2ANROverviewViewControllerPad> F2ANROverviewViewControllerPad::initWithTicker(
    const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    auto panel = std::make_shared<F2ANROverviewViewControllerPad>(userContext);
    panel->setSecurity(ticker, security);
    return panel;
}

F2ANROverviewViewControllerPad::~F2ANROverviewViewControllerPad() = default;

// Taking the smaller side as width makes a 1024 by 768 screen give a view of 768 by 1024.
// viewDidLoad computes its frames from this size.
void F2ANROverviewViewControllerPad::loadView() {
    F2ViewController::loadView();
    const auto screen = platform::ui::Screen::main().bounds().size;
    view()->setFrame(Rect{0, 0, std::min(screen.width, screen.height), std::max(screen.width, screen.height)});
}

void F2ANROverviewViewControllerPad::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    // m_top is 30 + 3 = 33 here, and addTopBannerView raises it to 53. The frames below start from
    // that value, so both calls must come first.
    m_top = addWidgetHeader() + 3;
    addTopBannerView();
    const auto banner = m_topBannerView->bounds().size;
    addConsensusLabel(Rect{15, 0, banner.width, banner.height}, 13, m_topBannerView->backgroundColor(), *m_topBannerView);
    const auto bounds = view()->bounds();
    const auto size = bounds.size;
    addNoChartDataLabel(Rect{0, m_top, size.width * 0.5, size.height - m_top}, 13);
    // The label now has its text's size, so it can be centred in the left half: a 200-point label
    // in a 768-point view gets x = (384 - 200) / 2 = 92. Vertically it is centred on the whole
    // view, then moved down by m_top if the banner has a colour of its own.
    auto frame = m_noChartDataLabel->frame();
    frame.origin.x = (size.width * 0.5 - frame.size.width) * 0.5;
    frame.origin.y = (size.height - frame.size.height) * 0.5;
    if (!(m_topBannerView->backgroundColor() == view()->backgroundColor())) frame.origin.y += m_top;
    m_noChartDataLabel->setFrame(frame);
    addMaximizeButton(Rect{size.width * 0.5 - 3 - 25, m_top + 3, 25, 25});
    addPanelsInFrame(Rect{bounds.origin.x, m_top, size.width, size.height - m_top});
}

double F2ANROverviewViewControllerPad::addWidgetHeader() {
    m_header = F2WidgetHeader::create(Rect{0, 0, view()->bounds().size.width, kHeaderHeight});
    m_header->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // The panel owns the header and so its button; a strong capture in the action would keep the
    // panel alive through its own child.
    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_header->seeMoreButton()->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    });
    m_header->title()->setText(kTitle);
    m_header->setBackgroundColor(UIColorF2Theme::F2widgetBorderColor());
    view()->addSubview(m_header);
    return m_header->frame().origin.y + m_header->frame().size.height;
}

void F2ANROverviewViewControllerPad::addTopBannerView() {
    m_topBannerView = platform::ui::View::create(Rect{0, m_top, view()->bounds().size.width, kBannerHeight});
    m_topBannerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Off the pad idiom the banner takes the view's colour, so viewDidLoad must set that
    // background before this call.
    m_topBannerView->setBackgroundColor(platform::Device::current().idiom() == platform::Device::Idiom::Pad ? UIColorF2Theme::F2gray10()
                                                                                                           : view()->backgroundColor());
    view()->addSubview(m_topBannerView);
    m_top += kBannerHeight;
}

void F2ANROverviewViewControllerPad::addPanelsInFrame(const Rect& frame) {
    // Leaves m_summaryView null when it returns here, which is why later methods test it.
    if (m_isChartFullScreen) return;
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    const double separatorWidth = 1;
    addSeparator(Rect{x + w * 0.5, y, separatorWidth, h},
                 AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);

    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_summaryView = F2ANRAnalyticsSummaryViewController::initWithUserContext(userContext(), "SUMMARY", "SUMMARY", false, m_security);
    if (cachedAsOfDate) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
    m_summaryView->setDelegate(std::static_pointer_cast<F2ANRAnalyticsSummaryProtocol>(weak.lock()));
    // The right half less the separator and a 2-point gap, inset by 35 on either side.
    const double left = x + w * 0.5 + separatorWidth + 2;
    // With w = 768 and x = 0, left is 387, so the grid starts at 422, is 384 - 75 = 309 wide and
    // ends at 731.
    m_summaryView->view()->setFrame(Rect{left + 35, y, w * 0.5 - 5 - 70, h});
    addChildViewController(m_summaryView);
    view()->addSubview(m_summaryView->view());
    m_summaryView->view()->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    }));
}

void F2ANROverviewViewControllerPad::didGetOptions(const std::vector<F2MonSvOption>& options) {
    // There is no break, so of two "as_of_date" options the last with a date value wins. If none
    // carries a date, the former cachedAsOfDate stays and the chart is built with it, or with no
    // date at all.
    for (const auto& option : options) {
        if (option.optionID != "as_of_date" || option.values.empty()) continue;
        if (const auto* date = option.values.front().date()) cachedAsOfDate = *date;
    }
    // The panel stays in the no-data state until the new chart reports through chartDidUpdate. On
    // the first pass this runs before the overlay exists.
    setChartInteractionEnabled(false);
    recreateChart();
    view()->setNeedsLayout();
}

// Needs viewDidLoad to have run, since the frame hangs from m_top. Each call drops the old chart
// and builds another as of cachedAsOfDate.
void F2ANROverviewViewControllerPad::recreateChart() {
    if (m_chartView) {
        // Asking for view() could load a view merely to remove it, hence the test.
        if (m_chartView->isViewLoaded()) m_chartView->view()->removeFromSuperview();
        m_chartView->removeFromParentViewController();
    }
    const auto bounds = view()->bounds();
    // In a 768 by 1024 view with m_top at 53 this is x 14, y 58, 370 by 961: it ends at the
    // separator, 5 points above the bottom.
    const Rect frame{bounds.origin.x + 14, m_top + 5, bounds.size.width * 0.5 - 14, bounds.size.height - m_top - 10};
    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_chartView = F2ANRChartViewController::initWithUserContext(userContext(), m_security, false, nullptr, cachedAsOfDate, false);
    m_chartView->setDelegate(std::static_pointer_cast<F2ANRChartProtocol>(weak.lock()));
    m_chartView->view()->setFrame(frame);
    m_chartView->view()->setUserInteractionEnabled(false);
    addChildViewController(m_chartView);
    view()->addSubview(m_chartView->view());
    // The overlay is made once and kept across rebuilds. Each new chart is added above it, so it
    // must be raised again to receive the taps.
    if (!m_chartOverlay) addChartOverlay(frame, m_chartView->view()->autoresizingMask());
    view()->bringSubviewToFront(m_chartOverlay.get());
}

void F2ANROverviewViewControllerPad::onScrollViewAppear() {
    if (m_summaryView) m_summaryView->onScrollViewAppear();
}

// Calls the platform's step directly, passing over F2ViewController's.
void F2ANROverviewViewControllerPad::viewWillAppear(bool animated) {
    platform::ui::ViewController::viewWillAppear(animated);
    if (!m_consensusLabel) return;
    // Back from the full screen, the caption follows with the chart's next update.
    if (returnFromFullScreen()) {
        // Dereferenced without a test: this relies on returnFromFullScreen having stored a date
        // whenever it returns true.
        if (m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
        return;
    }
    if (!cachedAsOfDate) return;
    // Before the first didGetOptions there is no chart, and only the summary takes the date.
    if (m_chartView) {
        m_chartView->changeChartToDate(*cachedAsOfDate, true);
        fitCaptionWidth(kBannerHeight);
    }
    if (m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
}

std::optional<platform::Date> F2ANROverviewViewControllerPad::summaryMinAsOfDate() const {
    return m_summaryView ? m_summaryView->minAsOfDate() : std::nullopt;
}

std::optional<platform::Date> F2ANROverviewViewControllerPad::summaryMaxAsOfDate() const {
    return m_summaryView ? m_summaryView->maxAsOfDate() : std::nullopt;
}

// First and later updates are treated alike, so a success after a failed first answer also ends
// the no-data state.
void F2ANROverviewViewControllerPad::chartDidUpdate(bool) {
    setChartInteractionEnabled(true);
    if (!m_chartView || !m_topBannerView) return;
    showCaption(m_topBannerView->bounds().size.height);
}
