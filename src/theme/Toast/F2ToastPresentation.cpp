/*
 * Takes one toast through its life on screen: New, Revealing, Displayed, Hiding, Removed.
 * revealToast slides the view up, the animation's stop handler starts the display timer, and the
 * timer or a dismissal calls hideToast, which fades the view out and removes it. Each step checks
 * the current state first, so late or repeated calls do nothing. The delegate hears every state
 * change and may release the presentation during one, so the methods that go on working afterwards
 * hold a shared pointer to themselves.
 */
#include "src/theme/Toast/F2ToastPresentation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/Toast/F2ToastPresentationDelegate.h"

using platform::ui::Rect;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

std::shared_ptr<F2ToastPresentation> F2ToastPresentation::create(std::shared_ptr<F2ToastNotification> toast,
                                                                 std::shared_ptr<View> toastViewContainter,
                                                                 float displayDuration) {
    auto presentation =
        std::make_shared<F2ToastPresentation>(std::move(toast), std::move(toastViewContainter), displayDuration);
    // Done here and not in the constructor, because the toast's weak delegate link needs a shared
    // pointer that already owns the presentation.
    if (presentation->m_toast) presentation->m_toast->setDelegate(presentation);
    return presentation;
}

F2ToastPresentation::F2ToastPresentation(std::shared_ptr<F2ToastNotification> toast, std::shared_ptr<View> container,
                                         float displayDuration)
    : m_toastViewContainer(std::move(container)), m_toast(std::move(toast)), m_displayDurationInSeconds(displayDuration) {}

F2ToastPresentation::~F2ToastPresentation() {
    // A timer still pending is cancelled instead of being left to fire with nothing to hide.
    if (m_currentToastDisplayTimer) m_currentToastDisplayTimer->invalidate();
    if (m_toast && m_toast->delegate().get() == this) m_toast->setDelegate({});
}

// Each state has a single successor: Displayed to Hiding is true, Displayed to New is false, and
// Removed leads nowhere. setCurrentState does not consult this table; the order is kept by the
// state checks in the methods that call it.
bool F2ToastPresentation::canTransition(int from, int to) {
    switch (from) {
        case F2ToastPresentationStateNew: return to == F2ToastPresentationStateRevealing;
        case F2ToastPresentationStateRevealing: return to == F2ToastPresentationStateDisplayed;
        case F2ToastPresentationStateDisplayed: return to == F2ToastPresentationStateHiding;
        case F2ToastPresentationStateHiding: return to == F2ToastPresentationStateRemoved;
        default: return false;
    }
}

bool F2ToastPresentation::canTransitionToState(int state) const {
    return canTransition(m_currentState, state);
}

void F2ToastPresentation::setCurrentState(int state) {
    if (state == m_currentState) return;
    const int previous = m_currentState;
    // Stored before the delegate is told, so a delegate that reads the state or calls back in sees
    // the new one.
    m_currentState = state;
    if (auto delegate = m_delegate.lock()) delegate->toastPresentationStateDidChangeTo(*this, state, previous);
}

void F2ToastPresentation::revealToast() {
    if (m_currentState != F2ToastPresentationStateNew) return;
    auto self = shared_from_this();  // the delegate may let go of this presentation meanwhile
    setCurrentState(F2ToastPresentationStateRevealing);
    auto view = m_toast ? m_toast->toastView() : nullptr;
    // Added before the slide starts, so the animation moves a view that is already in the
    // container.
    if (view && m_toastViewContainer) m_toastViewContainer->addSubview(view);
    slideUpToast();
}

// Shared frame of the animations: `prepare` places the view at once, `animations` gives the end
// values to animate to, and `stopped` is the member called at the end. Both steps receive the
// container's height, which is 0 without a container.
void F2ToastPresentation::animateToastView(float duration, bool easeOut, bool inContainer,
                                           const ToastViewStep& prepare, ToastViewStep animations,
                                           void (F2ToastPresentation::*stopped)(bool)) {
    auto view = m_toast ? m_toast->toastView() : nullptr;
    // The animation does not keep the presentation alive; if it has gone by the end, the stop
    // handler is not called.
    std::weak_ptr<F2ToastPresentation> weak = weak_from_this();
    auto done = [weak, stopped](bool finished) {
        if (auto self = weak.lock()) ((*self).*stopped)(finished);
    };
    // With nothing to animate, the handler runs immediately, so a toast without a view still moves
    // on through its states. Only animations that position the view within the container require
    // one.
    if (!view || (inContainer && !m_toastViewContainer)) {
        done(true);
        return;
    }
    const double containerHeight = m_toastViewContainer ? m_toastViewContainer->bounds().height() : 0;
    if (prepare) prepare(*view, containerHeight);
    View::animate(
        duration, 0, easeOut ? ViewAnimationOptions::CurveEaseOut : ViewAnimationOptions::CurveEaseIn,
        [view, containerHeight, animations = std::move(animations)] { animations(*view, containerHeight); }, done);
}

