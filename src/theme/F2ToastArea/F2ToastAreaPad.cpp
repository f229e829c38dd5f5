#include "src/theme/F2ToastArea/F2ToastAreaPad.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/Toast/F2ToastNotification.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Margins of the content view inside the strip: 2 points left, 15 right.
constexpr double kF2ToastStripLeftMargin = 2;
constexpr double kF2ToastStripMargins = 17;
// How far a wide toast scrolls per tick, and the gap after its end before it starts over.
constexpr double kF2ToastTickerFramesPerSecond = 30;
constexpr double kF2ToastTickerGap = 32;
constexpr double kF2ToastStripAnimation = 0.3;

}  // namespace

std::shared_ptr<F2ToastAreaPad> F2ToastAreaPad::create(const Rect& frame) {
    auto strip = std::make_shared<F2ToastAreaPad>(frame);
    strip->build();
    return strip;
}

F2ToastAreaPad::F2ToastAreaPad(const Rect& frame) : View(frame) {}

void F2ToastAreaPad::build() {
    const Rect frame = this->frame();
    setClipsToBounds(true);
    auto bundle = R2Ezo::bundle();
    auto background = bundle ? bundle->imageNamed("global_toast_background_30_2_30.png") : nullptr;
    if (background) background = background->stretchable({14, 15, 14, 2});
    m_backgroundView = platform::ui::ImageView::create(Rect{0, 0, 1000, frame.height()});
    m_backgroundView->setImage(background);
    m_backgroundView->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    addSubview(m_backgroundView);
    m_contentView = View::create(Rect{kF2ToastStripLeftMargin, 0,
                                      std::max(0.0, frame.width() - kF2ToastStripMargins), frame.height()});
    m_contentView->setClipsToBounds(true);
    m_contentView->setBackgroundColor(platform::ui::Color::clear());
    m_contentView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(m_contentView);
    auto shadow = bundle ? bundle->imageNamed("global_toast_left_shadow_30_2_30.png") : nullptr;
    auto shadowView = platform::ui::ImageView::create(
        Rect{0, 0, shadow ? shadow->size().width : 0, frame.height()});
    shadowView->setImage(shadow);
    shadowView->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    addSubview(shadowView);
}

F2ToastAreaPad::~F2ToastAreaPad() {
    stopTimers();
}

void F2ToastAreaPad::setFrame(const Rect& frame) {
    View::setFrame(frame);
    if (m_contentView)
        m_contentView->setFrame({kF2ToastStripLeftMargin, 0, std::max(0.0, frame.width() - kF2ToastStripMargins),
                                 frame.height()});
}

void F2ToastAreaPad::setExpandedWidth(float width) {
    m_expandedWidth = width;
    if (expanded() && width < frame().width()) {
        const Rect f = frame();
        setFrame({f.x(), f.y(), width, f.height()});
    }
}

void F2ToastAreaPad::setExpanded(bool expand, bool animated) {
    setExpanded(expand, animated, m_expandedWidth);
}

void F2ToastAreaPad::setExpanded(bool expand, bool animated, float width, std::function<void(bool)> complete) {
    const double opened = width + kF2ToastStripMargins;
    if (expand == expanded() && opened == frame().width()) return;
    if (!expand && m_toast) {
        // Dropped without a dismissal; its timers go with it.
        stopTimers();
        if (auto view = m_toast->toastView()) view->removeFromSuperview();
        m_toast.reset();
    }
    const double newWidth = expand ? opened : 0;
    const Rect f = frame();
    const Rect target{f.maxX() - newWidth, f.y(), newWidth, f.height()};
    if (!complete) complete = [](bool) {};
    if (animated) {
        auto self = std::weak_ptr<F2ToastAreaPad>(sharedAs<F2ToastAreaPad>());
        View::animate(
            kF2ToastStripAnimation,
            [self, target] {
                if (auto strip = self.lock()) strip->setFrame(target);
            },
            std::move(complete));
    } else {
        setFrame(target);
        complete(true);
    }
}

