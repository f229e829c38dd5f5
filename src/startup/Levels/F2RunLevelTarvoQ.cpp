#include "src/startup/Levels/F2RunLevelTarvoQ.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Levels/F2RunLevelPreferences.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

std::shared_ptr<F2RunLevelTarvoQ> F2RunLevelTarvoQ::create(F2RunLevelServices services, F2RetryBackoff keyRetry) {
    return std::shared_ptr<F2RunLevelTarvoQ>(new F2RunLevelTarvoQ(std::move(services), keyRetry));
}

F2RunLevelTarvoQ::~F2RunLevelTarvoQ() { platform::RunLoop::main().cancelPerforms(this); }

std::shared_ptr<F2RunLevelTarvoQ> F2RunLevelTarvoQ::self() {
    return std::static_pointer_cast<F2RunLevelTarvoQ>(shared_from_this());
}

int F2RunLevelTarvoQ::keyFailures() const {
    std::lock_guard lock(stateMutex_);
    return keyFailures_;
}

void F2RunLevelTarvoQ::enterFromPush() {
    auto transport = services_.transport.lock();
    userServices_ = std::make_shared<KXAUserServiceRegistry>();
    const auto slots = services_.slots.lock();
    if (slots && slots->modules) {
        slots->modules->makeUserServices({.userUuid = TarvoTransportUserStore::userUuid(),
                                          .username = TarvoTransportUserStore::username().value_or(""),
                                          .transport = transport,
                                          .keyStore = services_.keyStore.lock()},
                                         *userServices_);
    }
    if (auto owner = userServices_->find<KXAObjectUserService<KXATarvoManager>>()) tarvoManager_ = owner->object();
    if (tarvoManager_ && transport) transport->addStateObserver(tarvoManager_);
    userServices_->startAll();  // starts the queue owner among the others
    // The preferences queue is the first the next level opens once the keys are confirmed: its
    // file is opened on a worker now, while the session logs in, instead of on the way to the
    // user view (the owner closes it again when it stops).
    if (tarvoManager_) tarvoManager_->openQueueAhead(KXATarvoPrefManager::kQueueName);
    services_.userServices = userServices_;
    services_.tarvoManager = tarvoManager_;
    // Only now does this level hear the running state: a stored session's login can complete
    // while the services start, and the level its answer pushes (from a worker) takes
    // `services_` as it stands, so it must hold the user's services and queue manager by then.
    if (transport) transport->addStateObserver(self());
    if (setupTarvoQManager()) proceedToNextStateIfNeeded();
}

void F2RunLevelTarvoQ::willPop() {
    platform::RunLoop::main().cancelPerforms(this);
    auto transport = services_.transport.lock();
    if (transport && tarvoManager_) transport->removeStateObserver(tarvoManager_);
    if (userServices_) userServices_->stopAll();
    if (transport) transport->removeStateObserver(self());
    std::lock_guard lock(stateMutex_);
    proceededToNextState_ = false;
}

void F2RunLevelTarvoQ::runningStateDidStart() {
    if (setupTarvoQManager()) proceedToNextStateIfNeeded();
}

void F2RunLevelTarvoQ::runningStateDidStop() {
    std::lock_guard lock(stateMutex_);
    connectionLostSinceRequest_ = true;
}

bool F2RunLevelTarvoQ::setupTarvoQManager() {
    std::uint64_t request = 0;
    {
        std::lock_guard lock(stateMutex_);
        // A queue manager made from the stored unlock key is not enough: until the server has
        // confirmed the queue key in this session it does not serve the queues (a first sign-in on
        // the device would wait for ever). The owner answers at once when it has.
        if (!requestingKeys_ && keysConfirmed_ && tarvoManager_ && tarvoManager_->manager()) return true;
        requestingKeys_ = true;
        connectionLostSinceRequest_ = false;
        request = ++keyRequest_;
    }
    if (!tarvoManager_) return false;
    std::weak_ptr<F2RunLevelTarvoQ> weakSelf = self();
    tarvoManager_->setupKeys([weakSelf, request](KXATarvoManager::KeysAnswer answer) {
        if (auto level = weakSelf.lock()) level->keysAnswered(answer, request);
    });
    return false;
}

