/*
 * Gives toasts their default behaviour: merging is refused, while navigation and dismissal are
 * forwarded to the delegate and do nothing once it has gone.
 */
#include "src/theme/Toast/F2ToastNotification.h"

#include "src/theme/Toast/F2ToastNotificationDelegate.h"

bool F2ToastNotification::attemptToConsolidate(const std::shared_ptr<F2ToastNotification>&) {
    return false;
}

void F2ToastNotification::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (auto delegate = m_delegate.lock()) delegate->notificationCannotPerformSegue(*this, segue, animated);
}

void F2ToastNotification::dismiss() {
    if (auto delegate = m_delegate.lock()) delegate->notificationWasDismissed(*this);
}
