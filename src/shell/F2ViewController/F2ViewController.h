#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "src/settings/Authentication/F2FunctionDeniedPresenter.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionViewDelegate.h"
#include "src/settings/ui/KXDeniedView/KXDeniedViewDelegate.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class NavigationController;
}  // namespace platform::ui

class F2AppStackController;
class F2AppStackItem;
class F2UserContext;
class KXDeniedFunctionView;
class KXDeniedView;
class TarvoTransport;

// The base of the feature screens: the user context and transport, the locked-data overlays, a
// timed auto-refresh that follows the transport's running state and the application's foreground
// state, the settings button, the stack that presented it, the wait for live data and the view's
// accessibility identifier. Subclasses switch the services on through the hooks (usesMarketData,
// usesFunctionLock, shouldAutoRefresh, showsStatusBarTimestamp, autoRefreshInterval, refresh). Made with `create<T>(...)`
// or `std::make_shared` followed by nothing else: the constructor takes the user context. The
// view loads from the layout named after the class when the bundle has one, else in code. Main
// thread only; the transport's calls hop to it.
class F2ViewController : public platform::ui::ViewController,
                         public TarvoTransportStateRunningObserver,
                         public KXDeniedViewDelegate,
                         public KXDeniedFunctionViewDelegate,
                         public F2FunctionDeniedPresenter,
                         public F2PresentingAppStackClient {
public:
    static constexpr double kAutoRefreshInterval = 30.0;
    static constexpr int kReclaimPromptEventType = 4;
    static constexpr const char* kReclaimPromptEventName = "RECLAIM_PROMPT";
    static constexpr int kLiveDataEventType = 9;

    // The layout is that of the class's name when one exists (resolved when the view loads).
    explicit F2ViewController(const std::shared_ptr<F2UserContext>& userContext, std::string layoutName = {});
    ~F2ViewController() override;

    // --- Hooks.
    virtual bool usesMarketData() const { return false; }
    virtual bool usesFunctionLock() const { return false; }
    virtual bool needsFunctionLock() const { return false; }
    virtual void reportUserActivityImmediately(bool immediately) { (void)immediately; }
    virtual bool showMarketDataPrompt() const { return true; }
    virtual void marketDataLockStatusWasChanged(int status) { (void)status; }
    virtual bool shouldAutoRefresh() const { return false; }
    // Answered YES by the screens of live, timed data. Nothing reads it: the status strip shows
    // the time of any screen's data (its stack item's time stamp) unless the item hides it.
    virtual bool showsStatusBarTimestamp() const { return false; }
    virtual double autoRefreshInterval() const { return kAutoRefreshInterval; }
    // Stops the pending auto-refresh and marks a refresh under way; overriders call it first, fetch,
    // and end with refreshCompleted or refreshFailed. `byUser`: the refresh button or market data
    // coming back on an auto-refreshing screen.
    virtual void refresh(bool byUser);
    // Whether the class overrides `refresh`: the user view shows its refresh button only for a
    // screen that says so, so every class that overrides `refresh` overrides this too.
    virtual bool overridesRefresh() const { return false; }
    virtual void transportRunningStateDidStart() { startAutoRefreshing(); }
    virtual void transportRunningStateDidStop() { stopAutoRefreshing(); }
    virtual void masterViewWillAppear(bool animated) { (void)animated; }
    virtual void masterViewWillDisappear(bool animated) { (void)animated; }
    // The view the overlays cover; the screen's view.
    virtual std::shared_ptr<platform::ui::View> deniedParentView();

    // --- Overlays.
    void createDeniedView();
    void createDeniedFunctionView();
    void removeDeniedView();
    void removeDeniedFunctionView();
    void updateDeniedViewAnimated(bool animated);
    void showDeniedFunctionView(bool animated);
    void hideDeniedFunctionView(bool animated) override;
    // After the overlay follows the lock status, a subclass may bring its own controls in line.
    virtual void showOrHideDeniedView(bool animated);
    void userIsInteractingWithDeniedView(KXDeniedView& view) override;
    void userIsInteractingWithDeniedFunctionView(KXDeniedFunctionView& view) override;
    void marketDataStatusChanged(int status);
    const std::shared_ptr<KXDeniedView>& deniedView() const { return deniedView_; }
    const std::shared_ptr<KXDeniedFunctionView>& deniedFunctionView() const { return deniedFunctionView_; }
    // An overlay replaced by another (or by none) leaves the screen and lets go of it: nothing
    // could take it away later.
    void setDeniedView(std::shared_ptr<KXDeniedView> view);
    void setDeniedFunctionView(std::shared_ptr<KXDeniedFunctionView> view);

    // --- Auto-refresh.
    void autoRefreshDidChange();
    bool refreshIfNeeded();
    void scheduleAutoRefresh();
    void refreshOrScheduleAutoRefresh();
    void startAutoRefreshing();
    void stopAutoRefreshing();
    void refreshCompleted();
    void refreshCompleted(platform::Date date);
    void refreshedFromCache(platform::Date date);
    void refreshFailed();
    bool refreshing() const { return refreshing_; }
    void setRefreshing(bool refreshing) { refreshing_ = refreshing; }
    bool lastRefreshSucceeded() const { return lastRefreshSucceeded_; }
    void setLastRefreshSucceeded(bool succeeded) { lastRefreshSucceeded_ = succeeded; }
    const std::optional<platform::Date>& lastRefreshTime() const { return lastRefreshTime_; }
    void setLastRefreshTime(std::optional<platform::Date> time) { lastRefreshTime_ = time; }
    bool autoRefreshActive() const { return autoRefreshActive_; }
    void setAutoRefreshActive(bool active) { autoRefreshActive_ = active; }
    const std::shared_ptr<platform::Timer>& autoRefreshTimer() const { return autoRefreshTimer_; }
    // A timer replaced by another (or by none) is stopped, so that only one refresh is pending.
    void setAutoRefreshTimer(std::shared_ptr<platform::Timer> timer);

    // --- Transport (any thread).
    void runningStateDidStart() override;
    void runningStateDidStop() override;

    // --- Properties.
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(const std::shared_ptr<F2UserContext>& context) { userContext_ = context; }
    const std::shared_ptr<TarvoTransport>& transport() const { return transport_; }
    // While the screen shows, its running-state observation moves to the new transport.
    void setTransport(std::shared_ptr<TarvoTransport> transport);
    std::shared_ptr<F2AppStackController> presentingAppStack() const override { return presentingAppStack_.lock(); }
    void setPresentingAppStack(const std::shared_ptr<F2AppStackController>& stack) override { presentingAppStack_ = stack; }
    const std::string& settingsAppName() const { return settingsAppName_; }
    // Observable by key-value observing ("settingsAppName").
    void setSettingsAppName(std::string name);
    bool hidesRefreshButton() const { return hidesRefreshButton_; }
    void setHidesRefreshButton(bool hides) { hidesRefreshButton_ = hides; }
    const std::string& settingsPListKeyForInvoker() const { return settingsPListKeyForInvoker_; }
    void setSettingsPListKeyForInvoker(std::string key) { settingsPListKeyForInvoker_ = std::move(key); }
    std::shared_ptr<F2AppStackItem> stackItem();
    void setStackItem(std::shared_ptr<F2AppStackItem> item) { stackItem_ = std::move(item); }
    bool isVisible() const;

    // --- Live data.
    void setNeedsLiveData();
    void setHasLiveData(const std::string& eventName);

    // --- Accessibility.
    void setAccessibilityLayerId(std::optional<std::string> identifier);
    // The identifier set; else "kxat.screen." and the title without blanks; else none.
    std::optional<std::string> accessibilityLayerId() const;
    void refreshAccessibilityLayerId();

    // --- Settings button.
    void genericSettingsButtonPressed();
    virtual void dismissedSettings();

    // --- The platform's.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }
    void setView(std::shared_ptr<platform::ui::View> view) override;
    void setTitle(std::string title) override;
    platform::Value valueForKeyPath(const std::string& keyPath) const override;
    // A screen presented while another is presented replaces it once that one is dismissed. Screens
    // presented (or the screens of a presented navigation) learn this screen's app stack.
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);

    static void removeChildViewControllerFromParent(const std::shared_ptr<platform::ui::ViewController>& child);

