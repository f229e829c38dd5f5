/*
 * Gives screens their common behaviour: lock overlays, automatic refresh, transport state, the
 * settings sheet and presentation that passes the app stack along. Loading the view builds the
 * overlays and subscribes to lock changes; appearing connects the transport and starts refreshing,
 * and disappearing undoes both. A refresh runs as a cycle: refresh marks it as running,
 * refreshCompleted or refreshFailed ends it, and scheduleAutoRefresh arms a timer for the next
 * one. Callbacks that may come late hold the screen weakly, and transport calls from other threads
 * are moved to the main thread.
 */
#include "src/shell/F2ViewController/F2ViewController.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

F2ViewController::F2ViewController(const std::shared_ptr<F2UserContext>& userContext, std::string layoutName)
    : platform::ui::ViewController(std::move(layoutName)), userContext_(userContext) {
    if (userContext) transport_ = userContext->transport();
    hidesRefreshButton_ = false;
    // Here the object is still only its base: the line that names its class waits until it is
    // whole. A screen made off the main thread (which screens never are) logs at once.
    if (!platform::isMainThread()) {
        logCreation();
        return;
    }
    creationLogToken_ = std::make_shared<char>();
    // The raw `this` is used because a weak pointer to the screen cannot be had inside its
    // constructor. The token stands in for it: if the screen is destroyed first, the lock fails
    // and `this` is not touched.
    platform::dispatch::Queue::main()->async([token = std::weak_ptr<char>(creationLogToken_), this] {
        // The token lives as long as the screen and its line is pending; both live on this thread.
        if (const auto alive = token.lock()) logCreation();
    });
}

void F2ViewController::logCreation() {
    // Dropping the token makes the queued task find nothing, so the line is logged once even when
    // viewDidLoad gets here first.
    creationLogToken_.reset();
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "initWithNibName %s %s", className().c_str(), layoutName().c_str());
}

F2ViewController::~F2ViewController() {
    lockStatusObservation_.reset();
    foregroundObservation_.reset();
    backgroundObservation_.reset();
    // The run loop may hold the timer as well, so letting go of the pointer alone might not stop
    // it.
    if (autoRefreshTimer_) autoRefreshTimer_->invalidate();
}

void F2ViewController::loadView() {
    // A layout named after the class when the bundle has one; else the view is built in code.
    if (layoutName().empty()) {
        // className() gives the real class here, which it could not do in the base constructor. A
        // layout name passed to the constructor skips this search.
        const auto name = className();
        if (platform::Bundle::main().pathForResource(name + ".layout", "json")) {
            loadFromLayout(name);
            return;
        }
    }
    platform::ui::ViewController::loadView();
}

// --- Overlays.

std::shared_ptr<platform::ui::View> F2ViewController::deniedParentView() { return view(); }

void F2ViewController::createDeniedView() {
    // Does nothing when the overlay exists, so viewDidLoad and updateDeniedViewAnimated can both
    // call it.
    if (!usesMarketData() || deniedView_) return;
    const auto parent = deniedParentView();
    deniedView_ = KXDeniedView::create(std::string(KXDeniedView::kMarketDataLockedDescription), parent,
                                       parent ? parent->bounds() : platform::ui::Rect{});
    deniedView_->setDelegate(std::static_pointer_cast<KXDeniedViewDelegate>(sharedAs<F2ViewController>()));
}

void F2ViewController::createDeniedFunctionView() {
    // Same rule as for the market data overlay: made once, and only for a screen that uses the
    // function lock.
    if (!usesFunctionLock() || deniedFunctionView_) return;
    const auto parent = deniedParentView();
    deniedFunctionView_ = KXDeniedFunctionView::create(std::string(KXDeniedFunctionView::kFunctionLockedDescription),
                                                       parent, parent ? parent->bounds() : platform::ui::Rect{});
    deniedFunctionView_->setDelegate(std::static_pointer_cast<KXDeniedFunctionViewDelegate>(sharedAs<F2ViewController>()));
}

void F2ViewController::removeDeniedFunctionView() {
    if (!deniedFunctionView_) return;
    deniedFunctionView_->removeFromSuperview();
    // Cleared before release, since someone else may still hold the overlay and its taps should no
    // longer reach this screen.
    deniedFunctionView_->setDelegate({});
    deniedFunctionView_.reset();
}

