/*
 * Runs a state machine that owns one gateway connection and hands it requests. Connection
 * callbacks, timer ticks and app notifications become events on the current state; the transition
 * an event returns goes to doApplyTransition, which swaps states until none follows. Events run
 * under the recursive transport lock. Requests either reach the state at once on the caller's
 * thread or wait on a serial queue, whose blocks hold the transport only weakly. A transport takes
 * no requests until a state is installed, and stop() drops both state and connection.
 */
#include "src/transport/TarvoTransport/TarvoTransport.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/network/Reachability.h"
#include "src/foundation/F2WeakList/F2WeakList.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/transport/TarvoTransport/ConnectionMonitor.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"
#include "src/transport/TarvoTransport/TarvoTransportStateSession.h"
#include "src/transport/TarvoTransport/TarvoTransportStatsTracker.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace {

constexpr const char* kTransportQueueLabel = "com.Kestrolan.TarvoTransport.enqueue";

// More than this many seconds between two ticks is reported as a period of inactivity.
constexpr std::int64_t kTransportInactivityGap = 10;

// Rounds down, so gaps are measured between whole seconds and can be off by almost one: ticks at
// 100.9 and 111.0 count as 11 seconds apart although 10.1 passed.
std::int64_t transportWholeSecondsNow() {
    return static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
}

// The password is never held in the clear: each byte is combined with a mask byte that depends
// on its position only.
std::uint8_t transportPasswordMask(std::size_t position) {
    // XOR with the same mask undoes itself, so one function serves both coding and decoding.
    // Position 0 gives 0xA7 ^ 0x11 = 0xB6 and position 1 gives 0xA7 ^ 0x4E = 0xE9. The sum is cut
    // to 8 bits, so the mask repeats after 256 positions.
    return static_cast<std::uint8_t>(0xA7u ^ ((position * 0x3Du + 0x11u) & 0xFFu));
}

std::string transportStateDescription(const std::shared_ptr<TarvoTransportState>& state) {
    return state ? state->description() : std::string("(null)");
}

// Returns null for a value outside the enum; tarvoConnectionDidChangeState then logs no line but
// still passes the number to the state.
const char* transportConnectionStateName(TarvoConnectionState state) {
    switch (state) {
        case TarvoConnectionState::DISCONNECTED: return "DISCONNECTED";
        case TarvoConnectionState::CONNECTING: return "CONNECTING";
        case TarvoConnectionState::READYTOANNOUNCE: return "READYTOANNOUNCE";
        case TarvoConnectionState::CONNECTED: return "CONNECTED";
        case TarvoConnectionState::AUTHENTICATED: return "AUTHENTICATED";
    }
    return nullptr;
}

std::string transportValueText(const platform::Value& value) { return value.description(); }

}  // namespace

// An empty tag the constructor asks for. std::make_shared has to reach the constructor from
// outside the class, and create() supplies the tag.
struct TarvoTransport::Passkey {};

// The transport lock: the core's recursive mutex, which also knows whether the calling thread holds
// it (a request made from inside a state event must wait its turn on the serial queue).
class TransportLock {
public:
    // Only the outermost lock of a thread records the owner; nested locks just raise depth_. The
    // method names are those std::lock_guard and std::unique_lock expect.
    void lock() {
        mutex_.lock();
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    // Succeeds when the calling thread already holds the mutex, because that is recursive. A
    // caller that must not re-enter has to ask heldByThisThread() first.
    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }
    // The owner is cleared before the mutex is released. In the other order a second thread could
    // lock and store its id, and this thread would then wipe it out.
    void unlock() {
        if (--depth_ == 0) owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }
    // Relaxed order is enough: a thread finds its own id here only if it stored it itself, and it
    // sees its own writes in order. The answer says nothing reliable about which other thread
    // holds the lock.
    bool heldByThisThread() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    CMutex mutex_;
    int depth_ = 0;  // guarded by mutex_
    std::atomic<std::thread::id> owner_{};
};