private:
    void logCreation();
    void autoRefresh();
    void onMainThread(void (F2ViewController::*call)());
    void observeApplication();
    void stopObservingApplication();

    std::optional<platform::Date> needsLiveData_;
    bool lastRefreshSucceeded_ = false;
    bool refreshing_ = false;
    bool hidesRefreshButton_ = false;
    bool autoRefreshActive_ = false;
    std::optional<std::string> accessibilityLayerId_;
    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2AppStackController> presentingAppStack_;
    std::optional<platform::Date> lastRefreshTime_;
    std::string settingsAppName_;
    std::shared_ptr<KXDeniedView> deniedView_;
    std::shared_ptr<KXDeniedFunctionView> deniedFunctionView_;
    std::shared_ptr<platform::Timer> autoRefreshTimer_;
    std::shared_ptr<TarvoTransport> transport_;
    // What the transport holds (weakly) while the screen shows: the transport's thread locks its
    // observers to call them, and a screen it held at that moment could end on that thread.
    std::shared_ptr<platform::Object> transportEar_;
    bool observingTransport_ = false;
    // Alive until the creation line is written: the line names the screen's class, known only
    // once the object is whole (the next turn of the main loop, or its view loading first).
    std::shared_ptr<char> creationLogToken_;
    std::string settingsPListKeyForInvoker_;
    std::shared_ptr<F2AppStackItem> stackItem_;
    platform::ObserverToken lockStatusObservation_;
    platform::ObserverToken foregroundObservation_;
    platform::ObserverToken backgroundObservation_;
};