void F2ViewController::setDeniedView(std::shared_ptr<KXDeniedView> view) {
    // Passing the current overlay again must stop here; otherwise it would be taken off the screen
    // and lose its delegate before being stored again.
    if (view == deniedView_) return;
    removeDeniedView();
    // The new overlay is only stored: adding it to a view and setting its delegate are left to the
    // caller.
    deniedView_ = std::move(view);
}

void F2ViewController::setDeniedFunctionView(std::shared_ptr<KXDeniedFunctionView> view) {
    if (view == deniedFunctionView_) return;
    removeDeniedFunctionView();
    deniedFunctionView_ = std::move(view);
}

void F2ViewController::removeDeniedView() {
    if (!deniedView_) return;
    deniedView_->removeFromSuperview();
    deniedView_->setDelegate({});
    deniedView_.reset();
}

// Brings the overlay in line with the present answer of usesMarketData(): it is made if absent and
// updated, or removed altogether.
void F2ViewController::updateDeniedViewAnimated(bool animated) {
    if (usesMarketData()) {
        createDeniedView();
        showOrHideDeniedView(animated);
    } else {
        removeDeniedView();
    }
}

void F2ViewController::showDeniedFunctionView(bool animated) {
    if (deniedFunctionView_) deniedFunctionView_->showAnimated(animated);
}

void F2ViewController::hideDeniedFunctionView(bool animated) {
    if (deniedFunctionView_) deniedFunctionView_->hideAnimated(animated);
}

void F2ViewController::showOrHideDeniedView(bool animated) {
    const auto context = userContext();
    const auto& locks = context ? context->marketDataLockManager() : nullptr;
    // With no overlay, user context or lock manager, what is on screen stays as it is.
    if (deniedView_ && locks) deniedView_->updateWithStatus(locks->status(), showMarketDataPrompt(), animated);
}

void F2ViewController::userIsInteractingWithDeniedView(KXDeniedView&) {
    const auto context = userContext();
    if (!context) return;
    // The reclaim prompt and the usage event are independent: a context without a lock manager
    // still logs, and one without metrics still prompts.
    if (const auto& locks = context->marketDataLockManager()) locks->showMarketDataReclaim();
    if (const auto& metrics = context->metrics())
        metrics->logUsageEventWithType(kReclaimPromptEventType, std::string(kReclaimPromptEventName), std::nullopt);
}

void F2ViewController::userIsInteractingWithDeniedFunctionView(KXDeniedFunctionView&) {
    const auto context = userContext();
    if (context && context->functionLockManager()) context->functionLockManager()->showFunctionLockReclaim();
}

void F2ViewController::marketDataStatusChanged(int status) {
    constexpr int kAcquired = 2;
    // Status 2 refreshes in both cases, passing true for a screen that refreshes automatically and
    // false otherwise. Another status merely cancels the pending timer; autoRefreshActive_ stays
    // set, so a later scheduleAutoRefresh can arm a new one.
    if (shouldAutoRefresh()) {
        if (status == kAcquired) {
            refresh(true);
        } else if (autoRefreshTimer_) {
            autoRefreshTimer_->invalidate();
            autoRefreshTimer_.reset();
        }
    } else if (status == kAcquired) {
        refresh(false);
    }
    showOrHideDeniedView(true);
    if (status == kAcquired) hideDeniedFunctionView(true);
    // Called last, so the hook finds the refresh started and the overlays already updated.
    marketDataLockStatusWasChanged(status);
}

// --- Life cycle.

void F2ViewController::viewDidLoad() {
    // A screen shown within the turn it was made in names itself before its other lines.
    if (creationLogToken_) logCreation();
    platform::ui::ViewController::viewDidLoad();
    if (const auto theme = KXTheme::theme()) view()->setBackgroundColor(theme->generalBackgroundColor());
    // Both overlays take their parent and size from view(), so they are made once it is loaded.
    createDeniedView();
    createDeniedFunctionView();
    if (usesFunctionLock()) {
        const auto context = userContext();
        if (context && context->functionLockManager()) context->functionLockManager()->deniedPresenters().addObject(shared_from_this());
    }
    if (usesMarketData()) {
        std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
        lockStatusObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
            F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification& notification) {
                auto screen = weak.lock();
                if (!screen) return;
                const auto context = screen->userContext();
                const auto& locks = context ? context->marketDataLockManager() : nullptr;
                // The poster is the lock manager; the status is read from the user's one.
                (void)notification;
                // Without a lock manager the status counts as 0, which is not the acquired value
                // 2, so no refresh starts.
                screen->marketDataStatusChanged(locks ? locks->status() : 0);
            });
    }
}

