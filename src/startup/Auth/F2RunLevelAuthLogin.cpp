/*
 * Decides how a session begins: with the stored secret, a password checked on the device, a V-Fob
 * code or the lock screen. On entry it registers with the transport, starts the metrics and runs
 * checkLogin, which pushes the lock level, authenticates from the store or shows the login screen.
 * The transport's answers arrive in the observer methods, which go to the main queue before they
 * touch the screen or the levels. Login details store the user and lead to the market data level;
 * a refusal pops back to this level and logs off through the parent.
 */
#include "src/startup/Auth/F2RunLevelAuthLogin.h"

#include <strings.h>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/upload/TarvoWidebandTransport.h"

namespace {

constexpr const char* kNoConnectionMessage = "Could not connect to Kestrolan";
constexpr const char* kVFobMessage = "Please login with your Vfob";

bool inBackground() {
    return platform::Application::shared().state() == platform::Application::State::Background;
}

// The metrics of the stored user: their database key lives in the user's key store, so there are
// none before anyone has signed in on this device. The store stays in `keyStore`, unlocked, for
// the user's services to take.
std::shared_ptr<F2Metrics> makeMetrics(const std::shared_ptr<TarvoTransport>& transport,
                                       const std::shared_ptr<DiagnosticsProvider>& provider,
                                       std::shared_ptr<Tarvo::Key::Store>& keyStore) {
    // Cleared first, so that an early return does not leave an earlier user's store with the
    // caller.
    keyStore.reset();
    const std::int64_t uuid = TarvoTransportUserStore::userUuid();
    if (uuid == 0 || !transport) return nullptr;
    try {
        auto store = Tarvo::Key::Store::create(uuid);
        if (!store || !store->unlock()) return nullptr;
        // Handed over before the metrics are made, so the user's services get the store even when
        // the metrics key is empty or the metrics throw.
        keyStore = store;
        const std::string key = store->key(F2Metrics::kDatabaseKeyName);
        if (key.empty()) return nullptr;
        return F2Metrics::initWithUserTransport(transport, provider, key);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "No metrics for this session: %s", e.what());
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<F2RunLevelAuthLogin> F2RunLevelAuthLogin::create(F2RunLevelServices services, F2LoginFollowUp followUp) {
    return std::shared_ptr<F2RunLevelAuthLogin>(new F2RunLevelAuthLogin(std::move(services), std::move(followUp)));
}

F2RunLevelAuthLogin::~F2RunLevelAuthLogin() = default;

std::shared_ptr<F2RunLevelAuthLogin> F2RunLevelAuthLogin::self() {
    return std::static_pointer_cast<F2RunLevelAuthLogin>(shared_from_this());
}

std::shared_ptr<F2RunLevelAuth> F2RunLevelAuthLogin::authLevel() const {
    // Null when the parent is of another type, so callers test the result.
    return std::dynamic_pointer_cast<F2RunLevelAuth>(parent());
}

void F2RunLevelAuthLogin::record(const std::string& event, const std::optional<std::string>& argument, int type) {
    // Events are dropped while there are no metrics, as before the first login on a device.
    if (metrics_) metrics_->logUsageEventWithType(type, event, argument);
}

// Runs on entry and, if that gave no metrics, again after a login has stored the user. Levels
// pushed later copy the key store and metrics from the services, so both are set here before any
// such push.
void F2RunLevelAuthLogin::startMetrics() {
    auto transport = services_.transport.lock();
    auto diagnostics = services_.diagnosticsManager.lock();
    metrics_ = makeMetrics(transport, diagnostics ? diagnostics->diagnosticsProvider() : nullptr, keyStore_);
    services_.keyStore = keyStore_;
    if (metrics_ && transport) {
        transport->addStateObserver(metrics_);
        // Made after a first login, the running state may have started already: its report is
        // what starts the metrics' sending (a second report changes nothing).
        if (transport->isReadyForRequests()) metrics_->runningStateDidStart();
    }
    F2AppCrashed::sharedInstance().setMetrics(metrics_);
    services_.metrics = metrics_;
}

void F2RunLevelAuthLogin::enterFromPush() {
    auto transport = services_.transport.lock();
    // Registered before checkLogin, which may move the transport into a state whose callbacks this
    // level has to receive.
    if (transport) transport->addStateObserver(self());
    startMetrics();
    checkLogin();

    // What the log-off that led here left to do.
    auto followUp = std::move(followUp_);
    followUp_ = {};
    if (followUp.error) {
        showLoginView();
        if (loginScreen_) loginScreen_->authenticationFailed(*followUp.error);
    }
    // Goes through the ordinary login. Once the wipe has cleared the stored name, the branch for
    // another user is not taken a second time.
    if (followUp.login) loginWithUsername(followUp.login->username, followUp.login->password, followUp.login->vfob);
}

// The metrics are detached from the crash handler and the transport before they are halted, so
// neither goes on reporting to them.
void F2RunLevelAuthLogin::willPop() {
    F2AppCrashed::sharedInstance().setMetrics(nullptr);
    auto transport = services_.transport.lock();
    if (metrics_) {
        if (transport) transport->removeStateObserver(metrics_);
        metrics_->halt();
        metrics_.reset();
    }
    keyStore_.reset();
    if (transport) transport->removeStateObserver(self());
    // The parent may keep the screen on display for the next login level, so its actions must stop
    // pointing at this one.
    if (loginScreen_) loginScreen_->setActions(nullptr);
    loginScreen_.reset();
}

void F2RunLevelAuthLogin::checkLogin() {
    auto transport = services_.transport.lock();
    if (!transport) return;
    auto store = transport->userStore();
    const std::string username = TarvoTransportUserStore::username().value_or("");
    const std::string secret = store ? store->secret().value_or("") : "";
    const std::int64_t uuid = TarvoTransportUserStore::userUuid();
    // All three are needed to sign in from the store. A name without a secret, as vfobLogout
    // leaves it, ends at the login screen.
    const bool stored = !username.empty() && !secret.empty() && uuid != 0;
    // Fills in the transport's user only when it has neither a name nor a secret. This also
    // happens for a stored user who is no longer logged in; the branch below sets both again in
    // any case.
    if (stored && transport->loggedInUsername().empty() && transport->loggedInSecret().empty()) {
        transport->setLoggedInUsername(username);
        transport->setLoggedInSecret(secret);
    }
    if (stored && store->isLoggedIn()) {
        transport->setLoggedInUsername(username);
        transport->setLoggedInSecret(secret);
        // An expired session gets the lock screen only when the application is not in the
        // background. A start in the background goes on to authenticate with the stored secret.
        if (store->verifyUser() == TarvoTransportUserStore::kVerifyExpired && !inBackground()) {
            transport->moveToState(TarvoTransportStateTTLExpired::expiredState());
            record("UNLOCK_REQUIRED", std::nullopt, kUsageEventInactivity);
            KXLOG_INFO(KXConsoleCategory::LOG, "Inactivity lock - login check - Unlock required");
            pushLevel(F2RunLevelAuthLock::create(services_));
            return;
        }
        clearCaches();
        transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(username, secret));
        // Pushed without waiting for the server's answer. If the login is refused, loginRefused
        // pops back to this level first.
        pushMarketDataLevel();
        return;
    }
    F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value(F2BackgroundFetchIntervalNever));
    showLoginView();
}

