#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"
#include "src/theme/Toast/F2ToastNotificationDelegate.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
}

class F2ToastAreaPad;
class F2ToastNotification;

class F2ToastAreaPadDelegate {
public:
    virtual ~F2ToastAreaPadDelegate() = default;
    // False keeps the strip open after the toast.
    virtual bool toastAreaDidFinishingPresentingToast(F2ToastAreaPad&, const std::shared_ptr<F2ToastNotification>&) {
        return true;
    }
};

// The tablet toolbar's toast strip: widens to the left to show one toast, scrolls a toast too
// wide for it like a ticker, and narrows again once the toast is gone. Main thread only.
class F2ToastAreaPad : public platform::ui::View, public F2ToastNotificationDelegate {
public:
    static std::shared_ptr<F2ToastAreaPad> create(const platform::ui::Rect& frame);
    explicit F2ToastAreaPad(const platform::ui::Rect& frame);
    ~F2ToastAreaPad() override;

    bool expanded() const { return frame().width() > 1; }
    bool showingToast() const { return m_toast != nullptr; }
    void setExpandedWidth(float width);
    float expandedWidth() const { return m_expandedWidth; }
    void setExpanded(bool expanded, bool animated);
    void setExpanded(bool expanded, bool animated, float width, std::function<void(bool)> complete = {});

    void showToast(const std::shared_ptr<F2ToastNotification>& toast);
    void dismissToast();
    void animateFrame();
    void setFrame(const platform::ui::Rect& frame) override;

    double presentationDelay() const { return m_presentationDelay; }
    void setPresentationDelay(double delay) { m_presentationDelay = delay; }
    std::shared_ptr<F2ToastAreaPadDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToastAreaPadDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<F2ToastNotification>& toast() const { return m_toast; }

    void notificationWasDismissed(F2ToastNotification& toast) override;
    void notificationCannotPerformSegue(F2ToastNotification&, const std::shared_ptr<F2Segue>&, bool) override {}

private:
    void build();
    void presentHeldToast();
    void stopTimers();

    std::shared_ptr<F2ToastNotification> m_toast;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::ImageView> m_backgroundView;
    std::shared_ptr<platform::Timer> m_presentationTimer;
    std::shared_ptr<platform::Timer> m_animationTimer;
    float m_expandedWidth = 0;
    std::weak_ptr<F2ToastAreaPadDelegate> m_delegate;
    double m_presentationDelay = 0;
};