// Lock order: transportMutex first, then propertiesMutex, as in canRelogin(). propertiesMutex is
// not recursive, and logMessage() takes it through log(), so nothing may log or call a property
// accessor while holding it.
class TarvoTransport::Impl {
public:
    // The transport lock: held for every state event and transition, and by the connection and
    // password accessors. Recursive.
    mutable TransportLock transportMutex;
    // Blocks queued on the serial queue and not yet finished (shared with the blocks, which may
    // outlive the transport).
    const std::shared_ptr<std::atomic<int>> queuedBlocks = std::make_shared<std::atomic<int>>(0);
    // Guarded by transportMutex.
    std::shared_ptr<TarvoConnection> connection;
    // The password after transportPasswordMask, one coded byte for each byte of text. It means
    // something only while hasPassword is true.
    platform::Data passwordCoded;
    bool hasPassword = false;
    // Whole seconds of the latest timer tick; 0 means no tick since the start, which keeps the
    // first tick from being taken for the end of a long pause.
    std::atomic<std::int64_t> lastSeen{0};  // written under transportMutex
    ConnectionMonitor connectionMonitor;
    std::shared_ptr<TarvoTransportStatsTracker> statsTracker;
    platform::ObserverToken didBecomeActiveToken;

    // The atomic properties: each read gets a whole value.
    mutable std::mutex propertiesMutex;  // guards the fields below
    std::shared_ptr<TarvoTransportLog> log;
    std::shared_ptr<TarvoTransportState> state;
    std::shared_ptr<TarvoTransportUserStore> userStore;
    std::string loggedInUsername;
    std::string loggedInSecret;
    std::string connectionFailureReason;
    int reconnectedBackoff = 0;               // 0: no reconnection noted
    platform::Date reconnectedAt;

    std::atomic<bool> isReadyForRequests{false};
    F2WeakList stateObservers;
    std::shared_ptr<platform::dispatch::Queue> dispatch;

    std::shared_ptr<TarvoTransportState> currentState() const {
        std::lock_guard guard(propertiesMutex);
        return state;
    }
    // Swaps the pointer and nothing else; the activation hooks belong to doApplyTransition.
    // Callers keep their own reference to the outgoing state, so that its destructor does not run
    // while propertiesMutex is held.
    void setCurrentState(std::shared_ptr<TarvoTransportState> next) {
        std::lock_guard guard(propertiesMutex);
        state = std::move(next);
    }
};

TarvoTransport::TarvoTransport(const Passkey&) : impl_(std::make_unique<Impl>()) {
    impl_->log = TarvoTransportLog::create();
    impl_->userStore = TarvoTransportUserStore::store();
    impl_->dispatch = platform::dispatch::Queue::serial(kTransportQueueLabel);
    impl_->statsTracker = TarvoTransportStatsTracker::create();
}

// Starting has to wait until make_shared is done, because startWithState needs selfPointer(). With
// start false a given state is still made active, but it gets no tarvoTransportDidStart and no app
// notification is observed.
std::shared_ptr<TarvoTransport> TarvoTransport::create(const StatePtr& state, bool start) {
    auto transport = std::make_shared<TarvoTransport>(Passkey{});
    if (start) {
        transport->startWithState(state);
    } else if (state) {
        transport->applyTransition(TarvoTransportTransition::transitionToState(state));
    }
    return transport;
}

// By now shared_from_this() throws std::bad_weak_ptr, so nothing that stop() reaches, a state's
// tarvoTransportDidStop included, may call selfPointer() or enqueueBlock(). After an earlier
// explicit stop() this second one finds no state and no connection and does little more than log.
TarvoTransport::~TarvoTransport() { stop(); }

std::shared_ptr<TarvoTransport> TarvoTransport::selfPointer() {
    return std::static_pointer_cast<TarvoTransport>(shared_from_this());
}

// log() hands back its own reference, so the text is written without propertiesMutex held. With a
// null log the message is dropped.
void TarvoTransport::logMessage(const std::string& text) const {
    if (auto transportLog = log()) transportLog->message(text);
}

// MARK: - Start and stop

void TarvoTransport::start() { startWithState(nullptr); }