namespace {

// Hands the transport's running-state calls to the screen it stands for, holding it weakly: the
// transport may keep this a moment longer on its own thread, never the screen.
class F2ViewControllerTransportEar : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    explicit F2ViewControllerTransportEar(const std::shared_ptr<F2ViewController>& screen) : screen_(screen) {}
    void runningStateDidStart() override { forward(true); }
    void runningStateDidStop() override { forward(false); }

private:
    void forward(bool started) {
        // On the main thread the screen hears of the change before this returns; from another
        // thread it hears later, in the order the calls were queued.
        if (platform::isMainThread()) {
            if (auto screen = screen_.lock()) started ? screen->runningStateDidStart() : screen->runningStateDidStop();
            return;
        }
        // Captures a copy of the weak pointer instead of `this`, because the ear itself may be
        // gone when the task runs.
        platform::dispatch::Queue::main()->async([weak = screen_, started] {
            if (auto screen = weak.lock()) started ? screen->runningStateDidStart() : screen->runningStateDidStop();
        });
    }
    std::weak_ptr<F2ViewController> screen_;
};

}  // namespace

void F2ViewController::viewWillAppear(bool animated) {
    platform::ui::ViewController::viewWillAppear(animated);
    // Made on first appearance, as it needs a shared pointer to the screen, and kept for later
    // ones so that removal names the same object.
    if (!transportEar_) transportEar_ = std::make_shared<F2ViewControllerTransportEar>(sharedAs<F2ViewController>());
    if (transport_) transport_->addStateObserver(transportEar_);
    // Tells setTransport that the ear is registered and has to move along with a new transport.
    observingTransport_ = true;
    if (usesMarketData()) showOrHideDeniedView(false);
    if (usesFunctionLock()) {
        // A locked screen is covered; showing it counts as user activity only when it is not
        // locked.
        if (needsFunctionLock()) {
            showDeniedFunctionView(true);
        } else {
            reportUserActivityImmediately(true);
        }
    }
}

void F2ViewController::viewDidAppear(bool animated) {
    if (shouldAutoRefresh()) {
        // Refreshes at once when data is missing or too old, otherwise arms the timer for the time
        // that remains.
        startAutoRefreshing();
        observeApplication();
    }
    // A crash record names the screen on top: a screen of its own, not one shown inside another
    // screen (a widget in its list).
    if (!std::dynamic_pointer_cast<F2ViewController>(parentViewController()))
        F2AppCrashed::sharedInstance().setTopViewController(sharedAs<platform::ui::ViewController>());
    platform::ui::ViewController::viewDidAppear(animated);
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "viewDidAppear: %s", className().c_str());
}

void F2ViewController::viewDidDisappear(bool animated) {
    // lastRefreshTime_ survives, so on return the screen refreshes only if its data has aged past
    // the interval or the last attempt failed.
    stopAutoRefreshing();
    stopObservingApplication();
    if (transport_ && transportEar_) transport_->removeStateObserver(transportEar_);
    observingTransport_ = false;
    platform::ui::ViewController::viewDidDisappear(animated);
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "viewDidDisappear: %s", className().c_str());
}

void F2ViewController::observeApplication() {
    // The observers are kept by the notification center, so they hold the screen weakly and do not
    // prolong its life.
    std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
    auto& center = platform::NotificationCenter::defaultCenter();
    foregroundObservation_ = center.addObserver(platform::Application::kWillEnterForegroundNotification,
                                                [weak](const platform::Notification&) {
                                                    // The time spent in the background counts: if the
                                                    // interval ran out meanwhile, this refreshes at
                                                    // once.
                                                    if (auto screen = weak.lock()) screen->startAutoRefreshing();
                                                });
    backgroundObservation_ = center.addObserver(platform::Application::kDidEnterBackgroundNotification,
                                                [weak](const platform::Notification&) {
                                                    if (auto screen = weak.lock()) screen->stopAutoRefreshing();
                                                });
}

