#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Value.h"

namespace platform::ui {
class Window;
}
class F2RootViewController;
class F2RunLevelManager;
class F2RunLevelRootView;
struct F2StartupSlots;

// The application's delegate: at launch it makes the first run level and the run-level manager
// (which walks the rest of the levels), makes the window and shows the root view controller;
// afterwards it hands every system event that carries data (notifications, background fetches,
// the push token, opened URLs) to the objects the first level owns. At the application's end
// (willTerminate) it stops every level, top first, and lets the screens go. Main thread only.
class F2AppDelegate : public platform::ApplicationDelegate, public std::enable_shared_from_this<F2AppDelegate> {
public:
    static constexpr const char* kLaunchRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

    // `slots`: the composition root's (F2StartupComposition::makeSlots()), or empty ones.
    static std::shared_ptr<F2AppDelegate> create(std::shared_ptr<const F2StartupSlots> slots);
    // The shared application's delegate when it is one of these, else null.
    static std::shared_ptr<F2AppDelegate> appDelegate();

    bool didFinishLaunching(const platform::Value& launchOptions) override;
    void willResignActive() override;
    void didBecomeActive() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void willTerminate() override;
    bool openUrl(const platform::Url& url, const std::string& sourceApplication, const platform::Value& annotation) override;
    void didRegisterForRemoteNotifications(const platform::Data& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const platform::Error& error) override;
    void didReceiveRemoteNotification(const platform::Value& userInfo) override;
    void didReceiveRemoteNotification(const platform::Value& userInfo, platform::FetchCompletion completion) override;
    void performFetch(platform::FetchCompletion completion) override;
    std::optional<platform::InterfaceOrientationMask> supportedInterfaceOrientations() override;

    const std::shared_ptr<platform::ui::Window>& window() const { return window_; }
    std::shared_ptr<F2RootViewController> rootViewController() const { return rootViewController_.lock(); }
    const std::shared_ptr<F2RunLevelRootView>& runLevel() const { return runLevel_; }
    const std::shared_ptr<F2RunLevelManager>& runLevelManager() const { return runLevelManager_; }

private:
    explicit F2AppDelegate(std::shared_ptr<const F2StartupSlots> slots) : slots_(std::move(slots)) {}

    std::shared_ptr<const F2StartupSlots> slots_;
    std::shared_ptr<platform::ui::Window> window_;
    std::weak_ptr<F2RootViewController> rootViewController_;
    std::shared_ptr<F2RunLevelRootView> runLevel_;
    std::shared_ptr<F2RunLevelManager> runLevelManager_;
};
