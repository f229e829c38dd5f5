/*
 * Ties one user's synced queues to the transport, the key store and the main run loop. The
 * published queue manager appears only after the server has confirmed the keys: setupKeys asks,
 * keysAnswered records the answer, and ensureManager builds the manager or takes over the one made
 * for opens ahead. A one-shot timer rearms itself after each firing; listings, resumes and pushes
 * run as Tarvo::Async jobs that hold the manager weakly. One mutex guards the changing state, and
 * stop ends the timer and waits for opens ahead, so that files can be wiped after it.
 */
#include "src/datacore/TarvoQ/KXATarvoManager.h"

#include <json/json.h>

#include <exception>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/app/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/datacore/TarvoUtil/Async.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<KXATarvoManager> KXATarvoManager::create(std::int64_t userUuid, std::string username,
                                                         std::shared_ptr<TarvoTransport> transport,
                                                         std::shared_ptr<Tarvo::Key::Store> keyStore) {
    // A store that belongs to another user is dropped, and the constructor then makes one for this
    // user.
    if (keyStore && keyStore->ownerUuid() != userUuid) keyStore.reset();
    auto owner = std::make_shared<KXATarvoManager>(Passkey{}, userUuid, std::move(username), std::move(transport),
                                                   std::move(keyStore));
    // Done here and not in the constructor, because an observer is passed as a shared pointer and
    // none exists until make_shared has returned.
    if (owner->transport_) owner->transport_->addStateObserver(owner);
    // The owner keeps the observation and the observation's callback refers to the owner, so a
    // strong capture would be a cycle that keeps the owner alive.
    owner->userEventObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kUserEventNotification,
        [weakOwner = std::weak_ptr<KXATarvoManager>(owner)](const platform::Notification&) {
            if (auto self = weakOwner.lock()) self->userActivity();
        });
    return owner;
}

// The sender is made from the member transport_, which is declared before sender_ and so already
// set; the parameter of nearly the same name has been moved from by then.
KXATarvoManager::KXATarvoManager(const Passkey&, std::int64_t userUuid, std::string username,
                                 std::shared_ptr<TarvoTransport> transport, std::shared_ptr<Tarvo::Key::Store> keyStore)
    : userUuid_(userUuid),
      username_(std::move(username)),
      transport_(std::move(transport)),
      keyStore_(keyStore ? std::move(keyStore) : Tarvo::Key::Store::create(userUuid)),
      sender_(Tarvo::Sender::create(transport_)) {}

KXATarvoManager::~KXATarvoManager() {
    // A timer can still be pending here, because its callback holds the owner only weakly and does
    // not delay this destructor.
    if (timer_) timer_->invalidate();
}

namespace {

std::mutex prefManagerHookMutex;  // guards prefManagerHook
KXATarvoManager::PrefManagerHook prefManagerHook;

}  // namespace

void KXATarvoManager::installPrefManagerHook(PrefManagerHook hook) {
    std::lock_guard lock(prefManagerHookMutex);
    prefManagerHook = std::move(hook);
}

void KXATarvoManager::setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    PrefLink previous;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(ownerMutex_);
        // The same manager without a link goes on, so that a hook installed since the earlier call
        // is used.
        if (prefManager_.lock() == prefManager && (prefLink_ || !prefManager)) return;  // no change
        previous = std::move(prefLink_);
        prefManager_ = prefManager;
        // Numbers the calls, as the hook runs unlocked: if call 1 is still in its hook when call 2
        // arrives, call 1 finds the generation at 2 and does not store its link.
        generation = ++prefGeneration_;
    }
    // Links are made and dropped out of the owner's lock: the preference manager takes its own.
    previous.reset();
    if (!prefManager) return;
    PrefManagerHook hook;
    {
        // The hook is copied so that it runs without this mutex and may itself install another
        // hook.
        std::lock_guard lock(prefManagerHookMutex);
        hook = prefManagerHook;
    }
    if (!hook) {
        KXLOG_WARN(KXConsoleCategory::TARVOQ, "No preference follower installed: queue preferences are not followed");
        return;
    }
    // Declared before the lock guard below, so it is destroyed after the mutex has been released.
    PrefLink link = hook(std::static_pointer_cast<KXATarvoManager>(shared_from_this()), prefManager);
    std::lock_guard lock(ownerMutex_);
    // A later call won meanwhile: this link is dropped (out of the lock, as it goes out of scope).
    if (generation == prefGeneration_) std::swap(prefLink_, link);
}

