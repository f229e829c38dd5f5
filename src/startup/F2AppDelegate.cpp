/*
 * Builds the first run level, the manager over it and the window at launch, and from then on
 * passes system events to the objects which that level owns. The handlers for URLs, push tokens,
 * notifications and fetches reach their target through runLevel_, which is null before launch and
 * again after willTerminate, so each of them checks it first. A notification arrives either in the
 * launch options or through a callback, and both routes end at the notify manager. willTerminate
 * takes things down in a fixed order: levels, popovers, window content, manager, first level.
 */
#include "src/startup/F2AppDelegate.h"

#include "platform/app/Application.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/foundation/URLHandling/F2URLPendingHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"

std::shared_ptr<F2AppDelegate> F2AppDelegate::create(std::shared_ptr<const F2StartupSlots> slots) {
    // Null becomes an empty set here, so slots_ is non-null for the delegate's whole life.
    if (!slots) slots = std::make_shared<const F2StartupSlots>();
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return std::shared_ptr<F2AppDelegate>(new F2AppDelegate(std::move(slots)));
}

std::shared_ptr<F2AppDelegate> F2AppDelegate::appDelegate() {
    return std::dynamic_pointer_cast<F2AppDelegate>(platform::Application::shared().delegate());
}

bool F2AppDelegate::didFinishLaunching(const platform::Value& launchOptions) {
    runLevel_ = F2RunLevelRootView::create(slots_);
    // The manager is built on the level, so the level must exist first; the launch notification
    // below needs it as well.
    runLevelManager_ = F2RunLevelManager::create(runLevel_);
    // Without a stored value this applies the platform's minimum.
    F2BackgroundFetchHandler::setBackgroundFetchInterval(F2BackgroundFetchHandler::backgroundFetchInterval());
    if (launchOptions.isDictionary()) {
        const auto notification = launchOptions[kLaunchRemoteNotificationKey];
        if (!notification.isNull() && runLevel_->notifyManager())
            runLevel_->notifyManager()->applicationDidLaunchWithNotification(notification);
    }
    window_ = platform::ui::Window::create(platform::ui::Screen::main().bounds());
    window_->setRootViewController(runLevel_->rootViewController());
    // Only a weak reference is kept, so the delegate does not hold the screens once the window and
    // the level let go of them.
    rootViewController_ = runLevel_->rootViewController();
    window_->makeKeyAndVisible();
    // Pickers slide up in the application's window, even while an alert's or a sheet's is key.
    F2ModalControl::setHostProvider([weakWindow = std::weak_ptr<platform::ui::View>(window_)] { return weakWindow.lock(); });
    KXLOG_INFO(KXConsoleCategory::LOG, "Did finish launching");
    return true;
}

void F2AppDelegate::willResignActive() { KXLOG_INFO(KXConsoleCategory::LOG, "Will resign active"); }
void F2AppDelegate::didEnterBackground() { KXLOG_INFO(KXConsoleCategory::LOG, "Did enter background"); }
void F2AppDelegate::willEnterForeground() { KXLOG_INFO(KXConsoleCategory::LOG, "Will enter foreground"); }
void F2AppDelegate::didBecomeActive() { KXLOG_INFO(KXConsoleCategory::LOG, "Did become active"); }
void F2AppDelegate::willTerminate() {
    KXLOG_INFO(KXConsoleCategory::LOG, "Will terminate");
    // The session stops as a log-off stops it, without the wipe and with the user still signed in:
    // every level stops what it started (the user's services in reverse order, the transport and
    // its connection thread last), then the screens go, while everything they reach still exists.
    if (runLevelManager_) runLevelManager_->stopAllLevels();
    // Popovers still showing go too (their list would keep their screens until exit).
    for (const auto& popover : platform::ui::PopoverController::visiblePopovers()) popover->dismiss(false);
    if (window_) {
        window_->setRootViewController(nullptr);
        window_->setHidden(true);
    }
    // From here on runLevel_ is null: a late URL is answered with false, a late fetch with NoData,
    // and late notifications are dropped.
    runLevelManager_.reset();
    runLevel_.reset();
    KXLOG_INFO(KXConsoleCategory::LOG, "The session has stopped");
}

