#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "src/settings/Authentication/F2FunctionReclaimPresenter.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/settings/Version/KXAVersionManagerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerDelegate.h"
#include "src/shell/userviews/toolbars/F2ToolbarDelegate.h"
#include "src/theme/Toast/F2ToastPresenterDelegate.h"

namespace platform::ui {
class View;
}

class F2ActionItem;
class F2App;
class F2AppStackController;
class F2LaunchViewController;
class F2StatusBar;
class F2Toolbar;
class F2UserContext;

// Posted each time an app stack becomes the shown one (its app recorded as the last run).
extern const char* const F2UserViewControllerDidChangeAppStackNotification;
// Posted at the start of every request to show the menu, and to dismiss it.
extern const char* const F2UserViewControllerWillShowMenuNotification;
extern const char* const F2UserViewControllerWillDismissMenuNotification;
// The user-info key of the three notifications: the app's name.
extern const char* const F2UserViewControllerAppStackNameUserInfoKey;

// The root screen of a signed-in user: one feature app's stack at a time above the toolbar and
// next to the status strip, every stack made so far kept for a return, the launcher menu, app
// switching when a segue belongs to another app, the launch command of a push, the version
// check's verdicts and the unlock screens of the two locks. Made through `controllerWithUserContext`,
// which gives the phone or the pad form; the forms lay the screen out and run the transitions.
// Main thread only.
class F2UserViewController : public platform::ui::ViewController,
                             public F2AppStackControllerDelegate,
                             public F2AppStackItemDelegate,
                             public F2ToolbarDelegate,
                             public F2LaunchViewControllerDelegate,
                             public F2ReclaimMarketDataPresenter,
                             public F2FunctionReclaimPresenter,
                             public F2ToastPresenterSegueDelegate,
                             public F2SeguePerformer,
                             public KXAVersionManagerDelegate {
public:
    // The views the toolbar lays out (a stack item's bar items give their custom views).
    using ToolbarItems = std::vector<std::shared_ptr<platform::ui::View>>;

    static constexpr const char* kContext = "kF2UserViewControllerContext";
    static constexpr const char* kLastRunAppKey = "kF2UserViewControllerLastRunApp";
    static constexpr const char* kEducationContextId = "UserView";
    static constexpr double kFadeDuration = 0.3;

    // The pad form on a pad, the phone form otherwise; made, registered and ready to be shown.
    static std::shared_ptr<F2UserViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    ~F2UserViewController() override;

    // How the process ends after "Exit" on an unsupported device (after the application object
    // has terminated). Tests replace it; the default is std::exit.
    static void setProcessExit(std::function<void(int)> exit);
    // Where user statuses go (1: the interface is up); by default the version manager.
    void setUserStatusReporter(std::function<void(int status)> reporter) { m_reportUserStatus = std::move(reporter); }
    // Whether the first screens are up: the start app, and on a phone's first sign-in the menu
    // that follows it a moment later. Whoever drives the device waits for it before the first
    // gesture, so that the gesture never races the menu.
    bool hasLaunchedUserInterface() const { return m_userInterfaceLaunched; }

    // --- Read-only state.
    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }
    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::ui::View>& appView() const { return m_appView; }
    const std::shared_ptr<F2Toolbar>& toolbar() const { return m_toolbar; }
    const std::shared_ptr<F2StatusBar>& statusBar() const { return m_statusBar; }
    const std::shared_ptr<F2LaunchViewController>& menuViewController() const { return m_menuViewController; }
    std::shared_ptr<F2AppStackController> currentAppStack() const override { return m_currentAppStack; }
    std::shared_ptr<F2AppStackController> appStack() const { return m_currentAppStack; }
    const std::shared_ptr<F2AppStackItem>& currentMasterStackItem() const { return m_currentMasterStackItem; }
    const std::shared_ptr<F2AppStackItem>& currentDetailStackItem() const { return m_currentDetailStackItem; }
    const std::map<std::string, std::shared_ptr<F2AppStackController>>& appStackCache() const { return m_appStackCache; }
    bool menuTransitionShow() const { return m_menuTransitionShow; }
    bool menuTransitionHide() const { return m_menuTransitionHide; }
    const std::shared_ptr<F2ActionItem>& itemRefresh() const { return m_itemRefresh; }
    const std::shared_ptr<F2ActionItem>& itemSettings() const { return m_itemSettings; }
    const std::shared_ptr<F2ActionItem>& itemAddWidget() const { return m_itemAddWidget; }

    // --- App stacks and stack items.
    std::shared_ptr<F2AppStackController> dequeOrCreateAppStack(const std::shared_ptr<F2App>& app);
    void setCurrentAppStack(const std::shared_ptr<F2AppStackController>& stack) { setCurrentAppStack(stack, false); }
    virtual void setCurrentAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated);
    std::shared_ptr<F2App> lastRunApp() const;
    void setLastRunApp(const std::shared_ptr<F2App>& app);
    void setCurrentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item);
    void setCurrentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item);
    void setCurrentMasterStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                   const std::shared_ptr<F2AppStackItem>& detail, bool animated);
    void refreshVisibleViewControllers();
    void pressedAddWidgetButton(const std::shared_ptr<platform::Object>& sender);
    void genericSettingsButtonPressed();
    bool didHandleSettingsForViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
    // The items of one side of the toolbar: the item's own, the other's composite ones, the
    // shared refresh and settings buttons in front and, on the pad, the add button at the end.
    ToolbarItems toolbarItemsForStackItem(const std::shared_ptr<F2AppStackItem>& item,
                                          const std::shared_ptr<F2AppStackItem>& other) const;
    static bool stackItemSupportsRefreshButton(const std::shared_ptr<F2AppStackItem>& item);
    static bool stackItemSupportsSettingsButton(const std::shared_ptr<F2AppStackItem>& item);
    static bool stackItemSupportsAddWidgetButton(const std::shared_ptr<F2AppStackItem>& item);

    // --- Menu.
    bool showingMenu() const;
    virtual void showMenuAnimated(bool animated);
    virtual void dismissMenuAnimated(bool animated);

    // --- Segues and modal screens.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()> completion) override;
    void performRemoteNotification();

    // --- Delegates.
    void appStackWillPresentMasterItem(F2AppStackController& stack, const std::shared_ptr<F2AppStackItem>& masterItem,
                                       const std::shared_ptr<F2AppStackItem>& detailItem, bool animated) override;
    void appStackShowMenu(F2AppStackController& stack, bool animated) override;
    void appStackDisplayTransientMessage(F2AppStackController& stack, const std::string& message, const platform::ui::Color& color,
                                         const std::shared_ptr<platform::ui::Image>& image, double duration) override;
    void appStackCannotPerformSegue(F2AppStackController& stack, const std::shared_ptr<F2Segue>& segue,
                                    bool animated) override;
    void stackItemDidUpdate(F2AppStackItem& item) override;
    void toolbarPressedMenuButton(F2Toolbar& toolbar) override;
    void toolbarPressedHomeButton(F2Toolbar& toolbar) override;
    void launchViewControllerCannotPerformSegue(F2LaunchViewController& launcher, const std::shared_ptr<F2Segue>& segue,
                                                bool animated) override;
    void toastPresenterCannotPerformSegue(F2ToastPresenterProtocol& presenter, const std::shared_ptr<F2Segue>& segue,
                                          bool animated) override;
    void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) override;
    void showFunctionReclaimViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) override;
    void versionAvailable(const platform::Value& info) override;
    void versionUpToDate(const platform::Value& info) override;
    void versionUnsupportedDevice(const platform::Value& info) override;
    void versionNonProductionAvailable(const platform::Value& info) override;
    void versionWhatsNew(const platform::Value& info) override;

    // --- Application notifications.
    void notificationsSubscribe();
    void notificationsUnsubscribe();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground();
    void applicationWillTerminate() {}

    // --- The platform's.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }

    explicit F2UserViewController(const std::shared_ptr<F2UserContext>& userContext);