// One lock spans the whole start, so no connection event can slip in between installing the state
// and its tarvoTransportDidStart. Without a state argument the event goes to the state already
// installed, or nowhere if there is none.
void TarvoTransport::startWithState(const StatePtr& state) {
    logMessage("Transport starting");
    {
        std::lock_guard lock(impl_->transportMutex);
        std::weak_ptr<TarvoTransport> weakSelf = selfPointer();
        // The handler captures a weak pointer, so the registration does not keep the transport
        // alive.
        impl_->didBecomeActiveToken = platform::NotificationCenter::defaultCenter().addObserver(
            platform::Application::kDidBecomeActiveNotification, [weakSelf](const platform::Notification&) {
                if (auto self = weakSelf.lock()) self->applicationDidBecomeActive();
            });
        // Forgets ticks from an earlier run; otherwise the time spent stopped would be reported as
        // inactivity at the first tick.
        impl_->lastSeen = 0;
        if (state) doApplyTransition(TarvoTransportTransition::transitionToState(state));
        applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportDidStart(); });
    }
    logMessage("Transport started");
}

// Works in two steps: under the lock the state and connection are detached, and after it is
// released the request manager and connection are stopped. The connection's thread may be waiting
// for this lock inside a callback, so waiting for that thread with the lock held could hang.
void TarvoTransport::stop() {
    logMessage("Transport stopping");
    std::shared_ptr<TarvoConnection> connection;
    std::shared_ptr<TarvoTransportState> dropped;
    {
        std::lock_guard lock(impl_->transportMutex);
        // Sent while the state is still current and attached. The event may itself cause a
        // transition, which is why the state to drop is read only afterwards.
        applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportDidStop(); });
        // Dropped directly: no will- or did-become-inactive events.
        dropped = impl_->currentState();
        impl_->setCurrentState(nullptr);
        if (dropped) {
            dropped->setTransport(nullptr);
            dropped->setIsActiveState(false);
        }
        // No state takes requests any more.
        impl_->isReadyForRequests.store(false);
        connection = std::move(impl_->connection);
        impl_->didBecomeActiveToken.reset();
    }
    // The session ends here even if someone else still holds the state: its request manager
    // stops and outstanding requests fail with code 1.
    if (auto session = std::dynamic_pointer_cast<TarvoTransportStateSession>(dropped)) {
        // Runs without the transport lock, so error callbacks fired by the manager do not run
        // inside it.
        if (const auto& requests = session->requests()) requests->stop();
    }
    dropped.reset();
    if (connection) {
        connection->stop();
        connection.reset();
    }
    logMessage("Transport stopped");
}

// MARK: - Transitions

void TarvoTransport::moveToState(const StatePtr& state) {
    if (!state) return;
    // The switch happens later on the serial queue, so the caller must not expect state() to have
    // changed on return. The block owns the new state until then; if the transport goes first, the
    // request is dropped silently.
    enqueueBlock([state](TarvoTransport& self) { self.applyTransition(TarvoTransportTransition::transitionToState(state)); },
                 nullptr);
}

void TarvoTransport::applyTransition(const TarvoTransportTransitionPtr& transition) {
    if (!transition) return;
    std::lock_guard lock(impl_->transportMutex);
    doApplyTransition(transition);
}

// The caller must hold transportMutex. A null transition, or one without a next state, means stay
// as is. Otherwise the loop follows the chain: if B's did-become-active hook returns a transition
// to C, C is installed in the next round, before control returns to the code that raised the
// event.
void TarvoTransport::doApplyTransition(TarvoTransportTransitionPtr transition) {
    while (transition && transition->nextState()) {
        std::shared_ptr<TarvoTransportState> next = transition->nextState();
        std::shared_ptr<TarvoTransportState> old = impl_->currentState();
        if (old) {
            // The outgoing state can redirect the switch. If A is asked to give way to B and
            // answers with C, B is dropped without having had any hook called, and A is asked
            // again about C. A must therefore return null at some point, or the loop does not end.
            if (auto replacement = old->tarvoTransportStateWillBecomeInactive()) {
                transition = std::move(replacement);
                continue;
            }
        }
        // Here the old state is still the current one and this method has not yet attached the new
        // one, so the hook cannot count on a transport. Work that needs it belongs in the
        // did-become-active hook.
        next->tarvoTransportStateWillBecomeActive();
        if (old) {
            // Detaching comes before attaching, so a transition to the state that is already
            // current still ends with it attached and active.
            old->setTransport(nullptr);
            old->setIsActiveState(false);
        }
        impl_->setCurrentState(next);
        next->setTransport(this);
        next->setIsActiveState(true);
        logMessage("Switching state from " + transportStateDescription(old) + " to " + transportStateDescription(next));
        // The old state is already detached and marked inactive when it hears this, and the new
        // one is current. Its clean-up must not rely on its transport pointer.
        if (old) old->tarvoTransportStateDidBecomeInactive();
        transition = next->tarvoTransportStateDidBecomeActive();
        // The last owner of a Startup or Running state stops its request manager here.
        old.reset();
    }
}

