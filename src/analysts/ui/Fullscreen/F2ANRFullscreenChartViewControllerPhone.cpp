/*
 * Lays out the full-screen chart for the phone, with the shrink button and window control on a
 * toolbar that slides over the chart, and decides who gets each touch. Taps and long presses land
 * on the screen's own recognisers: shouldReceiveTouch filters them first, then didTap either
 * passes the tap to a tracking chart, hides the toolbar or schedules its showing. While market
 * data is locked the toolbar is kept on screen without auto-hide. The delayed show is registered
 * in the main run loop under this object's address, which a new tap and the destructor use to
 * cancel it.
 */
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPhone.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRChartToolbarView.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/Gestures/F2LongPressGestureRecognizer.h"

namespace ui = platform::ui;
using ui::AutoresizingMask;
using ui::Rect;

std::shared_ptr<F2ANRFullscreenChartViewControllerPhone> F2ANRFullscreenChartViewControllerPhone::initWithSecurity(
    const std::string& security, const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ANRDataChartModel> chartData,
    std::int32_t, platform::Date toDate) {
    auto screen = std::make_shared<F2ANRFullscreenChartViewControllerPhone>(userContext);
    // The screen's own tap recogniser serves the chart.
    screen->F2ANRFullscreenChartViewController::initWithSecurity(security, std::move(chartData), toDate, false);
    // The screen holds the recognisers, so their handlers capture it weakly to avoid a cycle.
    std::weak_ptr<F2ANRFullscreenChartViewControllerPhone> weak = screen;
    screen->m_gestureTap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->didTap(recognizer);
    });
    screen->m_gestureLongPress = F2LongPressGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->didLongPress(recognizer);
    });
    screen->m_gestureLongPress->setMaxTouches(2);
    for (const std::shared_ptr<ui::GestureRecognizer>& recognizer :
         {std::static_pointer_cast<ui::GestureRecognizer>(screen->m_gestureTap),
          std::static_pointer_cast<ui::GestureRecognizer>(screen->m_gestureLongPress)}) {
        // Makes the recognisers consult shouldReceiveTouch. The first pass also sets off
        // viewDidLoad through view(), which uses the chart, so the base's initWithSecurity has to
        // come before this loop.
        recognizer->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(screen));
        // Asking for the view builds it.
        screen->view()->addGestureRecognizer(recognizer);
    }
    return screen;
}

// Takes out a toolbar show still waiting under this address. Its block holds only a weak pointer,
// but the entry would otherwise outlive the object it is keyed by.
F2ANRFullscreenChartViewControllerPhone::~F2ANRFullscreenChartViewControllerPhone() { platform::RunLoop::main().cancelPerforms(this); }

// Checks isViewLoaded first, because asking the chart for its view would build it. Until then the
// whole screen's view serves.
std::shared_ptr<ui::View> F2ANRFullscreenChartViewControllerPhone::deniedParentView() {
    return m_chart && m_chart->isViewLoaded() ? m_chart->view() : view();
}

void F2ANRFullscreenChartViewControllerPhone::viewDidLoad() {
    const double W = view()->bounds().width(), H = view()->bounds().height();
    const bool modern = F2DeviceSystemMajorVersion() > 6;
    const double b = modern ? 31 : 26;

    // A provisional frame, so that the chart is in the view before the base's load step.
    // placeChartAsChild sets the final one once the period label's height is known.
    m_chart->view()->setFrame(Rect{0, b + 20, W, H - b - 20});
    m_chart->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view()->addSubview(m_chart->view());
    // The base's load step, now that the chart is in place for the overlay.
    F2ANRFullscreenChartViewController::viewDidLoad();

    m_summaryBar = summaryBarWithFrame(Rect{0, modern ? 20.0 : 0.0, W, b});
    view()->addSubview(m_summaryBar);

    m_periodLabel = makePeriodLabel(Rect{30, m_summaryBar->frame().maxY() + 2, W, 20},
                                    UIFontF2Theme::F2avenirHeavy(10).value_or(ui::Font::boldSystemFont(10)));
    view()->addSubview(m_periodLabel);

    const double p = m_periodLabel->frame().maxY();
    // The chart starts right under the fitted label. From system version 7 the as-of bar ends at
    // 20 + 31 = 51 and the label begins at 53, so the label's height decides the rest.
    placeChartAsChild(Rect{8, p, W - 8, H - p});

    // The toolbar spans the whole view, not just its bars, and its z position keeps it drawn above
    // the chart.
    m_chartToolbar = F2ANRChartToolbarView::initWithFrame(view()->bounds());
    m_chartToolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_chartToolbar->layer()->setZPosition(2);

    const auto& top = m_chartToolbar->containerTop();
    const double topHeight = top->frame().height(), topWidth = top->frame().width();
    auto securityLabel = ui::Label::create(Rect{0, (topHeight - 20) * 0.5, topWidth, 20});
    securityLabel->setTextColor(ui::Color::whiteColor());
    securityLabel->setFont(UIFontF2Theme::F2avenirBlack(12).value_or(ui::Font::boldSystemFont(12)));
    securityLabel->setText(m_security);
    securityLabel->setBackgroundColor(ui::Color::clear());
    Rect securityFrame = securityLabel->frame();
    securityFrame.origin.y = (topHeight - m_periodLabel->frame().height()) * 0.5;
    securityLabel->setFrame(securityFrame);
    securityLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleRightMargin |
                                       AutoresizingMask::FlexibleBottomMargin);
    securityLabel->setTextAlignment(ui::TextAlignment::Center);
    top->addSubview(securityLabel);

    auto shrink = shrinkButton();
    Rect button = shrink->frame();
    // Only y changes, since shrinkButton has already set x from the view's width. In a bar 42
    // high, the 30-point button sits at y = 6.
    button.origin.y = (topHeight - button.height()) * 0.5;
    shrink->setFrame(button);
    top->addSubview(shrink);

    const auto& bottom = m_chartToolbar->containerBottom();
    m_toggleGridControl = toggleGridControlWithFrame(bottom->frame());
    m_toggleGridControl->setBackgroundColor(UIColorF2Theme::colorWithHex(0x2C2C2C, 0.9));
    // The bottom bar's frame is in the toolbar's coordinates, while the control goes inside the
    // bar. Without resetting y, the bar's offset would count twice and push the control below it.
    Rect control = m_toggleGridControl->frame();
    control.origin.y = 0;
    m_toggleGridControl->setFrame(control);
    m_selectedToggleGridIndex = static_cast<int>(m_toggleGridControl->selectedSegment());
    bottom->addSubview(m_toggleGridControl);

    view()->addSubview(m_chartToolbar);
}

