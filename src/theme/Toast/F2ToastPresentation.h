#pragma once

#include <functional>
#include <memory>

#include "src/theme/Toast/F2ToastNotificationDelegate.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class View;
}

class F2ToastPresentationDelegate;

enum F2ToastPresentationState : int {
    F2ToastPresentationStateNew = 0,
    F2ToastPresentationStateRemoved = 1,
    F2ToastPresentationStateDisplayed = 2,
    F2ToastPresentationStateRevealing = 3,
    F2ToastPresentationStateHiding = 4,
};

// One toast on screen: slides up into the container's bottom, stays for its display time and
// fades out (New -> Revealing -> Displayed -> Hiding -> Removed). Main thread only.
class F2ToastPresentation : public F2ToastNotificationDelegate,
                            public std::enable_shared_from_this<F2ToastPresentation> {
public:
    // Becomes the toast's delegate. A display duration that is not positive: until dismissed.
    static std::shared_ptr<F2ToastPresentation> create(std::shared_ptr<F2ToastNotification> toast,
                                                       std::shared_ptr<platform::ui::View> toastViewContainter,
                                                       float displayDuration);
    F2ToastPresentation(std::shared_ptr<F2ToastNotification> toast, std::shared_ptr<platform::ui::View> container,
                        float displayDuration);
    ~F2ToastPresentation() override;

    void revealToast();
    void hideToast();
    void slideUpToast();
    void fadeInToast();
    void slideDownToast();
    void fadeOutToast();
    void toastRevealingDidStop(bool finished);
    void toastHidingDidStop(bool finished);

    static bool canTransition(int from, int to);
    bool canTransitionToState(int state) const;
    bool canTransitionToStateWithoutAssert(int state) const { return canTransitionToState(state); }
    void setCurrentState(int state);
    int currentState() const { return m_currentState; }
    const std::shared_ptr<F2ToastNotification>& toast() const { return m_toast; }
    float displayDurationInSeconds() const { return m_displayDurationInSeconds; }
    std::shared_ptr<F2ToastPresentationDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToastPresentationDelegate> delegate) { m_delegate = std::move(delegate); }

    bool attemptToConsolidate(const std::shared_ptr<F2ToastNotification>& toast);

    void notificationWasDismissed(F2ToastNotification& toast) override;
    void notificationCannotPerformSegue(F2ToastNotification& toast, const std::shared_ptr<F2Segue>& segue,
                                        bool animated) override;

private:
    void stopDisplayTimer();
    // Animates the toast's view, whose container must be there when `inContainer`: `prepare` sets
    // where it starts, `animations` where it ends (both given the container's height), and
    // `stopped` runs when it ends, at once when there is nothing to animate.
    using ToastViewStep = std::function<void(platform::ui::View& view, double containerHeight)>;
    void animateToastView(float duration, bool easeOut, bool inContainer, const ToastViewStep& prepare,
                          ToastViewStep animations, void (F2ToastPresentation::*stopped)(bool));

    std::shared_ptr<platform::ui::View> m_toastViewContainer;
    int m_currentState = F2ToastPresentationStateNew;
    std::weak_ptr<F2ToastPresentationDelegate> m_delegate;
    std::shared_ptr<F2ToastNotification> m_toast;
    float m_displayDurationInSeconds;
    std::shared_ptr<platform::Timer> m_currentToastDisplayTimer;
    float m_slideUpDuration = 0.3f;
    float m_fadeInDuration = 0.3f;
    float m_slideDownDuration = 0.3f;
    float m_fadeOutDuration = 0.3f;
};