void KXATarvoManager::start() {
    {
        std::lock_guard lock(ownerMutex_);
        // Set before the transport is asked: if that is not ready yet, runningStateDidStart finds
        // the flag and starts the timer.
        started_ = true;
    }
    startTimersIfReady();
}

void KXATarvoManager::stop() {
    {
        std::lock_guard lock(ownerMutex_);
        // Cleared first, so that a timerFired running at the same moment does not rearm and
        // openQueueAhead takes no new requests.
        started_ = false;
    }
    stopTimers();
    endOpeningAhead();
}

void KXATarvoManager::openQueueAhead(const std::string& name) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(ownerMutex_);
        if (!started_) return;
        // Taken now and not when the job runs, so that a stop in between is noticed: a job
        // scheduled at generation 4 finds 5 and does nothing.
        generation = aheadGeneration_;
    }
    const std::weak_ptr<KXATarvoManager> weakSelf = std::static_pointer_cast<KXATarvoManager>(shared_from_this());
    Tarvo::Async::schedule([weakSelf, name, generation] {
        if (auto self = weakSelf.lock()) self->openQueueAheadNow(name, generation);
    });
}

void KXATarvoManager::openQueueAheadNow(const std::string& name, std::uint64_t generation) {
    std::shared_ptr<Tarvo::Q::Manager> manager;
    {
        std::lock_guard lock(ownerMutex_);
        // The check and the count below share one lock, so endOpeningAhead either raises the
        // generation in time to turn this job away or sees it counted and waits for it.
        if (generation != aheadGeneration_) return;  // stopped since: a wipe may have followed
        ++aheadRunning_;
        manager = manager_ ? manager_ : aheadManager_;
    }
    try {
        const auto owner = static_cast<std::int32_t>(userUuid_);
        std::error_code error;
        // With an error code given, exists does not throw; a path that cannot be examined counts
        // as not held.
        const bool held = std::filesystem::exists(
            Tarvo::Paths::databasePath(Tarvo::Q::Core::fileName(owner, name)), error);
        if (!manager && held && !keyStore_->isLocked()) {
            // The key as stored: none is made ahead of the confirmation.
            if (const auto key = keyStore_->storedKey(kQueueKeyName)) {
                auto made = Tarvo::Q::Manager::create(sender_, *key);
                // The manager was made without the lock, so another job or ensureManager may have
                // stored one meanwhile. The stored one is used then, and the surplus one is
                // released after the lock, being declared before it.
                std::lock_guard lock(ownerMutex_);
                if (!manager_ && !aheadManager_) aheadManager_ = std::move(made);
                manager = manager_ ? manager_ : aheadManager_;
            }
        }
        if (manager && held) manager->openAhead(owner, name);
    } catch (const std::exception& e) {
        // The exception ends here so that the count below is still taken back; a count left over
        // would make endOpeningAhead wait forever.
        KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "A queue was not opened ahead: %s", e.what());
    }
    {
        std::lock_guard lock(ownerMutex_);
        --aheadRunning_;
    }
    aheadIdle_.notify_all();
}

void KXATarvoManager::endOpeningAhead() {
    std::shared_ptr<Tarvo::Q::Manager> ahead;
    std::shared_ptr<Tarvo::Q::Manager> manager;
    {
        std::unique_lock lock(ownerMutex_);
        ++aheadGeneration_;  // a job not yet begun does nothing
        // The wait releases the mutex, which the running jobs need to store their manager and
        // lower the count.
        aheadIdle_.wait(lock, [this] { return aheadRunning_ == 0; });
        ahead = std::move(aheadManager_);
        manager = manager_;
    }
    // Jobs may have opened queues on either manager, so both are told. This happens unlocked,
    // because dropOpenedAhead waits for opens under way and closes files.
    if (ahead) ahead->dropOpenedAhead();
    if (manager) manager->dropOpenedAhead();
}

bool KXATarvoManager::timersRunning() const {
    std::lock_guard lock(ownerMutex_);
    return timer_ && timer_->isValid();
}

void KXATarvoManager::startTimersIfReady() {
    // Asked before ownerMutex_ is taken: pushes arrive with the transport's lock held and then
    // take ownerMutex_, so calling the transport under ownerMutex_ could deadlock.
    if (!transport_ || !transport_->isReadyForRequests()) return;
    std::lock_guard lock(ownerMutex_);
    // Both start and the transport's running state lead here, and a valid timer must not be joined
    // by a second one.
    if (!started_ || (timer_ && timer_->isValid())) return;
    scheduleNextLocked();
}

