/*
 * Runs the session while the user's interface is on screen, from the push of this level to its
 * pop. Entering starts the apps, shows the interface and then delivers a waiting URL and the chat
 * sign-in, both of which come after the interface is in place. Each activation checks the stored
 * session; an expired one pushes the lock level, and popping that level brings the same view
 * controller back. `activityLocked_` spans that whole round trip so that only one lock level is
 * pushed. Popping this level undoes the entry, and `isStopping()` separates a log-off, which ends
 * on a login screen, from the application's end, which does not.
 */
#include "src/startup/Levels/F2RunLevelApplication.h"

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/URLHandling/F2URLPendingHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace {

// Other statuses make this level leave the chat alone: entering signs in only from 0, and the
// log-off signs out only from 3.
constexpr int kChatSignedOut = 0;
constexpr int kChatSignedIn = 3;
// How long one turn of the chat sign-out wait runs the loop (real time).
constexpr double kChatWaitSlice = 0.01;

}  // namespace

std::shared_ptr<F2RunLevelApplication> F2RunLevelApplication::create(F2RunLevelServices services,
                                                                     std::weak_ptr<F2UserContext> userContext) {
    // Plain `new`, since the constructor is private and std::make_shared could not reach it. The
    // level has to be owned by a shared pointer because subscribing uses shared_from_this().
    return std::shared_ptr<F2RunLevelApplication>(new F2RunLevelApplication(std::move(services), std::move(userContext)));
}

F2RunLevelApplication::~F2RunLevelApplication() = default;

bool F2RunLevelApplication::activityLocked() const {
    // The mutex is recursive, so this can also be asked on a thread that is already inside
    // applicationDidBecomeActive or enterFromPoppedLevel.
    std::lock_guard guard(levelMutex_);
    return activityLocked_;
}

void F2RunLevelApplication::notificationsSubscribe() {
    // The observer holds the level weakly: a strong pointer would form a cycle, with the level
    // owning the token and the token's block owning the level.
    std::weak_ptr<F2RunLevelApplication> weakSelf = std::static_pointer_cast<F2RunLevelApplication>(shared_from_this());
    didBecomeActiveObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidBecomeActiveNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->applicationDidBecomeActive();
        });
}

void F2RunLevelApplication::notificationsUnsubscribe() { didBecomeActiveObservation_ = {}; }

void F2RunLevelApplication::enterFromPush() {
    notificationsSubscribe();
    auto context = userContext_.lock();
    if (context) context->startApps();

    const auto slots = services_.slots.lock();
    if (slots && slots->makeUserViewController && context) userViewController_ = slots->makeUserViewController(context);
    // Covers a missing slot, a context that is gone and a maker that returns null, so the root
    // still receives a controller and so do the later steps.
    if (!userViewController_) userViewController_ = platform::ui::ViewController::create();
    if (auto root = services_.rootViewController.lock()) root->setViewController(userViewController_, true);
    // The login screen is off display now: nothing is left to take over.
    if (auto auth = manager() ? manager()->find<F2RunLevelAuth>() : nullptr) auth->shownLoginScreen.reset();
    if (slots && slots->setRemoteNotificationUserViewController && context) {
        slots->setRemoteNotificationUserViewController(*context, userViewController_);
    }

    if (auto pending = services_.pendingURLHandler.lock()) {
        // The handler is set before the waiting URL is released, so that the URL has a context to
        // go to.
        pending->setHandler(context);
        pending->handlePendingURL();
    }

    if (context && slots && slots->chatSignIn) {
        if (auto chat = slots->chatSignIn(*context)) {
            // Both conditions are needed: a chat that is already signed in or on its way is not
            // started twice, and a user who did not ask for automatic sign-in stays signed out.
            if (chat->signInStatus() == kChatSignedOut && chat->shouldAutoLogonOnRestart()) {
                KXLOG_INFO(KXConsoleCategory::ZQ, "F2RunLevelApplication::enterFromPush -- Will auto-sign into ZQ");
                chat->signIn();
            }
        }
    }
}

void F2RunLevelApplication::applicationDidBecomeActive() {
    std::lock_guard guard(levelMutex_);
    if (auto context = userContext_.lock(); context && context->vfobAuthCheck()) {
        context->vfobAuthCheck()->displayWarningIfRequired();
    }
    // The flag is tested first, so while locked a further activation neither moves the transport
    // again nor records a second unlock event. It is set before the push because the push may come
    // back into this level on the same thread.
    if (!activityLocked_ && checkInactivityLock()) {
        activityLocked_ = true;
        pushLevel(F2RunLevelAuthLock::create(services_));
    }
}

