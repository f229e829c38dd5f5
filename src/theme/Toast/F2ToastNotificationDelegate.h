#pragma once

#include <memory>

class F2Segue;
class F2ToastNotification;

// Hears what a toast cannot do itself: being closed, and navigating.
class F2ToastNotificationDelegate {
public:
    virtual ~F2ToastNotificationDelegate() = default;
    virtual void notificationWasDismissed(F2ToastNotification& toast) = 0;
    virtual void notificationCannotPerformSegue(F2ToastNotification& toast, const std::shared_ptr<F2Segue>& segue,
                                                bool animated) = 0;
};