// The common way in for events: looks up the current state, runs the event and follows whatever
// transition comes back. The lock is recursive, so callers may hold it already to keep several
// events together. With no state installed the event is discarded.
void TarvoTransport::applyStateEvent(const std::function<TarvoTransportTransitionPtr(TarvoTransportState&)>& event) {
    std::lock_guard lock(impl_->transportMutex);
    // Held for the event: a transition inside it may let the state go.
    std::shared_ptr<TarvoTransportState> current = impl_->currentState();
    if (!current) return;
    doApplyTransition(event(*current));
}

// MARK: - Observers

void TarvoTransport::addStateObserver(const std::shared_ptr<platform::Object>& observer) {
    if (observer) impl_->stateObservers.addObject(observer);
}

void TarvoTransport::removeStateObserver(const std::shared_ptr<platform::Object>& observer) {
    if (observer) impl_->stateObservers.removeObject(observer);
}

std::vector<std::shared_ptr<platform::Object>> TarvoTransport::stateObservers() const {
    return impl_->stateObservers.array();
}

// MARK: - Requests

void TarvoTransport::enqueueBlock(std::function<void(TarvoTransport&)> block, std::function<void()> whenGone) {
    std::weak_ptr<TarvoTransport> weakSelf = selfPointer();
    // Counted before the block is handed over, so a later request from the same thread sees it and
    // cannot take the direct path ahead of it.
    impl_->queuedBlocks->fetch_add(1);
    impl_->dispatch->async([weakSelf, queued = impl_->queuedBlocks,
                            block = std::move(block), whenGone = std::move(whenGone)] {
        // Either the block or whenGone runs, not both. If this temporary reference turns out to be
        // the last one, the transport's destructor, and with it stop(), runs here on the queue.
        if (auto self = weakSelf.lock()) {
            block(*self);
        } else if (whenGone) {
            whenGone();
        }
        // Lowered only after the block has finished; lowering it earlier would let a direct
        // request overtake the one still being processed.
        queued->fetch_sub(1);
    });
}

