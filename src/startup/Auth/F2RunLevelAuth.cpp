/*
 * Holds the transport and the objects built on it, and ends a log-off with a fresh login level.
 * Entering builds the transport, registers its observers, publishes the shared objects in the
 * services and only then pushes the login level. A log-off that keeps the data and needs a
 * connection first asks the notification service; the reply, or the user's choice after a failure
 * or timeout, leads to the pop of the levels above, the clean-up and the new login level. The
 * delayed blocks hold the level weakly and check that it still has its transport or a pending
 * request before they act.
 */
#include "src/startup/Auth/F2RunLevelAuth.h"

#include "src/info/ui/F2LoginCustSupportViewController.h"

#include <exception>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/startup/Auth/CocoaTransactionManagerMarketDataAdapter.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"
#include "src/startup/Levels/F2RunLevelPreferences.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/profile/ProfileManager.h"
#include "src/upload/TarvoWidebandTransport.h"

namespace {

// On the main run loop the block has run when this returns; from elsewhere it is only queued, so
// callers must not count on its effects yet.
void onMain(std::function<void()> block) {
    if (platform::RunLoop::main().isCurrent()) {
        block();
    } else {
        platform::dispatch::Queue::main()->async(std::move(block));
    }
}

// A null adapter detaches the current one. Nothing happens while the factory has no manager of
// this type, so this has to run after the manager is created and before it is deleted.
void setMarketDataAdapter(const std::shared_ptr<ITransactionManagerMarketDataLockAdapter>& adapter) {
    auto factory = TransactionManagerFactory::getFactory();
    if (auto manager = factory->findInstance(TransactionServerRequest::TYPE_NAME)) manager->setMarketDataLockAdapter(adapter);
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes. A stray continuation
        // byte such as 0x80 matches no pattern and gives 0, which is refused, as is a sequence cut
        // off by the end of the text.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Strips the length marker from the lead byte. For length 2 the mask is 0xFF >> 3, or
        // 0x1F, so 0xC3 leaves 3; a following 0xA9 then gives (3 << 6) | 0x29, which is 0xE9.
        std::uint32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, indexed by the length. The bytes 0xC0 0x80
        // decode to 0, which is below 0x80, and are refused as overlong.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::shared_ptr<F2RunLevelAuth> F2RunLevelAuth::create(F2RunLevelServices services) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<F2RunLevelAuth>(new F2RunLevelAuth(std::move(services)));
}

F2RunLevelAuth::~F2RunLevelAuth() = default;

// Works only while a shared pointer owns the level, so it cannot be called from the constructor or
// the destructor.
std::shared_ptr<F2RunLevelAuth> F2RunLevelAuth::self() {
    return std::static_pointer_cast<F2RunLevelAuth>(shared_from_this());
}

void F2RunLevelAuth::enterFromPush() {
    auto diagnostics = services_.diagnosticsManager.lock();
    diagnosticsProvider_ = diagnostics ? diagnostics->diagnosticsProvider() : nullptr;
    diagnosticsSender_ = DiagnosticsSender::initWithDefaultDiagnosticsProvider(diagnosticsProvider_);

    transport_ = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport_->addStateObserver(self());
    if (diagnosticsSender_) transport_->addStateObserver(diagnosticsSender_);
    if (auto wideband = services_.widebandTransport.lock()) wideband->setNarrowbandTransport(transport_);

    transportConnectionStatus_ = F2TransportConnectionStatus::create();
    transport_->addStateObserver(transportConnectionStatus_);
    if (auto fetch = services_.backgroundFetchHandler.lock()) fetch->setTransport(transport_);

    marketDataLockManager_ = F2MarketDataLockManager::create(transport_);
    marketDataLockManager_->setLockStatusToUnknown();
    functionLockManager_ = F2FunctionLockManager::create(transport_);

    auto factory = TransactionManagerFactory::getFactory();
    // Instances the factory still has go first, so that the lookup by type in setMarketDataAdapter
    // finds the manager made here on the new transport.
    factory->deleteAllInstances();
    factory->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    setMarketDataAdapter(std::make_shared<CocoaTransactionManagerMarketDataAdapter>(marketDataLockManager_));

    vfobAuthCheck_ = F2VFobAuthCheck::create(self(), transport_);
    // The check's "Customer Support" shows the support grid over the application; the check's
    // dialog comes back once it is closed (at once when there is nothing to show it over).
    vfobAuthCheck_->setCustomerSupportPresenter([](std::function<void()> onDismiss) {
        // Copied before the move: when nothing could be presented, onDismiss has already been
        // given away and the copy is what brings the dialog back.
        auto back = onDismiss;
        if (!F2LoginCustSupportViewController::presentOverApplication(std::move(onDismiss)) && back) back();
    });

    // The login level gets a copy of the services, so anything set after pushLoginLevel would
    // reach neither it nor the levels it creates from that copy.
    services_.transport = transport_;
    services_.diagnosticsSender = diagnosticsSender_;
    services_.transportConnectionStatus = transportConnectionStatus_;
    services_.marketDataLockManager = marketDataLockManager_;
    services_.functionLockManager = functionLockManager_;
    services_.vfobAuthCheck = vfobAuthCheck_;
    pushLoginLevel({});
}

// Undoes enterFromPush. The adapter is detached while the factory still has the manager, and the
// observers are removed while the transport still exists.
void F2RunLevelAuth::willPop() {
    setMarketDataAdapter(nullptr);
    TransactionManagerFactory::getFactory()->deleteAllInstances();
    marketDataLockManager_.reset();
    transportConnectionStatus_.reset();
    if (auto wideband = services_.widebandTransport.lock()) wideband->setNarrowbandTransport(nullptr);
    if (transport_) {
        if (diagnosticsSender_) transport_->removeStateObserver(diagnosticsSender_);
        transport_->removeStateObserver(self());
        transport_->stop();
    }
    // A null transport is how the log-off completions tell that this level was left while they
    // waited for the pops.
    transport_.reset();
    if (auto fetch = services_.backgroundFetchHandler.lock()) fetch->setTransport(nullptr);
    diagnosticsSender_.reset();
    diagnosticsProvider_.reset();
    vfobAuthCheck_.reset();
}

void F2RunLevelAuth::pushLoginLevel(F2LoginFollowUp followUp) {
    pushLevel(F2RunLevelAuthLogin::create(services_, std::move(followUp)));
}

// A wipe, or a log-off that needs no connection, is carried out at once. Otherwise the
// notification key is cleared through the transport first, and success, failure and timeout all
// end in logoffRequestAnswered.
void F2RunLevelAuth::logoffAndWipe(bool wipe, bool requireDataConnectivity) {
    if (wipe || !requireDataConnectivity) {
        handleLogoffAndWipe(wipe);
        return;
    }
    // Each request gets its own number. If a second log-off starts while the first one waits, the
    // number goes from 1 to 2 and a late answer carrying 1 is dropped.
    const std::uint64_t generation = ++logoffGeneration_;
    logoffPending_ = true;
    std::weak_ptr<F2RunLevelAuth> weakSelf = self();
    onMain([weakSelf] {
        auto level = weakSelf.lock();
        // When the log-off was asked for off the main thread, this block is queued and the answer
        // may be handled first. The loading view must not come up then, because that answer can no
        // longer hide it.
        if (!level || !level->logoffPending_) return;
        level->logOffLoadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
        auto root = level->services_.rootViewController.lock();
        if (root && level->logOffLoadingView_)
            level->logOffLoadingView_->showLoadingInView(root->view(), "Logging out", 1.0, true, [] {});
    });
    TarvoNotify::clearNotifyKeyWithTransport(
        transport_,
        [weakSelf, generation] {
            onMain([weakSelf, generation] {
                if (auto level = weakSelf.lock()) level->logoffRequestAnswered(true, generation);
            });
        },
        [weakSelf, generation] {
            onMain([weakSelf, generation] {
                if (auto level = weakSelf.lock()) level->logoffRequestAnswered(false, generation);
            });
        });
    // A gateway that never answers must not leave the user under "Logging out".
    platform::RunLoop::main().performAfter(
        kLogoffReplyTimeout,
        [weakSelf, generation] {
            if (auto level = weakSelf.lock()) level->logoffRequestAnswered(false, generation);
        },
        this);
}

void F2RunLevelAuth::hideLogOffLoadingView() {
    if (logOffLoadingView_) logOffLoadingView_->hideLoadingAnimated(true);
    logOffLoadingView_.reset();
}

// Takes the first outcome of the current request and ignores the rest. Success carries out the
// log-off; a failure or timeout only offers a choice, and the session stays as it is until "Lock"
// is chosen.
void F2RunLevelAuth::logoffRequestAnswered(bool success, std::uint64_t generation) {
    if (generation != logoffGeneration_ || !logoffPending_) return;
    logoffPending_ = false;
    // Stops the 30-second fallback, which was registered with this object as its key.
    platform::RunLoop::main().cancelPerforms(this);
    hideLogOffLoadingView();
    if (success) {
        handleLogoffAndWipe(false);
        return;
    }
    std::weak_ptr<F2RunLevelAuth> weakSelf = self();
    // The member keeps the alert while it is shown. Its buttons hold the level weakly, since a
    // strong pointer would make the level and the alert keep each other alive.
    cannotLogOutAlert_ = F2AlertView::create(
        "Cannot Log Out",
        "Logging out requires a connection to Kestrolan. Please check your connectivity and try again. "
        "Alternatively, you may lock the application. (Push notifications will continue while the application is "
        "locked.)");
    cannotLogOutAlert_->addButtonWithTitle("Cancel", [weakSelf] {
        if (auto level = weakSelf.lock()) level->cannotLogOutAlert_.reset();
    });
    // The same clean-up as a confirmed log-off, carried out without waiting for the notification
    // key to be cleared. The user's data stays.
    cannotLogOutAlert_->addButtonWithTitle("Lock", [weakSelf] {
        auto level = weakSelf.lock();
        if (!level) return;
        level->cannotLogOutAlert_.reset();
        level->handleLogoffAndWipe(false);
    });
    cannotLogOutAlert_->show();
}

// The clean-up runs in the completion of the pops, so callers must not expect the transport to be
// logged off or the data to be gone when this returns.
void F2RunLevelAuth::handleLogoffAndWipe(bool wipe, F2LoginFollowUp followUp) {
    // The user whose data goes is the one stored now, not whoever is stored when the pops are done.
    const std::int64_t userUuid = TarvoTransportUserStore::userUuid();
    const std::string username = TarvoTransportUserStore::username().value_or("");
    std::weak_ptr<F2RunLevelAuth> weakSelf = self();
    popToSelfCompletion([weakSelf, wipe, userUuid, username, followUp = std::move(followUp)]() mutable {
        auto level = weakSelf.lock();
        if (!level || !level->transport_) return;
        if (level->marketDataLockManager_) level->marketDataLockManager_->logOff();
        // The next user starts with every function locked and no countdown of this session's.
        if (level->functionLockManager_) level->functionLockManager_->stop();
        auto store = level->transport_->userStore();
        // Only the TTL goes here. The secret and the password hash stay unless the wipe below
        // removes them, which is the difference from vfobLogout.
        if (store) store->clearTtl();
        platform::Application::shared().setApplicationIconBadgeNumber(0);
        // The wipe comes before the login level is pushed, because that level reads the stored
        // name, secret and uuid as soon as it is entered and must not find the old ones.
        if (wipe) level->wipeUserData(userUuid, username);
        const auto slots = level->services_.slots.lock();
        if (slots && slots->clearRemoteTerminalToken) slots->clearRemoteTerminalToken();
        // Logged off before the new login level is entered, since that level may move the
        // transport straight on to authentication.
        level->transport_->moveToState(TarvoTransportStateLogoff::logoffStateNoReset());
        level->pushLoginLevel(std::move(followUp));
    });
}

namespace {

// One step of the wipe: a store that fails is logged and the steps after it still run, so that one
// store's fault never leaves the session secret or the user's files behind.
template <typename Step>
void wipeStep(const char* name, Step step) {
    try {
        step();
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "The wipe of %s failed: %s", name, e.what());
    } catch (...) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "The wipe of %s failed", name);
    }
}

}  // namespace

