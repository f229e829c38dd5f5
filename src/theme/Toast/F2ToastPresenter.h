/*
 * Declares the presenter that stands between a source of toasts and their single presentations:
 * requests come in through F2ToastPresenterProtocol, and state changes come back through
 * F2ToastPresentationDelegate. It owns its presentations through two lists but holds its delegates
 * weakly, so whoever sets a delegate must keep it alive. Instances must be owned by a shared_ptr,
 * because the callbacks rely on shared_from_this.
 */
#pragma once

#include <list>
#include <memory>

#include "src/theme/Toast/F2ToastPresentationDelegate.h"
#include "src/theme/Toast/F2ToastPresenterProtocol.h"

class F2ToastPresenterSegueDelegate;

// Shows up to two toasts at a time at the bottom of a container view (the phone's toast area);
// two displayed toasts may merge to make room for a third. Main thread only.
class F2ToastPresenter : public F2ToastPresenterProtocol,
                         public F2ToastPresentationDelegate,
                         public std::enable_shared_from_this<F2ToastPresenter> {
public:
    static std::shared_ptr<F2ToastPresenter> create();
    ~F2ToastPresenter() override;

    bool presentToast(const std::shared_ptr<F2ToastNotification>& toast) override;
    // Shows the toast without presentToast's checks: the toast must not be null, and there should
    // be room for it.
    void activatePresentation(const std::shared_ptr<F2ToastNotification>& toast);
    unsigned maxSimultaneousToasts() const { return 2; }
    // The toast's preferred duration under the cap; not positive: until dismissed.
    float toastDuration(const F2ToastNotification& toast) const;
    // Toasts that are fading out do not count, so more than two can be visible for a moment.
    unsigned presentedToastCount() const override { return static_cast<unsigned>(m_activePresentations.size()); }
    void dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) override;
    bool isPresentingToast(const F2ToastNotification& toast) const override;

    std::shared_ptr<platform::ui::View> toastViewContainer() const override { return m_toastViewContainer; }
    // Applies to toasts presented from now on; a running presentation keeps the container it was
    // created with.
    void setToastViewContainer(std::shared_ptr<platform::ui::View> container) override;
    std::shared_ptr<F2ToastPresenterDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToastPresenterDelegate> delegate) override { m_delegate = std::move(delegate); }
    std::shared_ptr<F2ToastPresenterSegueDelegate> segueDelegate() const { return m_segueDelegate.lock(); }
    void setSegueDelegate(std::weak_ptr<F2ToastPresenterSegueDelegate> delegate) { m_segueDelegate = std::move(delegate); }
    float maxToastDurationInSeconds() const { return m_maxToastDurationInSeconds; }
    void setMaxToastDurationInSeconds(float seconds) { m_maxToastDurationInSeconds = seconds; }
    const std::list<std::shared_ptr<F2ToastPresentation>>& activePresentations() const { return m_activePresentations; }
    const std::list<std::shared_ptr<F2ToastPresentation>>& hidingPresentations() const { return m_hidingPresentations; }

    void toastPresentationStateDidChangeTo(F2ToastPresentation& presentation, int newState, int oldState) override;
    void toastPresentationCannotPerformSegue(F2ToastPresentation& presentation, const std::shared_ptr<F2Segue>& segue,
                                             bool animated) override;

private:
    std::shared_ptr<platform::ui::View> m_toastViewContainer;
    std::weak_ptr<F2ToastPresenterDelegate> m_delegate;
    // Not positive means no cap, so a toast without a preferred duration stays until dismissed.
    float m_maxToastDurationInSeconds = -1.0f;
    // Oldest first, which presentToast relies on when the front toast absorbs the one after it.
    std::list<std::shared_ptr<F2ToastPresentation>> m_activePresentations;
    std::list<std::shared_ptr<F2ToastPresentation>> m_hidingPresentations;
    std::weak_ptr<F2ToastPresenterSegueDelegate> m_segueDelegate;
};