bool F2RunLevelApplication::checkInactivityLock() {
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    // Without a transport or a user store there is nothing to unlock, and only the expired result
    // locks; other results of verifyUser() count as no lock.
    if (!store || store->verifyUser() != TarvoTransportUserStore::kVerifyExpired) return false;
    // Returns before anything is changed, so an expiry noticed in the background is found again at
    // the next activation.
    if (platform::Application::shared().state() == platform::Application::State::Background) return false;
    transport->moveToState(TarvoTransportStateTTLExpired::expiredState());
    if (auto metrics = services_.metrics.lock()) metrics->logUsageEventWithType(kUsageEventUnlock, "UNLOCK_REQUIRED", std::nullopt);
    KXLOG_INFO(KXConsoleCategory::LOG, "Inactivity lock - on active check - Unlock required");
    return true;
}

void F2RunLevelApplication::enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                                                 const std::shared_ptr<F2RunLevelBase>& target) {
    auto lock = std::dynamic_pointer_cast<F2RunLevelAuthLock>(popped);
    // Only the lock level popped directly back to this one counts; other pops leave the flag and
    // the interface untouched.
    if (!lock || target.get() != this) return;
    std::lock_guard guard(levelMutex_);
    // The session is unlocked before the interface returns, and the flag is cleared last, so an
    // activation in between cannot push another lock.
    lock->authenticateAndUnlock();
    if (auto root = services_.rootViewController.lock()) root->setViewController(userViewController_, true);
    activityLocked_ = false;
}

void F2RunLevelApplication::signOutOfChat(F2UserContext& context) {
    const auto slots = services_.slots.lock();
    auto chat = slots && slots->chatSignIn ? slots->chatSignIn(context) : nullptr;
    if (!chat || chat->signInStatus() != kChatSignedIn) return;
    auto transport = services_.transport.lock();
    auto connection = transport ? transport->connection() : nullptr;
    // With no live connection the sign-out could not be answered, so the log-off goes on without
    // waiting.
    if (!connection || connection->state() == TarvoConnectionState::DISCONNECTED) return;

    KXLOG_INFO(KXConsoleCategory::ZQ, "F2RunLevelApplication::willPop -- Attempting to sign out from ZQ");
    chat->signOutSilent();
    // The chat normally reaches signed-out also when the connection fails on the way; the wait is
    // bounded all the same, so that a chat that never answers cannot hold the log-off.
    const platform::Date deadline = platform::Clock::now().addingTimeInterval(kChatSignOutTimeout);
    // Ends the wait on the answer or on the deadline, whichever comes first: a chat that signs out
    // after 0.3 seconds ends it there, a silent one after 5. The loop runs in slices of 0.01
    // seconds, about 500 at most when the platform clock keeps real time, so that the deadline is
    // looked at even when no event arrives.
    const auto done = [&] { return chat->signInStatus() == kChatSignedOut || platform::Clock::now() >= deadline; };
    auto& loop = platform::RunLoop::current();
    while (!done()) loop.runUntil(done, kChatWaitSlice);
    if (chat->signInStatus() != kChatSignedOut || chat->hasForcedSignout()) {
        KXLOG_WARN(KXConsoleCategory::ZQ, "F2RunLevelApplication::willPop -- ZQ forced sign out (poor connectivity?)");
    }
}

void F2RunLevelApplication::willPop() {
    const auto slots = services_.slots.lock();
    if (slots && slots->reportVersionUserStatus) slots->reportVersionUserStatus(2);
    // Done before the teardown, so a URL that arrives from here on is not handed to a context that
    // is going away.
    if (auto pending = services_.pendingURLHandler.lock()) pending->setHandler(nullptr);
    auto context = userContext_.lock();
    // At the application's end the user stays signed in, to chat too: the chat's connection ends
    // with the user's services, below.
    const bool ending = isStopping();
    if (context && !ending) {
        if (const auto& hints = context->educationPopoverManager()) hints->resetDueToUserSignOut();
    }
    // The chat needs the connection, which is why this runs here, before the levels below are
    // popped.
    if (context && !ending) signOutOfChat(*context);
    notificationsUnsubscribe();
    if (context) context->setWidgetAppender(nullptr);
    if (ending) {
        // No login screen is built at the application's end; the interface is simply released.
        userViewController_.reset();
        return;
    }

    // The login screen for this user takes the interface's place; the next login level takes it over.
    auto root = services_.rootViewController.lock();
    if (root && slots && slots->makeLoginScreen) {
        if (auto login = slots->makeLoginScreen(context ? std::optional<std::string>(context->username()) : std::nullopt, true)) {
            auto container = platform::ui::NavigationController::create(login->viewController());
            root->setViewController(container, true);
            if (auto auth = manager() ? manager()->find<F2RunLevelAuth>() : nullptr) {
                // The screen and its container are kept on the auth level, which outlives this
                // one, so that the next login can continue with the screen already on display.
                // Without a root or a login maker this is skipped and the root keeps what it
                // shows.
                auth->shownLoginScreen = login;
                auth->shownLoginContainer = container;
            }
        }
    }
    // The root's fade is over when setViewController returns: the interface can go now.
    userViewController_.reset();
}
