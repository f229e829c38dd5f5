#pragma once

#include <memory>
#include <string>

#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

class Security;

// The base of the older-style screens: class-level hooks for the tab image and title, and on a
// phone a title button in the navigation bar whose label shrinks long titles. Made with
// `KXUIViewController::create<T>(...)`, which runs the set-up after construction so that the hooks
// of the subclass answer. Main thread only.
class KXUIViewController : public platform::ui::ViewController {
public:
    // Makes a T (a KXUIViewController) and runs `init` on it.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto controller = std::make_shared<T>(std::forward<Args>(args)...);
        controller->init();
        return controller;
    }
    // Without the set-up: only the base controller (no title button, no hooks).
    static std::shared_ptr<KXUIViewController> createWithNibName(std::string layoutName);

    explicit KXUIViewController(std::string layoutName = {});
    ~KXUIViewController() override;

    // --- Class hooks (null / empty by default).
    virtual std::shared_ptr<platform::ui::Image> buttonImage() const { return nullptr; }
    virtual std::shared_ptr<platform::ui::Image> tabBarImage() const { return nullptr; }
    virtual std::optional<std::string> classTitle() const { return std::nullopt; }

    // --- Instance hooks.
    virtual bool openURL(const std::string& url) {
        (void)url;
        return false;
    }
    virtual std::shared_ptr<Security> security() const { return nullptr; }
    virtual bool shouldShowNowPlayingButton() const { return false; }
    virtual std::shared_ptr<platform::ui::ViewController> defaultViewController() { return nullptr; }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void iconSelected() {}

    // The base title; on a phone also the title button's text, the button refitted to it.
    void setTitle(std::string title) override;
    // On a phone: whether the title button glows when touched.
    void setTitleHighlightOnTouch(bool highlight);
    // Any orientation on a tablet; portrait only on a phone.
    virtual bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // Pushes the default screen (unanimated) and lets it push its own in turn.
    void pushDefaultViewController();

    const std::shared_ptr<platform::ui::Button>& titleButton() const { return m_titleButton; }
    // The tab bar item's image, from the class hook at set-up.
    const std::shared_ptr<platform::ui::Image>& tabBarItemImage() const { return tabBarItemImage_; }

    // A phone: the phone idiom (the device always reports one here).
    static bool isPhone();

protected:
    // The set-up: tab image, the phone's title button, the class title.
    virtual void init();

private:
    std::shared_ptr<platform::ui::Button> m_titleButton;
    std::shared_ptr<platform::ui::Image> tabBarItemImage_;
};