void KXATarvoManager::stopTimers() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard lock(ownerMutex_);
        // Emptying timer_ also tells a timerFired under way not to schedule again.
        timer.swap(timer_);
    }
    if (timer) timer->invalidate();
}

double KXATarvoManager::intervalLocked() const {
    // kSyncInterval serves as the activity window too: input 59 s ago gives 30 s, input 60 s ago
    // or none at all gives 60 s.
    const bool recentlyActive =
        lastActivity_ && platform::Date::now().timeIntervalSince(*lastActivity_) < kSyncInterval;
    return recentlyActive ? kActiveSyncInterval : kSyncInterval;
}

// The caller holds ownerMutex_. The timer does not repeat, so each round picks its interval anew
// from the latest activity.
void KXATarvoManager::scheduleNextLocked() {
    const std::weak_ptr<KXATarvoManager> weakSelf =
        std::static_pointer_cast<KXATarvoManager>(shared_from_this());
    timer_ = platform::RunLoop::main().scheduleTimer(intervalLocked(), false, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->timerFired();
    });
}

void KXATarvoManager::timerFired() {
    // Called before the lock because it takes ownerMutex_ itself. Without a manager it does
    // nothing, and the timer still goes on.
    syncQueues();
    std::lock_guard lock(ownerMutex_);
    // A stop may have come during the sync; rearming then would bring the timer back.
    if (!started_ || !timer_) return;
    scheduleNextLocked();
}

void KXATarvoManager::userActivity() {
    std::lock_guard lock(ownerMutex_);
    const platform::Date now = platform::Date::now();
    lastActivity_ = now;
    // The date is only ever brought forward: a timer due in 50 s moves to 30 s from now, one due
    // in 20 s stays. Moving it on every touch would let steady input put the listing off without
    // end.
    if (timer_ && timer_->isValid() && timer_->fireDate().timeIntervalSince(now) > kActiveSyncInterval) {
        timer_->setFireDate(now.addingTimeInterval(kActiveSyncInterval));
    }
}

std::shared_ptr<Tarvo::Q::Manager> KXATarvoManager::manager() const {
    std::lock_guard lock(ownerMutex_);
    return manager_;
}

bool KXATarvoManager::ensureManager() {
    try {
        // Unlocking comes before ownerMutex_ is taken, so other calls do not wait for it.
        if (keyStore_->isLocked() && !keyStore_->unlock()) return false;
        std::shared_ptr<Tarvo::Q::Manager> unused;  // released after the lock
        std::lock_guard lock(ownerMutex_);
        if (!manager_) {
            const auto key = keyStore_->key(kQueueKeyName);
            // The manager of the opens ahead, with what it opened, when it is under this key.
            if (aheadManager_ && aheadManager_->usesKey(key)) {
                manager_ = std::move(aheadManager_);
            } else {
                // A manager under another key cannot serve these queues, so it gives way to a new
                // one.
                unused = std::move(aheadManager_);
                manager_ = Tarvo::Q::Manager::create(sender_, key);
            }
        }
        return true;
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Synced queues could not be set up");
        KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "Reason: %s", e.what());
        return false;
    }
}

void KXATarvoManager::setupKeysWithCallback(std::function<void(bool)> callback) {
    setupKeys([callback = std::move(callback)](KeysAnswer answer) {
        // Refused and NotDelivered both become false; a caller that wants to retry after a lost
        // connection needs setupKeys to tell them apart.
        if (callback) callback(answer == KeysAnswer::Confirmed);
    });
}