// Removes what is stored for the given user, in a fixed order of steps and stages. transport_ must
// be set, which the caller checks; missing slots skip only the steps that use them.
void F2RunLevelAuth::wipeUserData(std::int64_t userUuid, const std::string& username) {
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Wiping the data of the signed-out user");
    const auto slots = services_.slots.lock();
    // Every module's per-user stores, keys and files (the key-value store, the synced queues, the
    // chart bars, the documents, the key-value databases, the sign-in record), made afresh for the
    // user being signed out so that none is left however far the session got. They go stage by
    // stage, between the steps below.
    KXAUserServiceRegistry userServices;
    if (slots && slots->modules) {
        slots->modules->makeUserServices({.userUuid = userUuid, .username = username, .transport = nullptr},
                                         userServices);
    }
    auto wipeStage = [&userServices](KXAWipeStage stage) {
        // The stage returns the names of the services that failed. They are logged and the next
        // stage still runs, as in wipeStep.
        for (const auto& failed : userServices.wipe(stage))
            KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "The wipe of %s failed", failed);
    };

    wipeStep("the preference synchronisation", [] { F2RunLevelPreferences::wipePreferenceSynchronizationState(); });
    wipeStep("the metrics", [] { F2Metrics::wipeData(); });
    wipeStep("the news store", [&] {
        if (slots && slots->wipeNewsStore) slots->wipeNewsStore();
    });
    wipeStage(KXAWipeStage::KeyValueStore);
    wipeStep("the notification registration", [] { TarvoNotify::unregisterForNotifications(); });
    wipeStep("the profiles", [] {
        if (auto profiles = ProfileManager::instance()) profiles->clearAll();
    });
    wipeStep("the transaction caches", [] {
        auto factory = TransactionManagerFactory::getFactory();
        factory->deleteAllCache();
        factory->clearAllMemoryCache();
        if (const auto& persistent = factory->getPersistentRequestManager()) persistent->removeAllFromQueue();
    });
    wipeStage(KXAWipeStage::Stores);
    wipeStage(KXAWipeStage::KeyValueDatabases);
    wipeStep("the diagnostics", [this] {
        if (diagnosticsProvider_) diagnosticsProvider_->wipeAllData();
    });
    // The secret and password hash are kept under the user's name: they go while it is stored.
    wipeStep("the stored user", [this] {
        if (auto store = transport_->userStore()) {
            store->clearTtlSecretAndPassword();
            store->clearLastUser();
        }
    });
    wipeStage(KXAWipeStage::SignInRecord);
    wipeStep("the upload channel", [this] {
        if (auto wideband = services_.widebandTransport.lock()) {
            wideband->cancelAllPersistedRequests();
            wideband->clearKeys();
        }
    });
    wipeStep("the uploads", [&] {
        if (slots && slots->wipeFileUploads) slots->wipeFileUploads();
    });
    wipeStage(KXAWipeStage::Documents);
    // The stored user has been cleared by now, so the guesses are found by the name taken when the
    // log-off began.
    wipeStep("the password guesses", [&] { F2PasswordGuessLimit().reset(username); });
    F2VFobAuthCheck::userDidChange();
    // These services were made for this wipe alone, so they are logged off here, before the
    // registry goes out of scope.
    userServices.logOff(false);
}

