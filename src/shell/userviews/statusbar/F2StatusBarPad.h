/*
 * Declares the pad's bar together with the measures that its layout and its scroll share.
 * Messages, toasts and connection changes come in through the public overrides, while the private
 * fields hold the shown toast, those waiting and the timers that move the text. The toast
 * container and the delegate are held weakly, so their owners must keep them alive.
 */
#pragma once

#include <deque>
#include <memory>

#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/theme/Toast/F2ToastPresenterProtocol.h"

// The pad's status strip: a capsule in the pad toolbar that sizes itself to its text (growing to
// the left), shows the connection state in words when no message shows, scrolls a message too
// long for it like a ticker, and presents the user's toasts one after another; a tap on it opens
// the shown toast's screen. Main thread only.
class F2StatusBarPad : public F2StatusBar, public F2ToastPresenterProtocol {
public:
    static constexpr double kMinTextWidth = 80;
    static constexpr double kMaxTextWidth = 210;
    // Space added beside text and icons, half of which goes to the two content insets. With text
    // 100 wide, the label runs from 5 to 105 and m_iconZq starts at 112, which leaves 7 points
    // between them.
    static constexpr double kChromeWidth = 48;
    static constexpr double kContentInset = 12;
    static constexpr double kMarqueeStartDelay = 0.5;
    static constexpr double kMarqueeInterval = 0.02;
    static constexpr double kMarqueeSpeed = 20;  // points per second
    static constexpr double kMarqueePause = 2;
    static constexpr double kMarqueeLeft = 5;
    // The scroll starts 0.5 s in, which leaves 7.5 s, or 150 points at kMarqueeSpeed. A title up
    // to about 355 points wide can therefore scroll to its end within this time.
    static constexpr double kToastDuration = 8;

    enum DisplayState : int { DisplayStateMessage = 0, DisplayStateConnection = 1 };

    static std::shared_ptr<F2StatusBarPad> statusBarWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                    const std::shared_ptr<F2AppStackController>& appStack);
    using F2StatusBar::F2StatusBar;
    ~F2StatusBarPad() override;

    using F2StatusBar::displayTransientMessage;
    void displayTransientMessage(std::optional<std::string> message, std::optional<platform::ui::Color> color,
                                 std::shared_ptr<platform::ui::Image> image, double duration) override;
    void removeTransientMessageAnimated(bool animated) override;
    void updateDisplayAnimated(bool animated) override;
    using F2StatusBar::setConnectionIcon;
    void setConnectionIcon(int state, bool animated) override;
    int connectionIconState() const { return m_connectionIconState; }

    // Toasts.
    bool presentToast(const std::shared_ptr<F2ToastNotification>& toast) override;
    unsigned presentedToastCount() const override { return 1; }
    void dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) override;
    std::shared_ptr<platform::ui::View> toastViewContainer() const override { return m_toastViewContainer.lock(); }
    void setToastViewContainer(std::shared_ptr<platform::ui::View> container) override {
        m_toastViewContainer = container;
    }
    std::shared_ptr<F2ToastPresenterDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ToastPresenterDelegate> delegate) override { m_delegate = std::move(delegate); }
    // Compares addresses: an equal copy of the shown toast gives false.
    bool isPresentingToast(const F2ToastNotification& toast) const override { return m_currentNotification.get() == &toast; }
    const std::shared_ptr<F2ToastNotification>& currentNotification() const { return m_currentNotification; }
    std::size_t queuedToastCount() const { return m_toastQueue.size(); }
    void didTapStatusBar();

    // Marquee.
    void startAnimatingMessage();
    void stopAnimatingMessage();
    void animateStatusMessage();
    // Also true during the pause between two scrolls, when the field holds the one-shot timer.
    bool isAnimatingMessage() const { return m_animationQueue != nullptr; }
    bool hasPendingMarqueeStart() const { return m_marqueeStart != nullptr; }

    // Display.
    int determineDisplayState() const;
    void updateDisplayComponentsForState(int state);
    void setupLabelWithConnectionStatus(platform::ui::Label& label, int status);
    void setupForDisplayingMessage();
    void layoutSubviewsAnimated(bool animated);
    void layoutSubviews() override { layoutSubviewsAnimated(false); }

    // Builds the parts (called once, by the maker).
    void setup() override;

private:
    // 0 is connected, 1 connecting and 2 disconnected.
    int m_connectionIconState = 0;
    std::shared_ptr<F2ToastNotification> m_currentNotification;
    // Waiting toasts, oldest first; the shown one is held in m_currentNotification instead.
    std::deque<std::shared_ptr<F2ToastNotification>> m_toastQueue;
    // Holds the repeating ticker or the pause timer that follows it, and is null when neither is
    // set.
    std::shared_ptr<platform::Timer> m_animationQueue;
    std::shared_ptr<platform::Timer> m_marqueeStart;
    std::optional<platform::Date> m_lastFrameTime;
    std::weak_ptr<platform::ui::View> m_toastViewContainer;
    std::weak_ptr<F2ToastPresenterDelegate> m_delegate;
};