// Can be called repeatedly: once this level has a screen, later calls keep it. Callers still test
// loginScreen_ afterwards, because there may be no slot to make one.
void F2RunLevelAuthLogin::showLoginView() {
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    const auto username = TarvoTransportUserStore::username();
    const bool hasSecret = store && store->hasSharedSecret();
    auto root = services_.rootViewController.lock();
    auto auth = authLevel();
    // A login screen left by an earlier login level is taken over rather than replaced.
    if (auth && !loginScreen_) {
        auto shown = auth->shownLoginScreen;
        auto container = auth->shownLoginContainer.lock();
        // The earlier screen is reused only while its container is what the root shows. If the
        // container is gone, lock() gave null and a new screen is made below.
        if (shown && root && container && root->currentViewController() == container) {
            loginScreen_ = shown;
            loginScreen_->updateUsername(username, hasSecret);
            // The earlier level cleared the actions when it was popped, so the screen would do
            // nothing until they are set again.
            loginScreen_->setActions(self());
            return;
        }
    }
    if (loginScreen_) return;
    const auto slots = services_.slots.lock();
    if (!slots || !slots->makeLoginScreen) return;
    // An empty stored name is passed on as no name.
    loginScreen_ = slots->makeLoginScreen(username && !username->empty() ? username : std::nullopt, hasSecret);
    if (!loginScreen_) return;
    loginScreen_->setActions(self());
    auto container = platform::ui::NavigationController::create(loginScreen_->viewController());
    if (auth) {
        // Left with the parent, which outlives this level, so that the screen and a message on it
        // survive a log-off that replaces this level.
        auth->shownLoginScreen = loginScreen_;
        auth->shownLoginContainer = container;
    }
    if (root) root->setViewController(container, true);
}