// Runs without asking the notification service. Compared with handleLogoffAndWipe it also drops
// the secret and the password hash, but leaves the badge and the remote terminal token alone.
void F2RunLevelAuth::vfobLogout(std::optional<F2LoginError> error) {
    std::weak_ptr<F2RunLevelAuth> weakSelf = self();
    popToSelfCompletion([weakSelf, error] {
        auto level = weakSelf.lock();
        if (!level || !level->transport_) return;
        // Once the secret is gone checkLogin cannot sign in from the store, so background fetches
        // are turned off.
        F2BackgroundFetchHandler::setBackgroundFetchInterval(platform::Value(F2BackgroundFetchIntervalNever));
        if (auto store = level->transport_->userStore()) store->clearTtlSecretAndPassword();
        if (level->marketDataLockManager_) level->marketDataLockManager_->logOff();
        if (level->functionLockManager_) level->functionLockManager_->stop();
        level->transport_->moveToState(TarvoTransportStateLogoff::logoffStateNoReset());
        F2LoginFollowUp followUp;
        followUp.error = error;
        level->pushLoginLevel(std::move(followUp));
    });
}

void F2RunLevelAuth::tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                               const platform::Data& payload,
                                                               std::int32_t applicationId) {
    (void)manager;
    if (applicationId != kTextPushApplicationId) return;
    std::string text(payload.begin(), payload.end());
    // Malformed bytes are not shown, but the alert still comes up with an empty text, so the user
    // learns that a notification arrived.
    if (!validUtf8(text)) text.clear();
    // The text is captured by value, because the payload is a reference that may no longer be
    // valid when the main queue runs the block.
    platform::dispatch::Queue::main()->async([text] {
        F2AlertView::showTitle("Kestrolan Notification", text, "OK", {});
    });
}
