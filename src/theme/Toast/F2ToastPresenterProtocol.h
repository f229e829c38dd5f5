#pragma once

#include <memory>

#include "src/theme/Toast/F2ToastNotification.h"

namespace platform::ui {
class View;
}

class F2ToastPresenterDelegate;

// Where a toast queue sends its toasts: the phone's presenter in its toast area, or the
// tablet's status strip. Main thread only.
class F2ToastPresenterProtocol {
public:
    virtual ~F2ToastPresenterProtocol() = default;
    // True when the presenter took the toast (shown it, or merged it into one it shows).
    virtual bool presentToast(const std::shared_ptr<F2ToastNotification>& toast) = 0;
    virtual unsigned presentedToastCount() const = 0;
    virtual void dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) = 0;
    virtual std::shared_ptr<platform::ui::View> toastViewContainer() const = 0;
    virtual void setToastViewContainer(std::shared_ptr<platform::ui::View> container) = 0;
    virtual std::shared_ptr<F2ToastPresenterDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<F2ToastPresenterDelegate> delegate) = 0;
    // Whether a toast is being shown by this presenter.
    virtual bool isPresentingToast(const F2ToastNotification&) const { return false; }
};