void F2RunLevelAuthLogin::pushMarketDataLevel() {
    pushLevel(F2RunLevelAuthMarketData::create(services_));
}

void F2RunLevelAuthLogin::clearCaches() {
    // Runs on a global queue so that the login does not wait for it. Callers must not count on the
    // caches being cleaned when this returns.
    platform::dispatch::Queue::global()->async([] { TransactionManagerFactory::getFactory()->cleanAllCache(); });
}

void F2RunLevelAuthLogin::logoffAndWipe(bool wipe) { logoffAndWipe(wipe, true); }

void F2RunLevelAuthLogin::logoffAndWipe(bool wipe, bool requireDataConnectivity) {
    // The parent carries this out, since the log-off pops this level too.
    if (auto auth = authLevel()) auth->logoffAndWipe(wipe, requireDataConnectivity);
}

// Takes one of four paths: another user's name, a V-Fob code, a password with a stored secret, or
// neither code nor secret. The code is tested before the secret, so a user who gives one
// authenticates with it even when a secret is stored.
void F2RunLevelAuthLogin::loginWithUsername(const std::string& username, const std::string& password,
                                            const std::optional<std::string>& vfob) {
    auto transport = services_.transport.lock();
    if (!transport) return;
    auto store = transport->userStore();
    // Empty when no user is stored, and then any name goes on below. With "ab12" stored, "AB12"
    // compares equal and goes on, while "ab13" leads to the wipe.
    const std::string storedName = TarvoTransportUserStore::username().value_or("");
    // User names compare without regard to case, as the server and the offline check do: the
    // stored user typing their name in other letters is not another user whose data must go.
    if (!storedName.empty() && strcasecmp(username.c_str(), storedName.c_str()) != 0) {
        // Another user: the previous user's data goes first (their id taken now), then the fresh
        // login level logs in with what was typed.
        if (auto auth = authLevel()) {
            F2LoginFollowUp followUp;
            // The typed values are copied into the follow-up, because the log-off replaces this
            // level and they have to outlive it.
            followUp.login = F2LoginFollowUp::Login{username, password, vfob};
            auth->handleLogoffAndWipe(true, std::move(followUp));
        }
        // Returns even when there is no parent level, so that another user does not sign in over
        // the stored user's data.
        return;
    }
    const auto secret = store ? store->secret() : std::nullopt;
    std::shared_ptr<TarvoTransportState> next;
    if (vfob) {
        // Nothing is shown as successful yet, as the code is not checked on the device. The market
        // data level is pushed once the login details arrive.
        next = TarvoTransportStateAuthenticate::authenticateWithUsername(username, password, *vfob);
        record("VFOB_LOGIN");
    } else if (secret && !secret->empty()) {
        // The password is compared with the stored user's first. On a mismatch this path returns
        // before the transport is moved to authentication.
        if (store->verifyUser(username, password) != TarvoTransportUserStore::kVerifyValid) {
            record("FAILED_SECRET_MISMATCH");
            F2PasswordGuessLimit guesses;
            if (guesses.recordFailure(username)) {
                KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "Too many wrong passwords: the V-Fob code is needed");
                guesses.reset(username);
                if (auto auth = authLevel()) auth->vfobLogout(F2LoginError{2, kVFobMessage, true});
                return;
            }
            showLoginView();
            if (loginScreen_) loginScreen_->authenticationFailed({2, "Your password did not match", false});
            return;
        }
        // A match ends the run of wrong passwords. The screen reports success here, before the
        // transport has even started to authenticate.
        F2PasswordGuessLimit().reset(username);
        showLoginView();
        if (loginScreen_) loginScreen_->authenticationSucceeded();
        store->setTtl();
        if (auto wideband = services_.widebandTransport.lock()) wideband->generateKeys();
        clearCaches();
        next = TarvoTransportStateAuthenticate::authenticateAndUnlockWithUsername(username, password, *secret);
        // This path moves the transport itself, because the market data level follows at once.
        // Only the V-Fob path reaches the call at the end of the method.
        transport->moveToState(next);
        pushMarketDataLevel();
        return;
    } else {
        record("FAILED_UNKNOWN_RESET");
        showLoginView();
        // The message goes on the screen before the log-off. The next login level takes over that
        // same screen as long as its container is still the one shown.
        if (loginScreen_) loginScreen_->authenticationFailed({2, kVFobMessage, true});
        // The second false says that no connection is required, so the log-off does not wait for
        // the notification service.
        logoffAndWipe(false, false);
        return;
    }
    transport->moveToState(next);
}