void F2ViewController::stopObservingApplication() {
    foregroundObservation_.reset();
    backgroundObservation_.reset();
}

platform::InterfaceOrientationMask F2ViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                              : platform::InterfaceOrientationMask::Portrait;
}

std::shared_ptr<F2AppStackItem> F2ViewController::stackItem() {
    // Made on first request because it needs a shared pointer to the screen, which does not exist
    // during construction.
    if (!stackItem_) stackItem_ = F2AppStackItem::create(sharedAs<platform::ui::ViewController>());
    return stackItem_;
}

bool F2ViewController::isVisible() const {
    // Asks for the view without loading it; a screen whose view was never loaded is simply not
    // visible.
    const auto view = viewIfLoaded();
    return view && view->window() != nullptr;
}

// --- Transport.

void F2ViewController::setTransport(std::shared_ptr<TarvoTransport> transport) {
    if (transport == transport_) return;
    // The flag is set after the ear is made in viewWillAppear, so the ear exists here. While the
    // screen is hidden the transport is just stored, and viewWillAppear registers with it.
    if (observingTransport_ && transport_) transport_->removeStateObserver(transportEar_);
    transport_ = std::move(transport);
    if (observingTransport_ && transport_) transport_->addStateObserver(transportEar_);
}

void F2ViewController::onMainThread(void (F2ViewController::*call)()) {
    if (platform::isMainThread()) {
        (this->*call)();
        return;
    }
    // A queued call does not keep the screen alive; if it is gone by then, the call is dropped.
    std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
    platform::dispatch::Queue::main()->async([weak, call] {
        if (auto screen = weak.lock()) ((*screen).*call)();
    });
}

// The ear already arrives on the main thread, so its calls pass straight through; the hop serves
// callers on other threads.
void F2ViewController::runningStateDidStart() { onMainThread(&F2ViewController::transportRunningStateDidStart); }

void F2ViewController::runningStateDidStop() { onMainThread(&F2ViewController::transportRunningStateDidStop); }

// --- Auto-refresh.

void F2ViewController::refresh(bool) {
    if (autoRefreshTimer_) autoRefreshTimer_->invalidate();
    autoRefreshTimer_.reset();
    refreshing_ = true;
}

void F2ViewController::setAutoRefreshTimer(std::shared_ptr<platform::Timer> timer) {
    // Without this, setting the same timer again would invalidate the one being kept.
    if (timer == autoRefreshTimer_) return;
    if (autoRefreshTimer_) autoRefreshTimer_->invalidate();
    autoRefreshTimer_ = std::move(timer);
}

void F2ViewController::autoRefreshDidChange() {
    // To be called when the answer of shouldAutoRefresh() may have changed. It acts only when that
    // answer and the running state differ, so repeated calls are harmless.
    if (shouldAutoRefresh() && !autoRefreshActive_) {
        startAutoRefreshing();
    } else if (!shouldAutoRefresh() && autoRefreshActive_) {
        stopAutoRefreshing();
    }
}

void F2ViewController::autoRefresh() {
    // The timer does not repeat and has just fired, so it is only let go of.
    autoRefreshTimer_.reset();
    refresh(false);
}

bool F2ViewController::refreshIfNeeded() {
    if (refreshing_) return false;
    // With an interval of 60, a success 45 or exactly 60 seconds ago is fresh enough, and one 61
    // seconds ago is not. After a failure, or before the first refresh, the age does not matter
    // and a refresh starts.
    if (lastRefreshSucceeded_ && lastRefreshTime_ &&
        platform::Date::now().timeIntervalSince(*lastRefreshTime_) <= autoRefreshInterval())
        return false;
    refresh(false);
    return true;
}

