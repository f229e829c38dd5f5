/*
 * Lays out the full-screen chart for the pad as a fixed stack from top to bottom and handles
 * failed updates there. Each part's position is computed from the frame of the one above, so the
 * order in viewDidLoad matters. When an update fails, the window control is put back, and if the
 * failure was the market-data lock it is hidden as well; viewWillAppear brings it back once the
 * data is unlocked.
 */
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPad.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;
using ui::AutoresizingMask;
using ui::Rect;

namespace {

// Centred in a height, on whole device pixels.
double pixelCentred(double outer, double inner) {
    // Rounds in device pixels, then converts back to points. At scale 2, an inner height of 16.6
    // in 30 gives 6.7 points, or 13.4 pixels, which rounds to 13 and returns 6.5.
    const double scale = ui::Screen::main().scale();
    return std::round((outer - inner) * 0.5 * scale) / scale;
}

}  // namespace

std::shared_ptr<F2ANRFullscreenChartViewControllerPad> F2ANRFullscreenChartViewControllerPad::initWithSecurity(
    const std::string& security, const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ANRDataChartModel> chartData,
    std::int32_t, platform::Date toDate) {
    auto screen = std::make_shared<F2ANRFullscreenChartViewControllerPad>(userContext);
    // The name is qualified because this class's static initWithSecurity hides the base's. The
    // final true gives the chart its own tap recogniser, as this screen adds none.
    screen->F2ANRFullscreenChartViewController::initWithSecurity(security, std::move(chartData), toDate, true);
    screen->m_chart->setChartFont(UIFontF2Theme::F2kestrolanUnicodeI(14).value_or(ui::Font::systemFont(14)));
    return screen;
}

void F2ANRFullscreenChartViewControllerPad::viewDidLoad() {
    F2ANRFullscreenChartViewController::viewDidLoad();
    const double W = view()->bounds().width(), H = view()->bounds().height();

    // Leaves 20 points for the status bar from system version 7 on.
    const double t = F2DeviceSystemMajorVersion() > 6 ? 20 : 0;
    auto header = ui::View::create(Rect{0, t, W, kHeaderHeight});
    header->setBackgroundColor(UIColorF2Theme::F2gray7());
    header->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);

    auto shrink = shrinkButton();
    // The shared button comes placed for the right edge. Here it moves to x = 5, and its mask is
    // replaced so that it no longer follows the right side.
    Rect button = shrink->frame();
    button.origin.y = pixelCentred(kHeaderHeight, button.height());
    button.origin.x = 5;
    shrink->setFrame(button);
    shrink->setAutoresizingMask(AutoresizingMask::FlexibleBottomMargin);

    m_periodLabel = makePeriodLabel(Rect{0, 0, W, 20}, UIFontF2Theme::F2avenirBlack(12).value_or(ui::Font::boldSystemFont(12)));
    Rect period = m_periodLabel->frame();
    period.origin.y = pixelCentred(kHeaderHeight, period.height());
    // Needs the button's final frame: 5 + 30 + 5 puts the label at x = 40.
    period.origin.x = button.maxX() + 5;
    m_periodLabel->setFrame(period);
    header->addSubview(m_periodLabel);
    header->addSubview(shrink);
    view()->addSubview(header);

    // With the 20-point allowance the header ends at 50, so this bar spans 52 to 82, the control
    // 97 to 132, and the chart starts at 142 and takes the rest of the height.
    m_summaryBar = summaryBarWithFrame(Rect{0, header->frame().maxY() + 2, W, 30});
    m_summaryBar->setTickerStringFontSize(14);
    m_summaryBar->setAsOfDataFontSize(12);
    view()->addSubview(m_summaryBar);

    m_toggleGridControl = toggleGridControlWithFrame(Rect{W * 0.05, m_summaryBar->frame().maxY() + 15, W * 0.9, 35});
    m_selectedToggleGridIndex = static_cast<int>(m_toggleGridControl->selectedSegment());
    view()->addSubview(m_toggleGridControl);

    const double c = m_toggleGridControl->frame().maxY() + 10;
    placeChartAsChild(Rect{12, c, W - 12, H - c});
}

// Unhides the control after a lock, but not while the lock lasts.
void F2ANRFullscreenChartViewControllerPad::viewWillAppear(bool animated) {
    F2ANRFullscreenChartViewController::viewWillAppear(animated);
    if (m_toggleGridControl && !marketDataLocked()) m_toggleGridControl->setHidden(false);
}

void F2ANRFullscreenChartViewControllerPad::chartDidNotUpdate(std::int32_t failCode, bool firstTime) {
    F2ANRFullscreenChartViewController::chartDidNotUpdate(failCode, firstTime);
    // Both steps are queued, so they run after the chart has finished reporting the failure, not
    // inside its callback. The main queue keeps their order, restoring before hiding, and the weak
    // pointer lets the screen go away in the meantime.
    std::weak_ptr<F2ANRFullscreenChartViewControllerPad> weak = sharedAs<F2ANRFullscreenChartViewControllerPad>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->restoreLastAppearedWindow();
    });
    if (failCode != kMarketDataLockedFailCode) return;
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (self && self->m_toggleGridControl) self->m_toggleGridControl->setHidden(true);
    });
}

// A quarter of the way down the chart: a top of 142 and a height of 626 give 298.5, which the base
// cuts to 298.
double F2ANRFullscreenChartViewControllerPad::educationAnchorTop(const Rect& chartFrame) const {
    return chartFrame.minY() + chartFrame.height() * 0.25;
}