void F2RunLevelAuthLogin::logoffAndWipeData() {
    // Recorded first, because the log-off pops this level and the metrics end with it.
    record("LOG_OFF_WIPE", std::string("LOGIN_VC"));
    logoffAndWipe(true);
}

void F2RunLevelAuthLogin::sendDiagnosticsLog() {
    auto diagnostics = services_.diagnosticsManager.lock();
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    // The message is composed over the login screen and carries the device id from the store, so
    // without either nothing is opened.
    if (!loginScreen_ || !diagnostics || !store) return;
    DiagnosticsSender::showMessageCompose(loginScreen_->viewController(), diagnostics->diagnosticsProvider(),
                                          store->deviceId());
}

void F2RunLevelAuthLogin::authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate& state) {
    (void)state;
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidAuthenticate");
    std::weak_ptr<F2RunLevelAuthLogin> weakSelf = self();
    // The level is held weakly while the block waits, so an answer that arrives after the level
    // has gone does nothing.
    platform::dispatch::Queue::main()->async([weakSelf] {
        auto level = weakSelf.lock();
        if (!level) return;
        if (level->loginScreen_) level->loginScreen_->authenticationSucceeded();
        if (auto wideband = level->services_.widebandTransport.lock()) wideband->generateKeys();
        // A stored session's login, an offline-checked password and an unlock end here: the version
        // check and the release notes wait for this as for a login with the V-Fob code.
        if (auto slots = level->services_.slots.lock(); slots && slots->reportVersionUserStatus)
            slots->reportVersionUserStatus(0);
    });
}