void F2ViewController::scheduleAutoRefresh() {
    if (autoRefreshTimer_) autoRefreshTimer_->invalidate();
    autoRefreshTimer_.reset();
    // A running refresh comes back here when it ends, so no timer is needed now. An inactive
    // screen gets none.
    if (refreshing_ || !autoRefreshActive_) return;
    // With an interval of 60, an attempt 45 seconds ago arms a 15 second timer; one 70 seconds ago
    // gives -10 and refreshes now, as does no attempt at all. Failed attempts count here, unlike
    // in refreshIfNeeded.
    const double remaining =
        lastRefreshTime_ ? lastRefreshTime_->addingTimeInterval(autoRefreshInterval()).timeIntervalSince(platform::Date::now())
                         : 0;
    if (remaining > 0) {
        std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
        autoRefreshTimer_ = platform::RunLoop::main().scheduleTimer(remaining, false, [weak](platform::Timer&) {
            if (auto screen = weak.lock()) screen->autoRefresh();
        });
    } else {
        refresh(false);
    }
}

void F2ViewController::refreshOrScheduleAutoRefresh() {
    // When a refresh starts, its end arms the next timer; scheduling here covers the case where
    // the data is still fresh.
    if (!refreshIfNeeded()) scheduleAutoRefresh();
}

void F2ViewController::startAutoRefreshing() {
    if (!shouldAutoRefresh()) return;
    // Set first, because scheduleAutoRefresh arms nothing while this is false.
    autoRefreshActive_ = true;
    refreshOrScheduleAutoRefresh();
}

void F2ViewController::stopAutoRefreshing() {
    if (autoRefreshTimer_) autoRefreshTimer_->invalidate();
    autoRefreshTimer_.reset();
    // A refresh under way is not cancelled. When it ends, scheduleAutoRefresh finds this false and
    // arms no timer.
    autoRefreshActive_ = false;
}

void F2ViewController::refreshCompleted() { refreshCompleted(platform::Date::now()); }

void F2ViewController::refreshCompleted(platform::Date date) {
    // The next refresh counts from the given date, not from now: with an interval of 60 and a date
    // 20 seconds back, the timer runs for 40.
    lastRefreshTime_ = date;
    stackItem()->setTimestamp(date);
    lastRefreshSucceeded_ = true;
    // Has to be cleared before scheduleAutoRefresh, which returns early while a refresh is marked
    // as running.
    refreshing_ = false;
    if (usesMarketData()) showOrHideDeniedView(true);
    scheduleAutoRefresh();
}

// Shows the age of cached data without counting it as a refresh: lastRefreshTime_ and refreshing_
// stay as they are, so fresh data is still due.
void F2ViewController::refreshedFromCache(platform::Date date) { stackItem()->setTimestamp(date); }

void F2ViewController::refreshFailed() {
    // Records the attempt, so the timer waits a full interval before the next try instead of
    // repeating at once. The stack item keeps its old timestamp, as no new data came.
    lastRefreshTime_ = platform::Date::now();
    lastRefreshSucceeded_ = false;
    refreshing_ = false;
    if (usesMarketData()) showOrHideDeniedView(true);
    scheduleAutoRefresh();
}

// --- Live data.

void F2ViewController::setNeedsLiveData() {
    // The first call starts the clock; further calls before the data arrives do not restart it.
    if (!needsLiveData_) needsLiveData_ = platform::Date::now();
}

void F2ViewController::setHasLiveData(const std::string& eventName) {
    if (!needsLiveData_) return;
    char seconds[32];
    // Seconds with two decimals, so a wait of 1.234 is logged as "1.23".
    std::snprintf(seconds, sizeof seconds, "%.2f", platform::Date::now().timeIntervalSince(*needsLiveData_));
    // Cleared even when there are no metrics to log to, so one wait is reported at most once.
    needsLiveData_.reset();
    const auto context = userContext();
    if (context && context->metrics()) context->metrics()->logUsageEventWithType(kLiveDataEventType, eventName, std::string(seconds));
}

// --- Accessibility and title.

void F2ViewController::setView(std::shared_ptr<platform::ui::View> view) {
    platform::ui::ViewController::setView(std::move(view));
    // The identifier sits on the view, so a replaced view has to be given it again.
    refreshAccessibilityLayerId();
}

void F2ViewController::setTitle(std::string title) {
    platform::ui::ViewController::setTitle(std::move(title));
    // The identifier may be derived from the title and has to follow it.
    refreshAccessibilityLayerId();
}

