/*
 * Puts up the lock screen for the stored user and carries out its actions. A correct password,
 * checked against the user store, is kept in memory while the level pops itself; the level below
 * then calls authenticateAndUnlock, which uses it up to authenticate the transport again. Reaching
 * the guess limit or asking for a wipe leaves through the log-off paths instead.
 */
#include "src/startup/Auth/F2RunLevelAuthLock.h"

#include "platform/dispatch/Queue.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

std::shared_ptr<F2RunLevelAuthLock> F2RunLevelAuthLock::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelAuthLock>(new F2RunLevelAuthLock(std::move(services)));
}

void F2RunLevelAuthLock::enterFromPush() {
    const auto slots = services_.slots.lock();
    // Without a slot or a screen the level stays pushed and the root keeps the controller it is
    // showing.
    if (!slots || !slots->makeLockScreen) return;
    lockScreen_ = slots->makeLockScreen(TarvoTransportUserStore::username().value_or(""));
    if (!lockScreen_) return;
    lockScreen_->setActions(std::static_pointer_cast<F2RunLevelAuthLock>(shared_from_this()));
    if (auto root = services_.rootViewController.lock()) root->setViewController(lockScreen_->viewController(), true);
}

bool F2RunLevelAuthLock::unlockWithUsername(const std::string& username, const std::string& password) {
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    if (!store) return false;
    // The lock screen counts the wrong passwords and reports the last one allowed.
    if (store->verifyUser(username, password) != TarvoTransportUserStore::kVerifyValid) return false;
    if (!manager()) return true;  // already unlocked; the pop is on its way
    F2PasswordGuessLimit().reset(username);
    // Kept before the pop, because the level below asks for them once this level is popped.
    username_ = username;
    password_ = password;
    popSelf();
    return true;
}

void F2RunLevelAuthLock::passwordGuessLimitReached(const std::string& username) {
    KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "Too many wrong passwords: the V-Fob code is needed");
    // The count starts again from zero, since the log-off below drops the password hash that the
    // guesses were checked against.
    F2PasswordGuessLimit().reset(username);
    if (auto manager = this->manager()) {
        if (auto auth = manager->find<F2RunLevelAuth>())
            auth->vfobLogout(F2LoginError{2, F2PasswordGuessLimit::kVFobRequiredMessage, true});
    }
}

void F2RunLevelAuthLock::logoffAndWipeData() {
    if (auto metrics = services_.metrics.lock()) metrics->logUsageEventWithType(3, "LOG_OFF_WIPE", "LOCK_VC");
    logoffAndWipe(true);
}

bool F2RunLevelAuthLock::authenticateAndUnlock() {
    // Moving the value out leaves an optional engaged with a moved-from string, so the resets
    // below are what empties it and makes a second call return false.
    auto username = std::move(username_);
    auto password = std::move(password_);
    username_.reset();
    password_.reset();
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    const auto secret = store ? store->secret() : std::nullopt;
    // False sends the caller back to its own login check. A secret implies a store and a store
    // implies a transport, so both are used below without another test.
    if (!username || !password || !secret || secret->empty()) return false;
    store->setTtl();
    auto state = TarvoTransportStateAuthenticate::authenticateAndUnlockWithUsername(*username, *password, *secret);
    // Set before the transport enters the state, so that a connection that fails at once still
    // reaches the user.
    state->setDidFailNoConnectionCallback([] {
        platform::dispatch::Queue::main()->async([] {
            F2AlertView::showTitle("No Connection",
                                   "Cannot connect to Kestrolan. Please check that your iPhone has good signal.", "OK",
                                   {});
        });
    });
    transport->moveToState(state);
    return true;
}