void F2RunLevelAuthLogin::authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate& state,
                                                                             const platform::Value& details) {
    (void)state;
    // The details carry the password, the token and the session secret: none of them is logged.
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidAuthenticate:withLoginDetails:");
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(F2UserContext::kInitialAboutScreenShownKey, true);
    defaults.synchronize();
    // A token in the details marks a login with the V-Fob code; the V-Fob check is told only of
    // those.
    const bool vfobLogin = details.isDictionary() && !details["token"].isNull();
    auto transport = services_.transport.lock();
    auto store = transport ? transport->userStore() : nullptr;
    const std::string username = details["user"].stringValue();
    if (store) {
        // Stored before the hop to the main queue, because the block queued below reads the user's
        // uuid back from the store when it has to start the metrics.
        store->setLastUser(username, details["secret"].stringValue(), details["password"].stringValue(),
                           static_cast<std::int32_t>(details["uuid"].intValue()),
                           static_cast<std::int32_t>(details["firm"].intValue()), details["emailAddr"].stringValue(),
                           details["fullName"].stringValue());
    }
    F2PasswordGuessLimit().reset(username);
    std::weak_ptr<F2RunLevelAuthLogin> weakSelf = self();
    // Captured apart from the level, so that the check hears of the V-Fob login even when the
    // level has gone by the time the block runs.
    auto vfobCheck = services_.vfobAuthCheck;
    platform::dispatch::Queue::main()->async([weakSelf, vfobLogin, vfobCheck] {
        if (auto check = vfobCheck.lock(); check && vfobLogin) check->userDidVFobLogin();
        auto level = weakSelf.lock();
        if (!level) return;
        // Levels still above this one are popped first, so that the new market data level sits
        // directly on it.
        level->popToSelfCompletion([weakSelf] {
            auto level = weakSelf.lock();
            if (!level) return;
            // A first login on this device (or after a wipe, or another user's) stored the user just
            // now: the session's metrics come with the user's key store, before the levels above
            // are made with them.
            if (!level->metrics_) level->startMetrics();
            if (level->loginScreen_) level->loginScreen_->authenticationSucceeded();
            auto transport = level->services_.transport.lock();
            if (auto store = transport ? transport->userStore() : nullptr) store->setTtl();
            if (auto wideband = level->services_.widebandTransport.lock()) wideband->generateKeys();
            clearCaches();
            if (auto slots = level->services_.slots.lock(); slots && slots->reportVersionUserStatus)
                slots->reportVersionUserStatus(0);
            level->pushMarketDataLevel();
        });
    });
}

// The common end of a refused login. The event is captured as a bare pointer and read after two
// deferred steps, so it has to be a string literal or live as long as one. The last flag only adds
// a log line.
void F2RunLevelAuthLogin::loginRefused(F2LoginError error, const char* event, bool vfobDemanded) {
    std::weak_ptr<F2RunLevelAuthLogin> weakSelf = self();
    platform::dispatch::Queue::main()->async([weakSelf, error, event, vfobDemanded] {
        auto level = weakSelf.lock();
        if (!level) return;
        level->popToSelfCompletion([weakSelf, error, event, vfobDemanded] {
            auto level = weakSelf.lock();
            if (!level) return;
            if (vfobDemanded) KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidFailNeedsVfob: <in>");
            // Recorded while the metrics still exist, since the log-off below pops this level.
            level->record(event);
            F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value(F2BackgroundFetchIntervalNever));
            // After a start from the stored secret no login screen has been made yet, so one is
            // shown before the message is given to it.
            level->showLoginView();
            if (level->loginScreen_) level->loginScreen_->authenticationFailed(error);
            // No connection is asked for, as the login may have failed for want of one.
            level->logoffAndWipe(false, false);
            // The local shared pointer keeps this level alive here even if the log-off has already
            // popped it.
            auto transport = level->services_.transport.lock();
            // With the secret gone, a later checkLogin shows the login screen instead of trying
            // the same secret again.
            if (auto store = transport ? transport->userStore() : nullptr) store->clearTtlSecretAndPassword();
            if (auto wideband = level->services_.widebandTransport.lock()) wideband->clearKeys();
        });
    });
}