// Returns false without touching data, since the caller then queues the same payload; data is
// moved from only once the request is certain to go to the state. heldByThisThread() is tested
// separately because a recursive try_lock would succeed inside a state event.
bool TarvoTransport::sendRequestDirectly(std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags,
                                         platform::Data& data, const TarvoResponseCallback& responseCallback,
                                         const TarvoErrorCallback& errorCallback) {
    // Inside a state event (an observer asking for more) the request waits for the event to end.
    if (!impl_->isReadyForRequests.load() || impl_->queuedBlocks->load() != 0 ||
        impl_->transportMutex.heldByThisThread())
        return false;
    // Tries rather than waits, so the caller's thread is not held up by a running event; if the
    // lock is taken, the request goes to the serial queue.
    std::unique_lock lock(impl_->transportMutex, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    auto current = impl_->currentState();
    // Checked again under the lock: between the first test and this point stop() may have run, or
    // another thread may have queued a block.
    if (!current || !impl_->isReadyForRequests.load() || impl_->queuedBlocks->load() != 0) return false;
    doApplyTransition(current->tarvoTransportRequestForAppId(applicationId, flags, localFlags, std::move(data),
                                                             responseCallback, errorCallback));
    return true;
}

void TarvoTransport::enqueueRequestForAppId(std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags,
                                            platform::Data data, TarvoResponseCallback responseCallback,
                                            TarvoErrorCallback errorCallback) {
    // While the session runs and nothing waits on the serial queue, the request goes to the
    // Running state from the caller's thread: it only queues a frame on the connection (whose
    // callbacks, failures included, go to the global queue), and the hop to the serial queue
    // would cost a thread hand-off on every round trip. Requests of one thread keep their order:
    // one that found work queued goes behind it, and so does every request after it until the
    // queue is empty again.
    if (sendRequestDirectly(applicationId, flags, localFlags, data, responseCallback, errorCallback)) return;
    // The request block and the failure handler share one payload, so a request that cannot be
    // delivered hands its original data back to errorCallback.
    auto payload = std::make_shared<platform::Data>(std::move(data));
    auto failNotDelivered = [applicationId, payload, errorCallback] {
        if (errorCallback) errorCallback(applicationId, *payload, TarvoTransportFailureNotDelivered);
    };
    enqueueBlock(
        [applicationId, flags, localFlags, payload, responseCallback, errorCallback,
         failNotDelivered](TarvoTransport& self) {
            // Taken before the state is read, so that state is still the current one when its
            // transition is applied.
            std::lock_guard lock(self.impl_->transportMutex);
            auto current = self.impl_->currentState();
            if (!current) {
                // Not started, or stopped: no state takes the request.
                failNotDelivered();
                return;
            }
            self.doApplyTransition(current->tarvoTransportRequestForAppId(applicationId, flags, localFlags, *payload,
                                                                         responseCallback, errorCallback));
        },
        failNotDelivered);
}

void TarvoTransport::enqueueRequestForAppId(std::int32_t applicationId, std::int32_t flags, platform::Data data,
                                            TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback) {
    // Requests without explicit local flags count as foreground.
    enqueueRequestForAppId(applicationId, flags, TarvoTransaction::LocalFlagForeground, std::move(data),
                           std::move(responseCallback), std::move(errorCallback));
}

// Does not try the direct path, so it keeps its place behind blocks already queued. The callback
// hears TarvoTransportFailureNotDelivered both when the transport is gone and when it has no
// state.
void TarvoTransport::enqueueTerminalLock(const std::string& password, TarvoTerminalLockCallback callback) {
    auto failNotDelivered = [callback] {
        if (callback) callback(TarvoTransportFailureNotDelivered, 3);
    };
    enqueueBlock(
        [password, callback, failNotDelivered](TarvoTransport& self) {
            std::lock_guard lock(self.impl_->transportMutex);
            auto current = self.impl_->currentState();
            if (!current) {
                failNotDelivered();
                return;
            }
            self.doApplyTransition(current->tarvoTransportRequestTerminalLock(password, callback));
        },
        failNotDelivered);
}

// Goes through the queue like the terminal lock. A failure is reported with application id 0, the
// id these logins are sent on, and with empty data, because params has not been turned into a
// payload yet.
void TarvoTransport::enqueueCitrixLogin(const platform::Value& params, TarvoResponseCallback responseCallback,
                                        TarvoErrorCallback errorCallback) {
    auto failNotDelivered = [errorCallback] {
        if (errorCallback) errorCallback(0, platform::Data(), TarvoTransportFailureNotDelivered);
    };
    enqueueBlock(
        [params, responseCallback, errorCallback, failNotDelivered](TarvoTransport& self) {
            std::lock_guard lock(self.impl_->transportMutex);
            auto current = self.impl_->currentState();
            if (!current) {
                failNotDelivered();
                return;
            }
            self.doApplyTransition(current->tarvoTransportRequestForCitrixLogin(params, responseCallback, errorCallback));
        },
        failNotDelivered);
}

// One lock covers both events, so nothing comes between them. Each looks up the state afresh: if
// the first causes a transition, the heartbeat event goes to the new state.
void TarvoTransport::applicationDidBecomeActive() {
    enqueueBlock(
        [](TarvoTransport& self) {
            std::lock_guard lock(self.impl_->transportMutex);
            self.logMessage("Application did become active");
            self.applyStateEvent([](TarvoTransportState& state) { return state.tarvoTransportApplicationDidBecomeAcitve(); });
            self.applyStateEvent([](TarvoTransportState& state) { return state.tarvoTransportConnectionNeedsHeartbeat(); });
        },
        nullptr);
}

// MARK: - Properties

std::shared_ptr<TarvoConnection> TarvoTransport::connection() const {
    std::lock_guard lock(impl_->transportMutex);
    return impl_->connection;
}

// Lets a state set up a connection inside an event and have it started once the queue gets there.
// The block holds it weakly and compares it with the current one, so a connection replaced or
// dropped in the meantime is not started.
void TarvoTransport::startConnectionAfterTheEvent(const std::shared_ptr<TarvoConnection>& connection) {
    if (!connection) return;
    std::weak_ptr<TarvoConnection> weak = connection;
    enqueueBlock(
        [weak](TarvoTransport& self) {
            const auto connection = weak.lock();
            if (!connection || self.connection() != connection) return;
            connection->start();
            connection->connect();
        },
        nullptr);
}

// Setting the connection that is already held changes nothing, and passing null just lets go of
// the old one.
void TarvoTransport::setConnection(const std::shared_ptr<TarvoConnection>& connection) {
    std::shared_ptr<TarvoConnection> previous;
    {
        std::lock_guard lock(impl_->transportMutex);
        if (impl_->connection == connection) return;
        previous = std::move(impl_->connection);
        impl_->connection = connection;
        if (connection) {
            const std::shared_ptr<TarvoConnectionDelegate> self = selfPointer();
            connection->setDelegate(self);
        }
    }
    // Let go outside the lock: the last owner of a connection waits for its thread.
    previous.reset();
}

std::string TarvoTransport::loggedInUsername() const {
    std::lock_guard guard(impl_->propertiesMutex);
    return impl_->loggedInUsername;
}

void TarvoTransport::setLoggedInUsername(const std::string& username) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->loggedInUsername = username;
}