void F2RunLevelTarvoQ::keysAnswered(KXATarvoManager::KeysAnswer answer, std::uint64_t request) {
    const bool success = answer == KXATarvoManager::KeysAnswer::Confirmed;
    if (success) proceedToNextStateIfNeeded();
    int failures = 0;
    bool notDelivered = false;
    {
        std::lock_guard lock(stateMutex_);
        const bool latest = request == keyRequest_;
        if (latest) requestingKeys_ = false;
        if (success) keysConfirmed_ = true;
        if (success || proceededToNextState_) {
            keyFailures_ = 0;
            return;
        }
        // A request made before the connection came back (and a newer request was made on the new
        // one) failed with the connection it was sent on: its failure may arrive after the new
        // session started, and says nothing of the keys.
        if (!latest) return;
        // The connection went down under the request, or was down when it was sent (a gateway
        // that drops each session): the keys were not refused, and the next start of the running
        // state asks again.
        const auto transport = services_.transport.lock();
        if (connectionLostSinceRequest_ || !transport || !transport->isReadyForRequests()) return;
        // Not delivered while the transport still looks ready: the loss is on its way to being
        // told. Asked again after a pause, never counted against the session.
        notDelivered = answer == KXATarvoManager::KeysAnswer::NotDelivered;
        failures = notDelivered ? std::max(keyFailures_, 1) : ++keyFailures_;
    }
    std::weak_ptr<F2RunLevelTarvoQ> weakSelf = self();
    platform::dispatch::Queue::main()->async([weakSelf, failures, notDelivered, request] {
        auto level = weakSelf.lock();
        if (!level || !level->manager()) return;
        if (!notDelivered && level->keyRetry_.exhausted(failures)) {
            KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "The queue keys could not be set up; the session ends");
            // The login screen says only that the gateway could not be reached; the transport's
            // reason says which step of an accepted session failed.
            if (auto transport = level->services_.transport.lock())
                transport->noteConnectionFailure("the gateway did not confirm the queue keys");
            if (auto auth = level->manager()->find<F2RunLevelAuth>()) {
                F2LoginFollowUp followUp;
                followUp.error = F2LoginError{2, "Could not connect to Kestrolan", false};
                auth->handleLogoffAndWipe(false, std::move(followUp));
            }
            return;
        }
        const double delay = level->keyRetry_.delayAfter(failures);
        platform::RunLoop::main().performAfter(
            delay,
            [weakSelf, notDelivered, request] {
                auto level = weakSelf.lock();
                if (!level || !level->manager()) return;
                if (notDelivered) {
                    if (level->setupTarvoQManager()) level->proceedToNextStateIfNeeded();
                } else {
                    level->reconnectForKeys(request);
                }
            },
            level.get());
    });
}

void F2RunLevelTarvoQ::reconnectForKeys(std::uint64_t refusedRequest) {
    {
        std::lock_guard lock(stateMutex_);
        // Asked again meanwhile (the connection came back on its own), or no longer waiting.
        if (refusedRequest != keyRequest_ || requestingKeys_ || keysConfirmed_ || proceededToNextState_) return;
    }
    auto transport = services_.transport.lock();
    if (!transport) return;
    if (!transport->canRelogin()) {
        // A session without a secret cannot log in again by itself: asked again on this one.
        if (setupTarvoQManager()) proceedToNextStateIfNeeded();
        return;
    }
    // The keys were refused on this connection: the session starts afresh, with a new connection
    // and a re-login, and the running state's start asks for them again.
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "The queue keys were not confirmed; connecting again");
    transport->moveToState(TarvoTransportStateDisconnected::disconnectState());
}

void F2RunLevelTarvoQ::proceedToNextStateIfNeeded() {
    {
        std::lock_guard lock(stateMutex_);
        if (proceededToNextState_) return;
        proceededToNextState_ = true;
    }
    // Pushed outside the state lock: the manager holds its own lock while it pops this level, and
    // the pop takes the state lock, so the keys' answer on a worker must not hold both the other way.
    pushLevel(F2RunLevelPreferences::create(services_));
}