void F2RunLevelAuthLogin::authenticationStateDidFail(TarvoTransportStateAuthenticate& state, const std::string& error) {
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidFail:withError:");
    // Logged here because the state is a reference for this call and loginRefused, which finishes
    // later, is not given it.
    logFailureReason(state);
    loginRefused({2, error, false}, "FAILED_UNKNOWN", false);
}

void F2RunLevelAuthLogin::authenticationStateDidFailNoConnection(TarvoTransportStateAuthenticate& state) {
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidFail:withError:");
    logFailureReason(state);
    // Takes the same path as a refusal, with a fixed message in place of the transport's error
    // text.
    loginRefused({2, kNoConnectionMessage, false}, "FAILED_UNKNOWN", false);
}

void F2RunLevelAuthLogin::logFailureReason(const TarvoTransportStateAuthenticate& state) {
    // The screen keeps the short text a person acts on; the log says which of a refused
    // certificate, a peer without TLS, a silent one, a network that is down or an unreadable reply
    // it was. The reasons are the transport's own words, never the gateway's.
    if (!state.failureReason().empty())
        KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "The sign-in failed: %s", state.failureReason().c_str());
}

void F2RunLevelAuthLogin::authenticationStateDidFailNeedsVfob(TarvoTransportStateAuthenticate& state) {
    (void)state;
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "authenticationStateDidFailNeedsVfob:");
    // The clean-up is the same as for the other refusals; the error and the event tell the login
    // screen and the metrics that the code is needed.
    loginRefused({1, kVFobMessage, true}, "FAILED_VFOB_REQUIRED", true);
}

void F2RunLevelAuthLogin::runningStateDidStart() {
    auto transport = services_.transport.lock();
    // Looks at the transport's present state as well as the call, so that a report arriving after
    // the transport has moved on is ignored.
    if (!transport || !std::dynamic_pointer_cast<TarvoTransportStateRunning>(transport->state())) return;
    std::weak_ptr<F2RunLevelAuthLogin> weakSelf = self();
    platform::dispatch::Queue::main()->async([weakSelf] {
        auto level = weakSelf.lock();
        if (!level) return;
        auto transport = level->services_.transport.lock();
        if (!transport) return;
        // The TTL is renewed only while the application is active, so a connection made in the
        // background does not put off the inactivity lock.
        if (platform::Application::shared().state() == platform::Application::State::Active) {
            if (auto store = transport->userStore()) store->setTtl();
        }
        // The parent deletes its managers when it is popped, so there may be none left when this
        // block runs.
        if (auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME))
            manager->onTransportConnected();
        if (auto log = TarvoConnectionCertificateValidator::latestCertificateValidationLog(); log && level->metrics_)
            level->metrics_->logErrorEvent("CERTIFICATE_VALIDATION", platform::Value::dictionary({{"log", *log}}));
        auto diagnostics = level->services_.diagnosticsManager.lock();
        auto provider = diagnostics ? diagnostics->diagnosticsProvider() : nullptr;
        // Logs go out unasked only when the provider reports crashes, and only while the parent's
        // sender still exists.
        if (auto sender = level->services_.diagnosticsSender.lock(); sender && provider && provider->hasCrashes())
            sender->sendLogs(provider, false);
    });
}

void F2RunLevelAuthLogin::enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                                               const std::shared_ptr<F2RunLevelBase>& target) {
    auto lock = std::dynamic_pointer_cast<F2RunLevelAuthLock>(popped);
    // Acts only when the lock level was popped and the pop ends here. A log-off that pops through
    // to the parent must not start a login on the way.
    if (!lock || target.get() != this) return;
    clearCaches();
    // Uses up the password kept by the lock level. False means that no password was kept or the
    // secret is missing; checkLogin then decides afresh and may push the lock level again.
    if (lock->authenticateAndUnlock()) {
        pushMarketDataLevel();
    } else {
        checkLogin();
    }
}