std::string TarvoTransport::loggedInSecret() const {
    std::lock_guard guard(impl_->propertiesMutex);
    return impl_->loggedInSecret;
}

void TarvoTransport::setLoggedInSecret(const std::string& secret) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->loggedInSecret = secret;
}

// Gives nullopt when no password is held, and never an empty string, because the setter treats an
// empty password as none.
std::optional<std::string> TarvoTransport::loggedInPassword() const {
    std::lock_guard lock(impl_->transportMutex);
    if (!impl_->hasPassword) return std::nullopt;
    std::string password(impl_->passwordCoded.size(), '\0');
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] = static_cast<char>(impl_->passwordCoded[i] ^ transportPasswordMask(i));
    return password;
}

void TarvoTransport::setLoggedInPassword(const std::optional<std::string>& password) {
    std::lock_guard lock(impl_->transportMutex);
    // The old bytes are overwritten first, because clear() by itself need not erase them from the
    // buffer.
    std::fill(impl_->passwordCoded.begin(), impl_->passwordCoded.end(), 0);
    impl_->passwordCoded.clear();
    impl_->hasPassword = false;
    if (!password || password->empty()) return;
    // One coded byte per character. For "ab", 0x61 ^ 0xB6 is stored as 0xD7 and 0x62 ^ 0xE9 as
    // 0x8B; loggedInPassword() applies the same masks to get the text back.
    impl_->passwordCoded.resize(password->size());
    for (std::size_t i = 0; i < password->size(); ++i)
        impl_->passwordCoded[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>((*password)[i]) ^
                                                            transportPasswordMask(i));
    impl_->hasPassword = true;
}

// Needs both values, since a re-login frame is built from the username and the shared secret.
bool TarvoTransport::canRelogin() const {
    std::lock_guard lock(impl_->transportMutex);
    std::lock_guard guard(impl_->propertiesMutex);
    return !impl_->loggedInUsername.empty() && !impl_->loggedInSecret.empty();
}

std::string TarvoTransport::deviceId() const {
    auto store = userStore();
    return store ? store->deviceId() : std::string();
}

// Answers false without taking the transport lock while no requests are accepted, and also when
// there is no connection.
bool TarvoTransport::isProbablyUsingWifi() const {
    if (!isReadyForRequests()) return false;
    std::lock_guard lock(impl_->transportMutex);
    return impl_->connection && impl_->connection->isProbablyWifi();
}

bool TarvoTransport::isReadyForRequests() const { return impl_->isReadyForRequests.load(); }

// True also opens the direct path in sendRequestDirectly, so a state should set it only once it
// can take requests.
void TarvoTransport::setIsReadyForRequests(bool ready) { impl_->isReadyForRequests.store(ready); }

std::shared_ptr<TarvoTransportLog> TarvoTransport::log() const {
    std::lock_guard guard(impl_->propertiesMutex);
    return impl_->log;
}

void TarvoTransport::setLog(const std::shared_ptr<TarvoTransportLog>& log) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->log = log;
}

TarvoTransport::StatePtr TarvoTransport::state() const { return impl_->currentState(); }

std::shared_ptr<TarvoTransportUserStore> TarvoTransport::userStore() const {
    std::lock_guard guard(impl_->propertiesMutex);
    return impl_->userStore;
}

