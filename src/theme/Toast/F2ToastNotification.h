#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class View;
}

class F2Segue;
class F2ToastNotificationDelegate;

// A transient panel announcing an event. Features derive their own toasts and give the view,
// the duration, the merging rule, a title and the navigation that opens the related screen.
// Main thread only.
class F2ToastNotification : public std::enable_shared_from_this<F2ToastNotification> {
public:
    virtual ~F2ToastNotification() = default;

    virtual std::shared_ptr<platform::ui::View> toastView() { return nullptr; }
    virtual float preferredDurationInSeconds() const { return 2.0f; }
    // True when this toast absorbed `other`, which then needs no presentation of its own.
    virtual bool attemptToConsolidate(const std::shared_ptr<F2ToastNotification>& other);
    virtual std::optional<std::string> toastTitle() const { return std::nullopt; }
    // Opaque to the theme: the shell's segue delegate knows what to do with it.
    virtual std::shared_ptr<F2Segue> toastSegue() const { return nullptr; }
    // A toast cannot navigate itself: the request goes up to its delegate.
    virtual void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated);
    // The user closed the toast.
    virtual void dismiss();

    std::shared_ptr<F2ToastNotificationDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToastNotificationDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<F2ToastNotificationDelegate> m_delegate;
};

// Which toasts a class-wide dismissal takes: those of a class or derived from it; none = every toast.
using F2ToastNotificationClass = std::function<bool(const F2ToastNotification&)>;

template <class T>
F2ToastNotificationClass f2ToastNotificationClass() {
    return [](const F2ToastNotification& toast) { return dynamic_cast<const T*>(&toast) != nullptr; };
}