bool F2AppDelegate::openUrl(const platform::Url& url, const std::string& sourceApplication,
                            const platform::Value& annotation) {
    (void)annotation;
    // Only the host: a URL's path and query may carry what should not reach the logs.
    KXLOG_INFO(KXConsoleCategory::LOG, "F2AppDelegate openURL %s %s", url.host(), sourceApplication);
    // Without a level or a handler the result is false, meaning that the URL was not taken.
    auto handler = runLevel_ ? runLevel_->pendingURLHandler() : nullptr;
    return handler && handler->handleURL(url);
}

void F2AppDelegate::didRegisterForRemoteNotifications(const platform::Data& deviceToken) {
    if (auto notify = runLevel_ ? runLevel_->notifyManager() : nullptr)
        notify->applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void F2AppDelegate::didFailToRegisterForRemoteNotifications(const platform::Error& error) {
    if (auto notify = runLevel_ ? runLevel_->notifyManager() : nullptr)
        notify->applicationDidFailToRegisterForRemoteNotificationsWithError(error.localizedDescription());
}

void F2AppDelegate::didReceiveRemoteNotification(const platform::Value& userInfo) {
    KXLOG_INFO(KXConsoleCategory::LOG, "F2AppDelegate didReceiveRemoteNotification");
    auto notify = runLevel_ ? runLevel_->notifyManager() : nullptr;
    if (!notify) return;
    // An inactive application is treated as one being opened from the notification, so this takes
    // the same path as a notification found in the launch options. In the other states it is
    // handled as one that arrived meanwhile.
    if (platform::Application::shared().state() == platform::Application::State::Inactive) {
        notify->applicationDidLaunchWithNotification(userInfo);
    } else {
        notify->applicationDidReceiveRemoteNotification(userInfo);
    }
}

void F2AppDelegate::didReceiveRemoteNotification(const platform::Value& userInfo, platform::FetchCompletion completion) {
    // The notification itself is delivered first, whether or not a fetch follows.
    didReceiveRemoteNotification(userInfo);
    const auto aps = userInfo.isDictionary() ? userInfo["aps"] : platform::Value();
    const auto available = aps.isDictionary() ? aps["content-available"] : platform::Value();
    // The flag may come as a number or a boolean. With {"aps": {"content-available": 1}} the
    // number 1 is not 0, so a fetch starts; with 0 the completion gets NewData at once.
    const bool contentAvailable = available.isNumber() ? available.doubleValue() != 0 : available.boolValue();
    auto fetch = runLevel_ ? runLevel_->backgroundFetchHandler() : nullptr;
    if (contentAvailable && fetch) {
        // The completion is moved to the handler, which has to answer it from now on; it must not
        // be used here afterwards.
        fetch->fetch(std::move(completion));
    } else if (completion) {
        completion(platform::FetchResult::NewData);
    }
}

void F2AppDelegate::performFetch(platform::FetchCompletion completion) {
    KXLOG_INFO(KXConsoleCategory::LOG, "F2AppDelegate performFetch");
    auto fetch = runLevel_ ? runLevel_->backgroundFetchHandler() : nullptr;
    if (fetch) {
        fetch->fetch(std::move(completion));
    } else if (completion) {
        completion(platform::FetchResult::NoData);
    }
}

std::optional<platform::InterfaceOrientationMask> F2AppDelegate::supportedInterfaceOrientations() {
    auto root = rootViewController();
    // With no root screen the answer is a mask with no orientation set, which differs from an
    // empty optional.
    if (!root) return static_cast<platform::InterfaceOrientationMask>(0u);
    return root->supportedInterfaceOrientations();
}