void TarvoTransport::setUserStore(const std::shared_ptr<TarvoTransportUserStore>& userStore) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->userStore = userStore;
}

std::int64_t TarvoTransport::lastSeen() const { return impl_->lastSeen.load(); }

// MARK: - Connection events

void TarvoTransport::tarvoConnectionDidChangeState(TarvoConnection& connection, TarvoConnectionState state) {
    const int number = static_cast<int>(state);
    // A new attempt starts without the reason of the previous failure. Cleared before the event,
    // so the state does not see the old text.
    if (state == TarvoConnectionState::CONNECTING) {
        std::lock_guard guard(impl_->propertiesMutex);
        impl_->connectionFailureReason.clear();
    }
    {
        std::lock_guard lock(impl_->transportMutex);
        if (const char* name = transportConnectionStateName(state))
            logMessage(std::string("Connection state did change; ") + name);
        applyStateEvent([number](TarvoTransportState& current) {
            return current.tarvoTransportConnectionDidChangeState(number);
        });
    }
    // Observers are called after the lock taken above is released, so they do not run under it on
    // this method's account. They get reachability 0 when the connection has no reachability
    // source.
    auto observers = observersFor<TarvoTransportConnectionStateObserver>();
    if (observers.empty()) return;
    int reachability = 0;
    if (const auto& source = connection.reachability()) reachability = static_cast<int>(source->status());
    for (auto& observer : observers) observer->tarvoTransportConnectionDidChangeState(number, reachability);
}

void TarvoTransport::tarvoConnectionDidSend(TarvoConnection&, const Transaction& transaction) {
    // Capturing by reference is enough, because applyStateEvent runs the event before it returns.
    applyStateEvent([&transaction](TarvoTransportState& current) {
        return current.tarvoTransportConnectionDidSend(transaction);
    });
}

void TarvoTransport::tarvoConnectionDidFailSending(TarvoConnection&, const Transaction& transaction, int code) {
    applyStateEvent([&transaction, code](TarvoTransportState& current) {
        return current.tarvoTransportConnectionDidFailSending(transaction, code);
    });
}

void TarvoTransport::tarvoConnectionDidReceive(TarvoConnection&, const Transaction& transaction) {
    std::lock_guard lock(impl_->transportMutex);
    // The transport lock also guards the tracker, which the timer reads for its report. A null
    // transaction is not counted but is still passed to the state.
    if (transaction) impl_->statsTracker->recordInfoForTransaction(*transaction);
    applyStateEvent([&transaction](TarvoTransportState& current) {
        return current.tarvoTransportConnectionDidReceive(transaction);
    });
}

// Order matters: the state hears of a pause before the ordinary tick, and lastSeen moves forward
// only after both.
void TarvoTransport::tarvoConnectionTimerRang(TarvoConnection& connection) {
    {
        std::lock_guard lock(impl_->transportMutex);
        const std::int64_t now = transportWholeSecondsNow();
        const std::int64_t lastSeen = impl_->lastSeen.load();
        // With lastSeen 100, a tick at 110 is 10 seconds later and passes unreported, while one at
        // 111 reports a period of 11. A clock set back gives a negative difference and no report.
        if (lastSeen != 0 && now - lastSeen > kTransportInactivityGap) {
            const long period = static_cast<long>(now - lastSeen);
            applyStateEvent([period](TarvoTransportState& current) {
                return current.tarvoTransportApplicationWasInactiveForPeriod(period);
            });
        }
        applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportConnectionTimerRang(); });
        if (auto report = impl_->statsTracker->statsInfoForTimeReference(now)) logMessage(*report);
        impl_->lastSeen = now;
    }
    tarvoConnectionNeedsHeartbeat(connection);
}

// An unconnected link is not monitored at all. Otherwise the monitor judges by the time of the
// last read, cut to whole seconds, whether to ask the state for a heartbeat, close the link or do
// nothing.
void TarvoTransport::tarvoConnectionNeedsHeartbeat(TarvoConnection& connection) {
    if (!connection.isConnected()) return;
    const auto lastReadTime = static_cast<std::int64_t>(connection.lastReadTime());
    std::lock_guard lock(impl_->transportMutex);
    switch (impl_->connectionMonitor.monitor(lastReadTime)) {
        case ConnectionMonitor::NeedsHeartbeat:
            applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportConnectionNeedsHeartbeat(); });
            break;
        case ConnectionMonitor::NeedsDisconnect:
            logMessage("Connection monitor needs disconnect");
            // Called with the transport lock held, so disconnect() must not wait for another
            // thread that needs this lock.
            connection.disconnect();
            break;
        default:
            break;
    }
}