void KXATarvoManager::setupKeys(std::function<void(KeysAnswer)> callback) {
    bool confirmed = false;
    {
        std::lock_guard lock(ownerMutex_);
        confirmed = serverKeyConfirmed_;
    }
    // A confirmation alone is not enough: with the key store locked, the server is asked again.
    if (confirmed && !keyStore_->isLocked()) {
        const bool ok = ensureManager();
        // On this path the callback runs on the caller's thread, before setupKeys returns.
        if (callback) callback(ok ? KeysAnswer::Confirmed : KeysAnswer::Refused);
        return;
    }
    const std::weak_ptr<KXATarvoManager> weakSelf =
        std::static_pointer_cast<KXATarvoManager>(shared_from_this());
    // Copied so that the reply can be checked even when the owner is gone.
    const std::int64_t owner = userUuid_;
    sender_
        ->createForAppFrameWithCallback(
            kApplicationId, R"({"fetchQueueKeys":{}})",
            [weakSelf, callback, owner](const Json::Value& reply) {
                const Json::Value& body = reply.isObject() ? reply["fetchQueueKeys"] : Json::Value::nullSingleton();
                // The reply has to name this very user; an error member, or an owner that is
                // missing or not a whole number, means refusal.
                const bool ok = !reply.isMember("error") && body.isObject() && body["owner"].isIntegral() &&
                                body["owner"].asInt64() == owner;
                const auto answer = ok ? KeysAnswer::Confirmed : KeysAnswer::Refused;
                if (auto self = weakSelf.lock()) {
                    self->keysAnswered(callback, answer);
                } else if (callback) {
                    // Even a confirmed answer is refused here, as no owner is left to make the
                    // manager.
                    callback(KeysAnswer::Refused);
                }
            },
            [weakSelf, callback](Tarvo::Sender::Error error) {
                // Only a connection error means the question was not delivered; the other errors
                // count as a refusal.
                const auto answer =
                    error == Tarvo::Sender::ConnectionError ? KeysAnswer::NotDelivered : KeysAnswer::Refused;
                if (auto self = weakSelf.lock()) {
                    self->keysAnswered(callback, answer);
                } else if (callback) {
                    callback(answer);
                }
            })
        ->send();
}

void KXATarvoManager::keysAnswered(const std::function<void(KeysAnswer)>& callback, KeysAnswer answer) {
    if (answer == KeysAnswer::Confirmed) {
        {
            std::lock_guard lock(ownerMutex_);
            // Stays set even if ensureManager fails below, so the next setupKeys with an unlocked
            // store tries again without asking the server.
            serverKeyConfirmed_ = true;
        }
        // Confirmed promises the caller a manager, so a failed setup turns the answer into
        // Refused.
        if (!ensureManager()) answer = KeysAnswer::Refused;
    } else if (answer == KeysAnswer::Refused) {
        KXLOG_INFO(KXConsoleCategory::TARVOQ, "Queue keys not confirmed by the server");
    } else {
        KXLOG_INFO(KXConsoleCategory::TARVOQ, "Queue keys not asked: the request did not reach the server");
    }
    // No lock is held here, so the callback may call back into this object.
    if (callback) callback(answer);
}

void KXATarvoManager::syncQueues() {
    std::shared_ptr<Tarvo::Q::Manager> manager;
    {
        std::lock_guard lock(ownerMutex_);
        manager = manager_;
        if (!manager) return;
        // The time of the request, not of its answer; without a manager the earlier time stays.
        lastSync_ = platform::Date::now();
    }
    // A weak pointer, so that a waiting job does not keep the manager and its open queues alive.
    const std::weak_ptr<Tarvo::Q::Manager> weakManager = manager;
    Tarvo::Async::schedule([weakManager] {
        if (auto strong = weakManager.lock()) strong->syncQueues();
    });
}

std::optional<platform::Date> KXATarvoManager::lastSyncTime() const {
    std::lock_guard lock(ownerMutex_);
    return lastSync_;
}

// Works on the files alone and knows of no live owner; stop has to come first, so that no open
// ahead is still at work on them.
void KXATarvoManager::wipeAllFiles() {
    Tarvo::Q::Manager::wipeAllFiles();
    Tarvo::Key::Store::wipeFiles();
}

void KXATarvoManager::runningStateDidStart() {
    // Done with or without a manager, since the timer has to be running when the keys are
    // confirmed later.
    startTimersIfReady();
    if (auto manager = this->manager()) {
        // Back on line: what waited in the journals goes, and the list is fresh at once.
        const std::weak_ptr<Tarvo::Q::Manager> weakManager = manager;
        Tarvo::Async::schedule([weakManager] {
            if (auto strong = weakManager.lock()) strong->resume();
        });
        syncQueues();
    }
}

// started_ stays set, so the next running state starts the timer again; opens ahead are not ended.
void KXATarvoManager::runningStateDidStop() { stopTimers(); }

void KXATarvoManager::tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&,
                                                                 const platform::Data& payload,
                                                                 std::int32_t applicationId) {
    if (applicationId != kApplicationId) return;
    auto manager = this->manager();
    if (!manager) return;
    // Called on the connection's thread with the transport's lock held: the work goes elsewhere.
    const std::weak_ptr<Tarvo::Q::Manager> weakManager = manager;
    // The payload is only a reference and the job may run after this call has returned, so its
    // bytes are copied.
    Tarvo::Async::schedule([weakManager, text = std::string(payload.begin(), payload.end())] {
        if (auto strong = weakManager.lock()) strong->handlePush(text);
    });
}