// In a container 480 high, a toast 60 high starts at y = 480, just out of sight, and ends at 480 -
// 60 + 5 = 425.
void F2ToastPresentation::slideUpToast() {
    // The lowest 5 points stay below the container's bottom edge.
    animateToastView(
        m_slideUpDuration, true, true,
        [](View& view, double bottom) {
            view.setFrame({view.bounds().x(), bottom, view.frame().width(), view.frame().height()});
        },
        [](View& view, double bottom) {
            const auto frame = view.frame();
            view.setFrame({frame.x(), bottom - frame.height() + 5, frame.width(), frame.height()});
        },
        &F2ToastPresentation::toastRevealingDidStop);
}

void F2ToastPresentation::fadeInToast() {
    animateToastView(
        m_fadeInDuration, true, true,
        [](View& view, double bottom) {
            const auto frame = view.frame();
            view.setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
            view.setAlpha(0);
        },
        [](View& view, double) { view.setAlpha(1); }, &F2ToastPresentation::toastRevealingDidStop);
}

// The finished flag is ignored, so an interrupted reveal also ends in Displayed.
void F2ToastPresentation::toastRevealingDidStop(bool) {
    if (m_currentState != F2ToastPresentationStateRevealing) return;
    auto self = shared_from_this();
    setCurrentState(F2ToastPresentationStateDisplayed);
    // The state is checked again because the delegate may have hidden the toast during the change.
    // A duration of 0 or less starts no timer, and the toast stays until hideToast is called.
    if (m_displayDurationInSeconds > 0 && m_currentState == F2ToastPresentationStateDisplayed) {
        // Weak, so a pending timer does not prolong the presentation's life.
        std::weak_ptr<F2ToastPresentation> weak = self;
        m_currentToastDisplayTimer = platform::RunLoop::main().scheduleTimer(
            m_displayDurationInSeconds, false, [weak](platform::Timer&) {
                if (auto presentation = weak.lock()) presentation->hideToast();
            });
    }
}

void F2ToastPresentation::stopDisplayTimer() {
    if (!m_currentToastDisplayTimer) return;
    m_currentToastDisplayTimer->invalidate();
    m_currentToastDisplayTimer.reset();
}

// Works only from Displayed: a call during the reveal is ignored, and so is a second one while the
// toast is fading.
void F2ToastPresentation::hideToast() {
    if (m_currentState != F2ToastPresentationStateDisplayed) return;
    auto self = shared_from_this();
    // Stopped before the state changes, so a toast closed by hand leaves no timer running.
    stopDisplayTimer();
    setCurrentState(F2ToastPresentationStateHiding);
    fadeOutToast();
}

void F2ToastPresentation::fadeOutToast() {
    // Fading needs no position, hence no prepare step and no container requirement.
    animateToastView(m_fadeOutDuration, false, false, {}, [](View& view, double) { view.setAlpha(0); },
                     &F2ToastPresentation::toastHidingDidStop);
}

void F2ToastPresentation::slideDownToast() {
    animateToastView(
        m_slideDownDuration, false, true, {},
        [](View& view, double bottom) {
            const auto frame = view.frame();
            view.setFrame({frame.x(), bottom, frame.width(), frame.height()});
        },
        &F2ToastPresentation::toastHidingDidStop);
}

void F2ToastPresentation::toastHidingDidStop(bool) {
    if (m_currentState != F2ToastPresentationStateHiding) return;
    auto self = shared_from_this();
    // The view leaves the container before Removed is announced, so a delegate that then shows
    // another toast finds this one gone.
    if (auto view = m_toast ? m_toast->toastView() : nullptr) view->removeFromSuperview();
    setCurrentState(F2ToastPresentationStateRemoved);
}

// The toast on screen decides whether it absorbs the new one; without a toast the answer is false.
bool F2ToastPresentation::attemptToConsolidate(const std::shared_ptr<F2ToastNotification>& toast) {
    return m_toast && m_toast->attemptToConsolidate(toast);
}

// Reached from the toast's dismiss, for example after a tap on the close button; the toast then
// fades out as it does when the timer fires.
void F2ToastPresentation::notificationWasDismissed(F2ToastNotification&) {
    hideToast();
}

void F2ToastPresentation::notificationCannotPerformSegue(F2ToastNotification&, const std::shared_ptr<F2Segue>& segue,
                                                         bool animated) {
    // Passed up with this presentation in place of the toast, and dropped when no delegate is
    // left.
    if (auto delegate = m_delegate.lock()) delegate->toastPresentationCannotPerformSegue(*this, segue, animated);
}