void F2ToastAreaPad::stopTimers() {
    for (auto* timer : {&m_presentationTimer, &m_animationTimer}) {
        if (*timer) (*timer)->invalidate();
        timer->reset();
    }
}

void F2ToastAreaPad::showToast(const std::shared_ptr<F2ToastNotification>& toast) {
    if (m_toast) {
        auto previous = m_toast->toastView();
        if (previous && previous->superview() == m_contentView) previous->removeFromSuperview();
    }
    // The replaced toast's timers would otherwise end or scroll the new one.
    stopTimers();
    m_toast = toast;
    if (!m_toast) return;
    m_toast->setDelegate(sharedAs<F2ToastAreaPad>());
    if (expanded()) {
        presentHeldToast();
        return;
    }
    auto view = m_toast->toastView();
    const float width = std::min(m_expandedWidth, static_cast<float>((view ? view->frame().width() : 0) +
                                                                      kF2ToastStripMargins));
    std::weak_ptr<F2ToastAreaPad> weak = sharedAs<F2ToastAreaPad>();
    setExpanded(true, true, width, [weak, toast](bool) {
        auto strip = weak.lock();
        if (strip && strip->m_toast == toast) strip->presentHeldToast();
    });
}

void F2ToastAreaPad::presentHeldToast() {
    auto view = m_toast ? m_toast->toastView() : nullptr;
    if (!view) return;
    const Rect f = view->frame();
    view->setFrame({0, (m_contentView->bounds().height() - f.height()) * 0.5, f.width(), f.height()});
    m_contentView->addSubview(view);
    double delay = m_presentationDelay;
    const double overflow = f.width() - m_expandedWidth;
    std::weak_ptr<F2ToastAreaPad> weak = sharedAs<F2ToastAreaPad>();
    if (overflow > 0) {
        m_animationTimer = platform::RunLoop::main().scheduleTimer(
            1.0 / kF2ToastTickerFramesPerSecond, true, [weak](platform::Timer&) {
                if (auto strip = weak.lock()) strip->animateFrame();
            });
        delay += overflow / kF2ToastTickerFramesPerSecond;
    }
    m_presentationTimer = platform::RunLoop::main().scheduleTimer(delay, false, [weak](platform::Timer&) {
        if (auto strip = weak.lock()) strip->dismissToast();
    });
}

void F2ToastAreaPad::animateFrame() {
    auto view = m_toast ? m_toast->toastView() : nullptr;
    if (!view) return;
    const Rect f = view->frame();
    const double x = m_contentView->bounds().width() - f.maxX() > kF2ToastTickerGap ? 0 : f.x() - 1;
    view->setFrame({x, f.y(), f.width(), f.height()});
}

void F2ToastAreaPad::dismissToast() {
    stopTimers();
    auto toast = std::move(m_toast);
    m_toast.reset();
    auto view = toast ? toast->toastView() : nullptr;
    std::weak_ptr<F2ToastAreaPad> weak = sharedAs<F2ToastAreaPad>();
    // Held weakly: the fade is kept by the toast's own view, which the toast holds.
    std::weak_ptr<F2ToastNotification> weakToast = toast;
    std::weak_ptr<View> weakView = view;
    auto finish = [weak, weakToast, weakView](bool) {
        if (auto faded = weakView.lock()) faded->removeFromSuperview();
        auto strip = weak.lock();
        if (!strip) return;
        auto delegate = strip->m_delegate.lock();
        if (delegate && !delegate->toastAreaDidFinishingPresentingToast(*strip, weakToast.lock())) return;
        // A toast shown meanwhile keeps the strip open.
        if (!strip->m_toast) strip->setExpanded(false, true);
    };
    if (view) {
        View::animate(
            kF2ToastStripAnimation,
            [weakView] {
                if (auto fading = weakView.lock()) fading->setAlpha(0);
            },
            finish);
    } else {
        finish(true);
    }
}

void F2ToastAreaPad::notificationWasDismissed(F2ToastNotification& toast) {
    if (&toast == m_toast.get()) dismissToast();
}
