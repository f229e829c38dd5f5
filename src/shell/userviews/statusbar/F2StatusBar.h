#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "src/uihelpers/StatusBar/F2StatusBarDisplay.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ActivityIndicatorView;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

class F2AppStackController;
class F2StatusBarController;
class F2UserContext;

// The application's own status strip: the gateway connection's state, the chat and mail icons,
// and one transient message (text in a colour with an image or a spinner) that goes by itself
// after its duration. A newer message replaces the shown one and restarts its clock. The forms
// draw it: a 20-point strip on the phone, a capsule in the pad toolbar. Fed by the UI helpers'
// status-bar controller made with it. Main thread only.
class F2StatusBar : public platform::ui::View, public F2StatusBarDisplay {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 20;
    static constexpr double kIconSide = 20;

    // The form of the device, with its controller (fed from the user's transport status).
    static std::shared_ptr<F2StatusBar> statusBarWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::shared_ptr<F2AppStackController>& appStack);

    explicit F2StatusBar(const std::shared_ptr<F2AppStackController>& appStack);
    ~F2StatusBar() override;

    // A message of none shows the idle content (the message's time and removal run all the same).
    virtual void displayTransientMessage(std::optional<std::string> message, std::optional<platform::ui::Color> color,
                                         std::shared_ptr<platform::ui::Image> image, bool activity, bool animated,
                                         double duration);
    virtual void displayTransientMessage(std::optional<std::string> message, std::optional<platform::ui::Color> color,
                                         std::shared_ptr<platform::ui::Image> image, double duration);
    void displayTransientMessage(const std::string& message, std::shared_ptr<platform::ui::Image> image,
                                 double duration);
    void displayTransientActivityMessage(const std::string& message, double duration);
    void removeTransientMessage() { removeTransientMessageAnimated(true); }
    virtual void removeTransientMessageAnimated(bool animated);

    void setMessage(std::optional<std::string> message);
    const std::optional<std::string>& message() const { return m_message; }
    bool hideMessages() const { return m_hideMessages; }
    void setHideMessages(bool hide);
    const std::optional<platform::Date>& lastUpdateTime() const { return m_lastUpdateTime; }
    virtual void setLastUpdateTime(std::optional<platform::Date> time) { m_lastUpdateTime = time; }
    virtual void showLastUpdateTime(bool show, bool animated) {
        (void)show;
        (void)animated;
    }
    virtual void updateDisplayAnimated(bool animated) { (void)animated; }
    void setConnectionIcon(int state) { setConnectionIcon(state, false); }
    void setConnectionIcon(int state, bool animated) override {
        (void)state;
        (void)animated;
    }
    void setMessageIcon(int icon) override;
    void setZQIcon(int icon) override;

    // F2StatusBarDisplay (the controller's messages).
    void showMessage(const std::string& text, const platform::ui::Color& colour, double duration) override;
    void showActivityMessage(const std::string& text, double duration) override;
    void removeMessage(bool animated) override { removeTransientMessageAnimated(animated); }

    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::ui::ImageView>& iconZq() const { return m_iconZq; }
    const std::shared_ptr<platform::ui::ImageView>& iconMsg() const { return m_iconMsg; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return m_spinnerView; }
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return m_messageLabel; }
    const std::shared_ptr<platform::ui::ImageView>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::ui::Image>& image() const { return m_image; }
    bool activity() const { return m_activity; }
    const std::optional<platform::ui::Color>& messageColor() const { return m_messageColor; }
    void setMessageColor(std::optional<platform::ui::Color> color) { m_messageColor = color; }
    std::shared_ptr<F2AppStackController> appStack() const { return m_appStack.lock(); }
    void setAppStack(const std::shared_ptr<F2AppStackController>& stack) { m_appStack = stack; }
    const std::shared_ptr<F2StatusBarController>& controller() const { return m_controller; }
    void setController(std::shared_ptr<F2StatusBarController> controller) { m_controller = std::move(controller); }
    // Whether an automatic removal is pending.
    bool hasPendingRemoval() const { return m_removalTimer != nullptr; }

public:
    // Builds the parts (called once, by the maker); forms extend it. Made through `build()` after construction.
    virtual void setup();
    template <class T>
    static std::shared_ptr<T> build(const std::shared_ptr<F2AppStackController>& appStack) {
        auto bar = std::make_shared<T>(appStack);
        bar->setup();
        return bar;
    }

protected:
    // The message's text, colour (white when none) and image or spinner onto the parts; the
    // phone's and the pad's message display share it.
    void showMessageParts();
    void cancelPendingRemoval();
    static void addFade(platform::ui::View& view, double duration);

    std::shared_ptr<platform::ui::ImageView> m_backgroundView;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinnerView;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::shared_ptr<platform::ui::ImageView> m_iconMsg;
    std::shared_ptr<platform::ui::ImageView> m_iconZq;
    std::shared_ptr<platform::ui::Label> m_messageLabel;
    std::shared_ptr<platform::ui::Label> m_updatedLabel;
    std::optional<platform::Date> m_lastUpdateTime;
    bool m_hideMessages = false;
    std::optional<std::string> m_message;
    std::optional<platform::ui::Color> m_messageColor;
    std::shared_ptr<platform::ui::Image> m_image;
    bool m_activity = false;
    std::weak_ptr<F2AppStackController> m_appStack;
    std::shared_ptr<F2StatusBarController> m_controller;

private:
    std::shared_ptr<platform::Timer> m_removalTimer;
};
