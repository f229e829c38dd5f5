/*
 * Presents toasts by wrapping each in an F2ToastPresentation and keeping it in one of two lists:
 * active from its creation, then hiding from its Hiding state until Removed. presentToast decides
 * whether there is room, activatePresentation builds and starts the presentation, and
 * toastPresentationStateDidChangeTo moves it between the lists before telling the delegate.
 */
#include "src/theme/Toast/F2ToastPresenter.h"

#include <algorithm>

#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/View.h"
#include "src/theme/Toast/F2ToastPresentation.h"
#include "src/theme/Toast/F2ToastPresenterDelegate.h"

std::shared_ptr<F2ToastPresenter> F2ToastPresenter::create() {
    return std::make_shared<F2ToastPresenter>();
}

F2ToastPresenter::~F2ToastPresenter() {
    for (auto* list : {&m_activePresentations, &m_hidingPresentations})
        for (auto& presentation : *list) presentation->setDelegate({});
}

void F2ToastPresenter::setToastViewContainer(std::shared_ptr<platform::ui::View> container) {
    m_toastViewContainer = std::move(container);
}

float F2ToastPresenter::toastDuration(const F2ToastNotification& toast) const {
    const float preferred = toast.preferredDurationInSeconds();
    const float cap = m_maxToastDurationInSeconds;
    // Without a preference the cap decides, even when it is not positive: preferred 0 and cap -1
    // give -1, until dismissed. Preferred 5 gives 3 under a cap of 3, and 5 under a cap of -1.
    if (preferred <= 0) return cap;
    if (cap <= 0) return preferred;
    const float duration = std::min(preferred, cap);
    // Both values are above 0 here unless one is NaN; a NaN preference passes through std::min and
    // becomes 0.
    return duration > 0 ? duration : 0;
}

bool F2ToastPresenter::isPresentingToast(const F2ToastNotification& toast) const {
    for (const auto* list : {&m_activePresentations, &m_hidingPresentations})
        for (const auto& presentation : *list)
            if (presentation->toast().get() == &toast) return true;
    return false;
}

bool F2ToastPresenter::presentToast(const std::shared_ptr<F2ToastNotification>& toast) {
    platform::assertMainThread("F2ToastPresenter::presentToast");
    if (!toast) return false;
    const unsigned most = maxSimultaneousToasts();
    const auto shown = m_activePresentations.size();
    if (shown < most) {
        activatePresentation(toast);
        return true;
    }
    if (shown >= 2) {
        // Two displayed toasts merge to make room; the new toast itself is never merged here.
        auto older = m_activePresentations.front();
        auto newer = *std::next(m_activePresentations.begin());
        // A toast still revealing cannot take part in a merge, so the new one is refused and the
        // caller keeps it.
        if (older->currentState() != F2ToastPresentationStateDisplayed ||
            newer->currentState() != F2ToastPresentationStateDisplayed)
            return false;
        if (!older->attemptToConsolidate(newer->toast())) return false;
        // The older presentation has absorbed this toast. Its Hiding change takes it out of the
        // active list, and the new toast brings the count back to 2.
        newer->hideToast();
        activatePresentation(toast);
        return true;
    }
    // A presenter that shows one toast at most: the shown one may absorb the new one.
    const auto& only = m_activePresentations.front();
    return only->currentState() == F2ToastPresentationStateDisplayed && only->attemptToConsolidate(toast);
}

void F2ToastPresenter::activatePresentation(const std::shared_ptr<F2ToastNotification>& toast) {
    auto presentation = F2ToastPresentation::create(toast, m_toastViewContainer, toastDuration(*toast));
    // The delegate and the list entry must be in place before revealToast, or its state changes
    // would go unheard and a later Hiding change would find nothing to move.
    presentation->setDelegate(weak_from_this());
    m_activePresentations.push_back(presentation);
    if (auto delegate = m_delegate.lock()) delegate->toastPresenterDidPresentToast(*this, presentation);
    presentation->revealToast();
}

// An empty toastClass dismisses everything; with one set, presentations without a toast are left
// alone.
void F2ToastPresenter::dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) {
    // Hiding moves presentations between the lists: work on copies.
    for (const auto& list : {m_activePresentations, m_hidingPresentations})
        for (const auto& presentation : list)
            if (!toastClass || (presentation->toast() && toastClass(*presentation->toast()))) presentation->hideToast();
}

void F2ToastPresenter::toastPresentationStateDidChangeTo(F2ToastPresentation& presentation, int newState, int) {
    // These strong references keep the presenter and the presentation alive through the list
    // changes and the delegate's calls, either of which may drop the last other reference.
    auto self = shared_from_this();
    auto p = presentation.shared_from_this();
    auto delegate = m_delegate.lock();
    switch (newState) {
        case F2ToastPresentationStateRevealing:
            if (delegate) delegate->toastPresenterDidRevealToast(*this, p);
            break;
        case F2ToastPresentationStateDisplayed:
            if (delegate) delegate->toastPresenterDidDisplayToast(*this, p);
            break;
        case F2ToastPresentationStateHiding: {
            auto it = std::find(m_activePresentations.begin(), m_activePresentations.end(), p);
            if (it == m_activePresentations.end()) return;
            // The lists change before the delegate is told, so presentedToastCount() already shows
            // the freed place and the delegate can present another toast from within the call.
            m_activePresentations.erase(it);
            m_hidingPresentations.push_back(p);
            if (delegate) delegate->toastPresenterDidHideToast(*this, p);
            break;
        }
        case F2ToastPresentationStateRemoved: {
            auto it = std::find(m_hidingPresentations.begin(), m_hidingPresentations.end(), p);
            if (it != m_hidingPresentations.end()) m_hidingPresentations.erase(it);
            if (delegate) delegate->toastPresenterDidRemoveToast(*this, p);
            break;
        }
        default:
            break;
    }
}

void F2ToastPresenter::toastPresentationCannotPerformSegue(F2ToastPresentation&, const std::shared_ptr<F2Segue>& segue,
                                                           bool animated) {
    if (auto delegate = m_segueDelegate.lock()) delegate->toastPresenterCannotPerformSegue(*this, segue, animated);
}