// Asks for a heartbeat whatever the last read time, without consulting the connection monitor. The
// event goes to the state the first one left current. The Wifi and WWan callbacks work the same
// way.
void TarvoTransport::tarvoConnectionReachabilityDidChangeToNone(TarvoConnection&) {
    std::lock_guard lock(impl_->transportMutex);
    logMessage("Reachability did change to none");
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportReachabilityDidChangeToNone(); });
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportConnectionNeedsHeartbeat(); });
}

void TarvoTransport::tarvoConnectionReachabilityDidChangeToWifi(TarvoConnection&) {
    std::lock_guard lock(impl_->transportMutex);
    logMessage("Reachability did change to Wifi");
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportReachabilityDidChangeToWifi(); });
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportConnectionNeedsHeartbeat(); });
}

void TarvoTransport::tarvoConnectionReachabilityDidChangeToWWan(TarvoConnection&) {
    std::lock_guard lock(impl_->transportMutex);
    logMessage("Reachability did change to WWan");
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportReachabilityDidChangeToWWan(); });
    applyStateEvent([](TarvoTransportState& current) { return current.tarvoTransportConnectionNeedsHeartbeat(); });
}

std::string TarvoTransport::connectionFailureReason() const {
    std::lock_guard guard(impl_->propertiesMutex);
    return impl_->connectionFailureReason;
}

// Backoff and time are stored under one guard, so backoffAfterShortSession() cannot pair a new
// value with an old time.
void TarvoTransport::noteReconnected(int backoff) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->reconnectedBackoff = backoff;
    impl_->reconnectedAt = platform::Date::now();
}

int TarvoTransport::backoffAfterShortSession() const {
    std::lock_guard guard(impl_->propertiesMutex);
    if (impl_->reconnectedBackoff <= 0) return 0;
    const double held = platform::Date::now().timeIntervalSince(impl_->reconnectedAt);
    // If 8 was noted, a session younger than kShortSessionSeconds yields 8, and one of exactly
    // that age yields 0. A negative age, when the clock was set back, also yields 0.
    return held >= 0 && held < kShortSessionSeconds ? impl_->reconnectedBackoff : 0;
}

void TarvoTransport::noteConnectionFailure(const std::string& reason) {
    std::lock_guard guard(impl_->propertiesMutex);
    impl_->connectionFailureReason = reason;
}

void TarvoTransport::tarvoConnectionErrorOccurred(TarvoConnection&, const platform::Error& error) {
    std::lock_guard lock(impl_->transportMutex);
    // The reason for a person is kept, not logged: the log has the error's own line below, and
    // whoever tells the person (the login level, `kxa`) reads connectionFailureReason.
    if (const auto* reason = error.userInfo[TarvoConnectionErrorReasonKey].string()) {
        // The guard ends with this block, before the logging below; logMessage() takes the same
        // non-recursive mutex and would deadlock inside it.
        std::lock_guard guard(impl_->propertiesMutex);
        impl_->connectionFailureReason = *reason;
    }
    // Stream errors carry their details as nested values, which are written out one by one, with
    // "(null)" for a missing stream or domain. Other errors are logged by domain and code alone.
    if (error.domain == TarvoTransportErrorDomain && error.code == TarvoConnection::kErrorStream) {
        const platform::Value& stream = error.userInfo[TarvoConnectionErrorStreamKey];
        const platform::Value& underlying = error.userInfo[TarvoConnectionErrorUnderlyingKey];
        const std::string streamText = stream.isNull() ? std::string("(null)") : transportValueText(stream);
        const platform::Value& underlyingDomainValue = underlying["domain"];
        const std::string underlyingDomain =
            underlyingDomainValue.isNull() ? std::string("(null)") : transportValueText(underlyingDomainValue);
        const long long underlyingCode = static_cast<long long>(underlying["code"].intValue());
        logMessage("Stream error: " + streamText + " " + underlyingDomain + " " + std::to_string(underlyingCode));
    } else {
        logMessage("Connection error: " + error.domain + " " + std::to_string(error.code));
    }
}