protected:
    // Runs `changes` in an ease-out animation of `duration`, or at once (completion told finished)
    // when not animated: the menu and app-swap transitions of both forms.
    static void runTransition(bool animated, double duration, const std::function<void()>& changes,
                              const std::function<void(bool)>& completion);
    // Runs the steps of creation that need the shared pointer (the menu's delegate, the URL
    // segue performer, the lock managers' presenters); `controllerWithUserContext` calls it.
    void initWithUserContext();
    std::shared_ptr<F2UserViewController> selfController();

    // Hooks of the forms.
    virtual void launchAppStack(const std::shared_ptr<F2AppStackController>& stack, bool fromMenuAnimated) = 0;
    virtual void displayMasterAppStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                           const std::shared_ptr<F2AppStackItem>& detail, bool animated) = 0;
    virtual void setToolbarHidden(bool toolbarHidden, bool menuButtonHidden, bool statusBarHidden, bool toastAreaHidden,
                                  bool animated) = 0;
    // Whether the pad's add button may appear in the toolbar.
    virtual bool showsAddWidgetButton() const { return false; }
    // The version manager hears user status 1 (the interface is up).
    void reportUserInterfaceLaunched();
    void presentVersionPage(const std::shared_ptr<platform::ui::ViewController>& page);

    std::shared_ptr<F2AppStackController> m_currentAppStack;
    std::shared_ptr<F2AppStackItem> m_currentMasterStackItem;
    std::shared_ptr<F2AppStackItem> m_displayedMasterStackItem;
    std::shared_ptr<F2AppStackItem> m_currentDetailStackItem;
    std::shared_ptr<F2AppStackItem> m_displayedDetailStackItem;
    std::shared_ptr<F2ActionItem> m_itemRefresh;
    std::shared_ptr<F2ActionItem> m_itemSettings;
    std::shared_ptr<F2ActionItem> m_itemAddWidget;
    bool m_menuTransitionShow = false;
    bool m_menuTransitionHide = false;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::View> m_appView;
    std::shared_ptr<F2Toolbar> m_toolbar;
    std::shared_ptr<F2StatusBar> m_statusBar;
    std::shared_ptr<F2LaunchViewController> m_menuViewController;
    std::map<std::string, std::shared_ptr<F2AppStackController>> m_appStackCache;

private:
    platform::Value menuNotificationUserInfo() const;
    void takeItem(std::shared_ptr<F2AppStackItem>& slot, const std::shared_ptr<F2AppStackItem>& item);

    std::vector<platform::ObserverToken> m_applicationObservations;
    std::function<void(int status)> m_reportUserStatus;
    bool m_userInterfaceLaunched = false;
};