void F2ViewController::setSettingsAppName(std::string name) {
    // The old value is kept aside so that observers are told of both, after the new one is in
    // place.
    std::string old = std::exchange(settingsAppName_, std::move(name));
    keyValueObservable().didChangeValueForKey("settingsAppName", old, settingsAppName_);
}

platform::Value F2ViewController::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "settingsAppName") return settingsAppName_;
    return platform::ui::ViewController::valueForKeyPath(keyPath);
}

void F2ViewController::setAccessibilityLayerId(std::optional<std::string> identifier) {
    // Passing nullopt returns to the identifier derived from the title.
    accessibilityLayerId_ = std::move(identifier);
    refreshAccessibilityLayerId();
}

std::optional<std::string> F2ViewController::accessibilityLayerId() const {
    if (accessibilityLayerId_) return accessibilityLayerId_;
    if (title().empty()) return std::nullopt;
    std::string compact = title();
    // Only spaces go; case and other characters stay. The title "Market Data" gives
    // "kxat.screen.MarketData".
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    return "kxat.screen." + compact;
}

void F2ViewController::refreshAccessibilityLayerId() {
    // Does not load the view just to label it; setView comes back here when there is one.
    const auto view = viewIfLoaded();
    const auto identifier = accessibilityLayerId();
    if (!view || !identifier) return;
    view->setShouldGroupAccessibilityChildren(true);
    view->setAccessibilityIdentifier(*identifier);
}

// --- Settings.

void F2ViewController::genericSettingsButtonPressed() {
    const auto context = userContext();
    std::shared_ptr<platform::ui::ViewController> settings;
    if (context) {
        // An unknown app name, or a named app without a settings screen, falls through to the app
        // of the current stack.
        if (auto named = context->appWithName(settingsAppName_)) settings = named->createSettingsViewController();
    }
    if (!settings) {
        const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
        if (stack && stack->app()) settings = stack->app()->createSettingsViewController();
    }
    // Neither app has a settings screen: the button does nothing.
    if (!settings) return;
    std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
    // The settings screen holds this button and its closure, so the closure refers back to the
    // presenting screen weakly.
    settings->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](platform::ui::BarButtonItem&) {
        if (auto screen = weak.lock()) screen->dismissedSettings();
    }));
    auto navigation = F2ModalNavigationController::create(settings);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    presentViewController(navigation, true);
}

void F2ViewController::dismissedSettings() { dismissViewController(true); }

// --- Presenting.

void F2ViewController::presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                  bool animated) {
    presentViewController(controller, animated, [] {});
}

void F2ViewController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                             std::function<void()> completion) {
    if (!controller) return;
    // A presented controller is not a child of the stack, so it could not find it through its
    // parents. It is handed over here and later read back by F2ViewControllerAppStack::appStack.
    // Outside any stack, null is handed over.
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(controller)) {
        // A navigation controller is only a wrapper, so the stack goes to those of its screens
        // that accept one.
        for (const auto& child : navigation->viewControllers()) {
            if (auto client = std::dynamic_pointer_cast<F2PresentingAppStackClient>(child)) client->setPresentingAppStack(stack);
        }
    } else if (auto screen = std::dynamic_pointer_cast<F2ViewController>(controller)) {
        screen->setPresentingAppStack(stack);
    }
    // The screen already on show is dismissed first, and the new one is presented once that has
    // finished. If this screen is gone by then, nothing is presented and the completion does not
    // run.
    if (presentedViewController()) {
        std::weak_ptr<F2ViewController> weak = sharedAs<F2ViewController>();
        dismissViewController(true, [weak, controller, animated, completion]() mutable {
            if (auto screen = weak.lock())
                screen->platform::ui::ViewController::presentViewController(std::move(controller), animated, std::move(completion));
        });
        return;
    }
    platform::ui::ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2ViewController::removeChildViewControllerFromParent(const std::shared_ptr<platform::ui::ViewController>& child) {
    if (!child) return;
    // The order matters for containment: the child is told it is leaving, then its view goes, then
    // the parent link is cut. A view that was never loaded is not loaded just to be removed.
    child->willMoveToParentViewController(nullptr);
    if (const auto view = child->viewIfLoaded()) view->removeFromSuperview();
    child->removeFromParentViewController();
}
