/*
 * Slides a top and a bottom bar in from beyond the view's edges and out again, with an optional
 * timed hide. The top bar's vertical position doubles as the shown or hidden state: showing and
 * hiding move it, while layout and the touch test read it. The delayed hide is registered on the
 * main run loop under this object, so showing, hiding and destruction can cancel it by that key.
 */
#include "src/analysts/ui/Fullscreen/F2ANRChartToolbarView.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr ui::ViewAnimationOptions kSlideOptions = ui::ViewAnimationOptions::BeginFromCurrentState | ui::ViewAnimationOptions::CurveEaseOut;

}  // namespace

// Building is a separate step after construction, so the object is already owned by a shared
// pointer when its bars are attached.
std::shared_ptr<F2ANRChartToolbarView> F2ANRChartToolbarView::initWithFrame(const Rect& frame) {
    auto toolbar = std::make_shared<F2ANRChartToolbarView>(frame);
    toolbar->build();
    return toolbar;
}

F2ANRChartToolbarView::F2ANRChartToolbarView(const Rect& frame) : ui::View(frame) {}

// Drops a hide still waiting under this object's address, so no entry for it outlives the toolbar.
F2ANRChartToolbarView::~F2ANRChartToolbarView() { platform::RunLoop::main().cancelPerforms(this); }

double F2ANRChartToolbarView::statusBarAllowance() { return F2DeviceSystemMajorVersion() > 6 ? 20 : 0; }

// The height includes the status-bar allowance and is cut only when the width exceeds the height;
// a square counts as portrait.
double F2ANRChartToolbarView::topBarHeight(ui::Size size) {
    return kTopBarHeight + statusBarAllowance() - (size.width > size.height ? kLandscapeShortening : 0);
}

void F2ANRChartToolbarView::build() {
    const double W = frame().width();
    const ui::Color colour = UIColorF2Theme::colorWithHex(0x2C2C2C, 0.9);
    // The negative top puts the bar in the hidden state, so the first layout parks both bars
    // outside the view.
    m_containerTop = ui::View::create(Rect{0, -51, W, kTopBarHeight + statusBarAllowance()});
    m_containerBottom = ui::View::create(Rect{0, frame().maxY(), W, kBottomBarHeight});
    for (const auto& bar : {m_containerTop, m_containerBottom}) {
        bar->setBackgroundColor(colour);
        addSubview(bar);
    }
    // Anchored at the top-left corner, the frame unchanged.
    const Rect kept = frame();
    layer()->setAnchorPoint(ui::Point{0, 0});
    setFrame(kept);
}

// True as soon as any part of the top bar reaches below the upper edge, so a bar halfway through
// its slide counts as shown.
bool F2ANRChartToolbarView::isShown() const { return m_containerTop->frame().maxY() > 0; }

void F2ANRChartToolbarView::layoutSubviews() {
    ui::View::layoutSubviews();
    const double W = bounds().width(), H = bounds().height();
    const double s = statusBarAllowance();
    const double T = topBarHeight(bounds().size);
    // Keeps the current state while sizes change, for instance on rotation: a negative top means
    // hidden, and the bars are parked again just outside the new bounds with the new height.
    // Otherwise they are set flush with the edges.
    if (m_containerTop->frame().minY() < 0) {
        m_containerTop->setFrame(Rect{0, -T, W, T});
        m_containerBottom->setFrame(Rect{0, H, W, kBottomBarHeight});
    } else {
        m_containerTop->setFrame(Rect{0, 0, W, T});
        m_containerBottom->setFrame(Rect{0, H - kBottomBarHeight, W, kBottomBarHeight});
    }
    // Controls centred below the status-bar allowance, on whole device pixels.
    const double scale = ui::Screen::main().scale();
    for (const auto& view : m_containerTop->subviews()) {
        Rect f = view->frame();
        // With an allowance of 20, a bar height of 64, a control 29 high and scale 1, the top is
        // 20 + (44 - 29) / 2 = 27.5, rounded to 28. At scale 2 it is 55 pixels, which stays 27.5
        // points.
        const float top = static_cast<float>((s + ((T - s) - f.height()) * 0.5) * scale);
        f.origin.y = std::roundf(top) / scale;
        view->setFrame(f);
    }
    for (const auto& view : m_containerBottom->subviews()) {
        Rect f = view->frame();
        const float top = static_cast<float>(((kBottomBarHeight - f.height()) * 0.5) * scale);
        f.origin.y = std::roundf(top) / scale;
        view->setFrame(f);
    }
}

void F2ANRChartToolbarView::showAnimated(bool animated, bool autohide) {
    setNeedsLayout();
    // Undoes what a finished hide left behind; without this the bars would slide in unseen and
    // take no touches.
    setHidden(false);
    setUserInteractionEnabled(true);
    // Any show forgets an earlier automatic hide: a show without one stays until hidden (the
    // locked chart's toolbar must not go 8 s after an earlier show).
    platform::RunLoop::main().cancelPerforms(this);
    if (autohide) {
        // Held weakly so that a waiting hide does not keep the toolbar alive.
        std::weak_ptr<F2ANRChartToolbarView> weak = std::static_pointer_cast<F2ANRChartToolbarView>(shared_from_this());
        platform::RunLoop::main().performAfter(
            kAutoHideSeconds,
            [weak] {
                if (auto self = weak.lock()) self->hide();
            },
            this);
    }
    std::weak_ptr<F2ANRChartToolbarView> weak = std::static_pointer_cast<F2ANRChartToolbarView>(shared_from_this());
    // Without animation the same block runs with a duration of 0. It changes only vertical
    // positions; widths and heights are left to layout.
    ui::View::animate(animated ? kAnimationSeconds : 0, 0, kSlideOptions, [weak] {
        auto self = weak.lock();
        if (!self) return;
        Rect bottom = self->m_containerBottom->frame();
        bottom.origin.y = self->frame().height() - bottom.height();
        self->m_containerBottom->setFrame(bottom);
        Rect top = self->m_containerTop->frame();
        top.origin.y = 0;
        self->m_containerTop->setFrame(top);
    });
}

void F2ANRChartToolbarView::hide() {
    platform::RunLoop::main().cancelPerforms(this);
    hideAnimated(true);
}

void F2ANRChartToolbarView::hideAnimated(bool animated) {
    platform::RunLoop::main().cancelPerforms(this);
    // Outside a view hierarchy there is nothing to slide, but the waiting hide has been cancelled
    // by then.
    if (!superview()) return;
    std::weak_ptr<F2ANRChartToolbarView> weak = std::static_pointer_cast<F2ANRChartToolbarView>(shared_from_this());
    ui::View::animate(
        animated ? kAnimationSeconds : 0, 0, kSlideOptions,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            Rect bottom = self->m_containerBottom->frame();
            bottom.origin.y = self->frame().height();
            self->m_containerBottom->setFrame(bottom);
            Rect top = self->m_containerTop->frame();
            // Moving up by its own height puts the bar's lower edge at 0, which the state test
            // reads as not shown.
            top.origin.y = -top.height();
            self->m_containerTop->setFrame(top);
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                // Hiding waits for the end of the slide, since a hidden view would make the
                // movement invisible.
                self->setHidden(true);
                self->setUserInteractionEnabled(false);
            }
        });
}

// Accepts touches on the two bars only; a point in the space between them is turned down although
// it lies inside this view.
bool F2ANRChartToolbarView::shouldReceiveTouch(const ui::Touch& touch) const {
    if (!isShown()) return false;
    const ui::Point point = touch.locationIn(this);
    return m_containerTop->frame().contains(point) || m_containerBottom->frame().contains(point);
}
