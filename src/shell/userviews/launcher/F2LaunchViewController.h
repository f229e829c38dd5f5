#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/launcher/F2LaunchIconViewDelegate.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

class F2ActionItem;
class F2Command;
class F2LaunchIconView;
class F2LaunchViewControllerDelegate;
class F2Segue;

// The menu of feature apps: the icons of the apps this user has, in a fixed order per device kind,
// a command search, and the log-out item. A tap on an icon runs its app's launch segue, which the
// root user view (the delegate) performs in that app's stack; segues that need no stack (log-off,
// feedback) run in place. `launchViewControllerWithUserContext` makes the form of the device. The
// icon views are cached by app name across reloads; an app found missing or disabled loses its
// entry. Main thread only.
class F2LaunchViewController : public F2ViewController,
                               public F2LaunchIconViewDelegate {
public:
    using Icons = std::vector<std::shared_ptr<F2LaunchIconView>>;

    static constexpr const char* kScreenId = "kxat.screen.LauncherMenu";
    static constexpr const char* kMetricsEventMenuIcon = "MENU_ICON";
    static constexpr const char* kMetricsEventLogoutPressed = "MENU_LOGOUT";
    static constexpr const char* kMetricsEventInvalidRunCommand = "INVALID_RUN_CMD";
    static constexpr int kUsageEventIconPress = 1;
    static constexpr int kUsageEventAuth = 3;

    // The pad form on a pad, else the phone form.
    static std::shared_ptr<F2LaunchViewController> launchViewControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext);

    explicit F2LaunchViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2LaunchViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void applicationDidEnterBackground() {}

    // The app names to show, in order; each form has its list.
    virtual std::vector<std::string> appsToDisplay() const = 0;
    virtual void reloadIcons();
    std::shared_ptr<F2LaunchIconView> dequeIconViewForApp(const std::string& appName);
    std::shared_ptr<F2LaunchIconView> createOrDequeIconViewForApp(const std::string& appName);
    std::shared_ptr<F2LaunchIconView> createFeedbackLauncherIcon();
    std::shared_ptr<F2ActionItem> logoffButton();
    static std::shared_ptr<platform::ui::Button> buttonWithTitle(const std::string& title,
                                                                 std::shared_ptr<platform::ui::Image> leftIcon,
                                                                 std::shared_ptr<platform::ui::Image> backgroundImage,
                                                                 std::shared_ptr<platform::ui::Image> pressedBackgroundImage);
    void logoffPressed();
    void iconPressed(F2LaunchIconView& icon) override;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated);

    // What the autocomplete hands over: run `command` typed in the launcher's search. Until the
    // autocomplete screens exist, the search field's text comes here when the user submits it.
    virtual void runCommand(const std::shared_ptr<F2Command>& command) = 0;
    void runCommandText(const std::string& text);

    std::shared_ptr<F2LaunchViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LaunchViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const Icons& items() const { return m_items; }
    const std::map<std::string, std::shared_ptr<F2LaunchIconView>>& itemCache() const { return m_itemCache; }

protected:
    // What the initialiser does once the object is shared: the log-out item on the stack item and
    // the background observer.
    virtual void init();
    template <class T>
    static std::shared_ptr<T> build(const std::shared_ptr<F2UserContext>& userContext) {
        auto launcher = std::make_shared<T>(userContext);
        launcher->init();
        return launcher;
    }
    // The segue found for a typed command, or none; an invalid command is counted and announced,
    // and `onOk` runs when the user confirms the alert.
    std::shared_ptr<F2Segue> segueForTypedCommand(const std::shared_ptr<F2Command>& command,
                                                  std::function<void()> onOk);
    std::shared_ptr<F2LaunchViewController> self() { return sharedAs<F2LaunchViewController>(); }

    Icons m_items;
    std::map<std::string, std::shared_ptr<F2LaunchIconView>> m_itemCache;
    std::weak_ptr<F2LaunchViewControllerDelegate> m_delegate;

private:
    platform::ObserverToken m_backgroundObserver;
};
