#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;
class KXATarvoPrefManager;
namespace platform {
class Timer;
}
namespace Tarvo {
class Sender;
}
namespace Tarvo::Key {
class Store;
}
namespace Tarvo::Q {
class Manager;
}

// The per-user owner of the synced queues: the user's key store, the JSON sender over the
// transport and, once the queue keys are set up, the queue manager. It observes the transport
// (running state; pushes on application id 200) — it adds itself as an observer when created.
//
// The synchronisation timer lists the user's queues every 60 s, or every 30 s while the user
// was active in the last 60 s (`userActivity`); it runs while started and the transport is
// running, on the main run loop and the platform clock.
//
// Keys: the queue files are encrypted under the key store's key "TarvoQ". The queue service
// confirms the user's queues with "fetchQueueKeys" (docs/tarvoq.md); no key material crosses
// the wire. Thread-safe.
class KXATarvoManager : public platform::Object,
                        public TarvoTransportStateRunningObserver,
                        public TarvoTransportRequestManagerPushObserver {
public:
    static constexpr double kSyncInterval = 60;
    static constexpr double kActiveSyncInterval = 30;
    static constexpr std::int32_t kApplicationId = 200;
    static constexpr const char* kQueueKeyName = "TarvoQ";

    // With `keyStore` (that user's, e.g. the one the sign-in already unlocked) the owner uses it
    // instead of a store of its own, so that a launch opens the key database once.
    static std::shared_ptr<KXATarvoManager> create(std::int64_t userUuid, std::string username,
                                                   std::shared_ptr<TarvoTransport> transport,
                                                   std::shared_ptr<Tarvo::Key::Store> keyStore = nullptr);

    struct Passkey;
    KXATarvoManager(const Passkey&, std::int64_t userUuid, std::string username,
                    std::shared_ptr<TarvoTransport> transport, std::shared_ptr<Tarvo::Key::Store> keyStore);
    ~KXATarvoManager() override;

    // Starts the timers when the transport is ready for requests (else they start with the next
    // running state); `stop` stops them until the next `start`.
    void start();
    void stop();
    bool timersRunning() const;

    // The queue manager; null until the keys are set up.
    std::shared_ptr<Tarvo::Q::Manager> manager() const;
    // Opens the file of the user's queue `name` on a worker, under the stored queue key, while
    // the session logs in: the manager made once the server confirms the keys takes it at the
    // queue's first `findOrCreate`, which then starts it as before (`Tarvo::Q::Manager::openAhead`).
    // Only while started, with the key store unlocked, and for a file and key the device already
    // holds; nothing is written or sent that the first use would not. `stop` ends it: an open
    // under way is waited for and the queues held aside are closed (a wipe may follow).
    void openQueueAhead(const std::string& name);
    // How the server answered the queue keys: confirmed, refused (or answered unusably), or the
    // question never reached it (no transport, not logged in, the connection lost on the way).
    enum class KeysAnswer { Confirmed, Refused, NotDelivered };
    // Confirmed at once when the key store is unlocked and the server confirmed the queue key in
    // this session (the manager is made if missing); otherwise asks the server and calls back
    // later, on the sender's thread.
    void setupKeys(std::function<void(KeysAnswer)> callback);
    // The same, true only when confirmed.
    void setupKeysWithCallback(std::function<void(bool)> callback);
    // With a manager: records the time and lists the queues on a global queue.
    void syncQueues();
    std::optional<platform::Date> lastSyncTime() const;
    // A person's input: the timer runs at 30 s for the next 60 s. Every owner hears of each touch
    // that begins on a window (the application's user-event notification) and calls it.
    void userActivity();

    // Holds the preference manager weakly and follows its preference "enable.tarvoq.modeReporting"
    // onto the queue manager; none (or another manager) stops following the previous one. The
    // following itself is the preference library's: it sits above this one and installs it with
    // `installPrefManagerHook` when its first preference manager is made, so a manager to hand
    // over always comes with the hook. Without a hook the manager is only held.
    void setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager);

    // What the hook hands back: the link between an owner and a preference manager. Dropping it
    // (a later `setPrefManager`, the owner's end) stops the following.
    using PrefLink = std::shared_ptr<void>;
    using PrefManagerHook = std::function<PrefLink(const std::shared_ptr<KXATarvoManager>& owner,
                                                   const std::shared_ptr<KXATarvoPrefManager>& prefManager)>;
    // Installs the hook for every owner (replacing any earlier one). Thread-safe.
    static void installPrefManagerHook(PrefManagerHook hook);

    std::shared_ptr<Tarvo::Key::Store> keyStore() const { return keyStore_; }
    std::shared_ptr<Tarvo::Sender> sender() const { return sender_; }
    std::int64_t userUuid() const { return userUuid_; }
    const std::string& username() const { return username_; }

    // Removes every file of the synced queues and of the key store (log-off).
    static void wipeAllFiles();

    void runningStateDidStart() override;
    void runningStateDidStop() override;
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                    const platform::Data& payload,
                                                    std::int32_t applicationId) override;

private:
    void startTimersIfReady();
    void stopTimers();
    void scheduleNextLocked();
    void timerFired();
    double intervalLocked() const;
    bool ensureManager();
    void openQueueAheadNow(const std::string& name, std::uint64_t generation);
    void endOpeningAhead();
    void keysAnswered(const std::function<void(KeysAnswer)>& callback, KeysAnswer answer);

    const std::int64_t userUuid_;
    const std::string username_;
    const std::shared_ptr<TarvoTransport> transport_;
    const std::shared_ptr<Tarvo::Key::Store> keyStore_;
    const std::shared_ptr<Tarvo::Sender> sender_;
    platform::ObserverToken userEventObservation_;  // set once by create

    mutable std::mutex ownerMutex_;  // guards every field below
    std::shared_ptr<Tarvo::Q::Manager> manager_;
    std::shared_ptr<platform::Timer> timer_;
    bool started_ = false;
    bool serverKeyConfirmed_ = false;
    std::optional<platform::Date> lastActivity_;
    std::optional<platform::Date> lastSync_;
    std::weak_ptr<KXATarvoPrefManager> prefManager_;
    PrefLink prefLink_;
    std::uint64_t prefGeneration_ = 0;
    // The manager the opens ahead work on until the keys are confirmed (it becomes `manager_`);
    // a job of an older generation than `aheadGeneration_` does nothing; `aheadRunning_` jobs are
    // opening now (`aheadIdle_` tells when one ends).
    std::shared_ptr<Tarvo::Q::Manager> aheadManager_;
    std::uint64_t aheadGeneration_ = 0;
    int aheadRunning_ = 0;
    std::condition_variable aheadIdle_;
};

struct KXATarvoManager::Passkey {
private:
    Passkey() = default;
    friend class KXATarvoManager;
};