// An unlocked screen starts with the toolbar in place, unanimated, and the auto-hide wait running.
// A locked one shows it to stay.
void F2ANRFullscreenChartViewControllerPhone::viewWillAppear(bool animated) {
    F2ANRFullscreenChartViewController::viewWillAppear(animated);
    if (!m_chartToolbar) return;
    if (marketDataLocked()) keepToolbarWhileLocked();
    else m_chartToolbar->showAnimated(false, true);
}

// Does nothing when unlocked, so callers needn't check first. Showing without auto-hide also
// cancels a wait already running, which would otherwise take the bars away during the lock.
void F2ANRFullscreenChartViewControllerPhone::keepToolbarWhileLocked() {
    if (m_chartToolbar && marketDataLocked()) m_chartToolbar->showAnimated(true, false);
}

void F2ANRFullscreenChartViewControllerPhone::marketDataLockStatusWasChanged(int status) {
    F2ANRFullscreenChartViewController::marketDataLockStatusWasChanged(status);
    // The lock is read again from the manager, not from the status passed in. On an unlock this
    // leaves the toolbar as it is.
    keepToolbarWhileLocked();
}

void F2ANRFullscreenChartViewControllerPhone::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2ANRFullscreenChartViewController::willRotateToInterfaceOrientation(orientation, duration);
    // The popover is anchored to a view that the rotation moves, so it closes before the turn
    // begins.
    dismissDatePopover();
}

void F2ANRFullscreenChartViewControllerPhone::chartDidNotUpdate(std::int32_t failCode, bool firstTime) {
    F2ANRFullscreenChartViewController::chartDidNotUpdate(failCode, firstTime);
    // The toolbar is dealt with at once, while the control is put back from the main queue, after
    // the chart's callback has returned. The restore follows every fail code, not just the lock.
    if (failCode == kMarketDataLockedFailCode) keepToolbarWhileLocked();
    std::weak_ptr<F2ANRFullscreenChartViewControllerPhone> weak = sharedAs<F2ANRFullscreenChartViewControllerPhone>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->restoreLastAppearedWindow();
    });
}

bool F2ANRFullscreenChartViewControllerPhone::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
    // A touch on a shown bar is refused, so a tap on the toolbar's controls doesn't also hide it.
    if (m_chartToolbar && m_chartToolbar->shouldReceiveTouch(touch)) return false;
    // A touch on a control (the as-of bar's calendar button) is the control's, as on the device.
    for (auto view = touch.view(); view && view != this->view(); view = view->superview())
        if (dynamic_cast<ui::Control*>(view.get())) return false;
    return true;
}

void F2ANRFullscreenChartViewControllerPhone::didTap(ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != ui::GestureState::Ended) return;
    // Comes before the branches, so every completed tap drops a pending show. A tap that goes to a
    // tracking chart therefore isn't followed by the toolbar sliding in.
    platform::RunLoop::main().cancelPerforms(this);
    if (m_chart->isTracking()) {
        m_chart->didTap(recognizer);
        return;
    }
    if (m_chartToolbar->isShown()) {
        m_chartToolbar->hideAnimated(true);
        return;
    }
    // A second tap within the delay starts the wait again.
    std::weak_ptr<F2ANRFullscreenChartViewControllerPhone> weak = sharedAs<F2ANRFullscreenChartViewControllerPhone>();
    platform::RunLoop::main().performAfter(
        kShowToolbarDelay,
        [weak] {
            if (auto self = weak.lock()) self->doShowToolbar();
        },
        this);
}

void F2ANRFullscreenChartViewControllerPhone::doShowToolbar() {
    // The lock is checked when the delay ends, because it may have begun since the tap. This show
    // starts the auto-hide wait, which must not replace the lasting show used during a lock.
    if (!marketDataLocked()) m_chartToolbar->showAnimated(true);
}

void F2ANRFullscreenChartViewControllerPhone::didLongPress(ui::GestureRecognizer& recognizer) { m_chart->didLongPress(recognizer); }

// A third of the way down plus 40: a chart at 67 and 500 high gives 273.67, cut to 273 by the
// base.
double F2ANRFullscreenChartViewControllerPhone::educationAnchorTop(const Rect& chartFrame) const {
    return chartFrame.minY() + chartFrame.height() / 3 + 40;
}
