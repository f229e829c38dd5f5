#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/transport/TarvoTransport/TarvoConnectionDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"
#include "src/transport/TarvoTransport/TarvoTransportTransition.h"

class TarvoConnection;
class TarvoTransportLog;
class TarvoTransportState;
class TarvoTransportUserStore;

// The one object through which the application talks to the gateway. It owns the connection and
// is its delegate, and runs a state machine whose current state decides what every event means;
// each event answers a transition (or none) and the transport applies transitions in one place.
// It also keeps the logged-in identity (user name, masked password, session secret), a weak list
// of observers of the transport's protocols (TarvoTransportObservers.h), the transport log, the
// connection statistics and the heartbeat and silence watch.
//
// Threads: requests, moveToState and the application becoming active enter through the serial
// queue "com.Kestrolan.TarvoTransport.enqueue"; connection events and the one-second tick come on
// the connection's thread; start, stop, properties and observer registration on callers' threads.
// Every state event and transition runs under the transport lock (recursive: a state event may
// hand a frame to a connection that reports the failure back at once on the same thread).
class TarvoTransport : public platform::Object, public TarvoConnectionDelegate {
public:
    using Transaction = std::shared_ptr<TarvoTransaction>;
    using StatePtr = std::shared_ptr<TarvoTransportState>;

    // With `start`, runs startWithState(state); otherwise applies a transition to `state` without
    // starting (a null state: none).
    static std::shared_ptr<TarvoTransport> create(const StatePtr& state, bool start);
    ~TarvoTransport() override;

    void start();
    // Observes the application becoming active, forgets the last tick, moves to `state` when
    // given and applies the state's answer to the start.
    void startWithState(const StatePtr& state);
    // Applies the state's answer to the stop, then drops the state without further events, takes
    // the connection out and stops it. Afterwards the transport is not ready for requests.
    void stop();
    // Queued on the serial queue, after every request enqueued before it. Null is ignored.
    void moveToState(const StatePtr& state);
    // Applies `transition` under the transport lock. Null is ignored.
    void applyTransition(const TarvoTransportTransitionPtr& transition);

    // Observers of any of the transport's protocols, held weakly, each once. Null is ignored.
    void addStateObserver(const std::shared_ptr<platform::Object>& observer);
    void removeStateObserver(const std::shared_ptr<platform::Object>& observer);
    // The live observers, in the list's order.
    std::vector<std::shared_ptr<platform::Object>> stateObservers() const;
    // The live observers that declare protocol P.
    template <typename P>
    std::vector<std::shared_ptr<P>> observersFor() const {
        std::vector<std::shared_ptr<P>> members;
        for (auto& object : stateObservers())
            if (auto member = std::dynamic_pointer_cast<P>(object)) members.push_back(std::move(member));
        return members;
    }

    // Requests: queued on the serial queue, then handed to the current state (which passes them to
    // its request manager or fails them with code 1). Local flags bit 0 marks a foreground request;
    // the frame flags are OR-ed into the frame's flags. The form without local flags uses 1.
    void enqueueRequestForAppId(std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags,
                                platform::Data data, TarvoResponseCallback responseCallback,
                                TarvoErrorCallback errorCallback);
    void enqueueRequestForAppId(std::int32_t applicationId, std::int32_t flags, platform::Data data,
                                TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback);
    void enqueueTerminalLock(const std::string& password, TarvoTerminalLockCallback callback);
    void enqueueCitrixLogin(const platform::Value& params, TarvoResponseCallback responseCallback,
                            TarvoErrorCallback errorCallback);

    // Under the lock. Setting another connection lets the old one go (without stopping it) and
    // makes the transport the new one's delegate.
    std::shared_ptr<TarvoConnection> connection() const;
    // Starts and connects `connection` on the serial queue after the current state event, outside
    // the transport lock, unless it is no longer the transport's connection by then. For a state
    // event that finds the connection's thread still stopping: that thread reports to the transport
    // under its lock on the way out, so waiting for it inside the event would wait for ever.
    void startConnectionAfterTheEvent(const std::shared_ptr<TarvoConnection>& connection);
    void setConnection(const std::shared_ptr<TarvoConnection>& connection);

    std::string loggedInUsername() const;
    void setLoggedInUsername(const std::string& username);
    std::string loggedInSecret() const;
    void setLoggedInSecret(const std::string& secret);
    // Kept masked in memory; nullopt when none. An empty password drops the stored one.
    std::optional<std::string> loggedInPassword() const;
    void setLoggedInPassword(const std::optional<std::string>& password);
    // Both the logged-in user name and secret are non-empty.
    bool canRelogin() const;

    std::string deviceId() const;
    // False unless ready for requests; otherwise the connection's Wi-Fi guess.
    bool isProbablyUsingWifi() const;
    // True exactly while the Running state is current (and false after stop).
    bool isReadyForRequests() const;
    void setIsReadyForRequests(bool ready);

    std::shared_ptr<TarvoTransportLog> log() const;
    void setLog(const std::shared_ptr<TarvoTransportLog>& log);
    StatePtr state() const;
    std::shared_ptr<TarvoTransportUserStore> userStore() const;
    void setUserStore(const std::shared_ptr<TarvoTransportUserStore>& userStore);

    // Queued on the serial queue: the state's answer to the application becoming active, then
    // its answer to a heartbeat request. Called for the application's did-become-active
    // notification while started.
    void applicationDidBecomeActive();

    // The time of the last one-second tick (whole seconds since the epoch); 0 until the first tick
    // after start.
    std::int64_t lastSeen() const;

    // Why the connection failed last, for a person to read (the connection error's reason, see
    // TarvoConnectionErrorReasonKey); empty when the current attempt has had no error. Cleared when
    // a connection begins to open.
    std::string connectionFailureReason() const;
    // A state that gave up on the gateway for a reason the connection cannot see (a step without
    // an answer) says so here: kept as connectionFailureReason until the next attempt opens.
    void noteConnectionFailure(const std::string& reason);

    // Seconds a reconnection must hold for its loss to start the back-off again at once; a loss
    // sooner (a gateway that drops every session right after its login) counts as one more failed
    // attempt, so the waits keep growing.
    static constexpr double kShortSessionSeconds = 30;
    // The Disconnected state notes each reconnection with the back-off it had reached; the next
    // Disconnected state asks for it: the back-off to go on from when that reconnection was lost
    // within kShortSessionSeconds, else 0 (reconnect at once).
    void noteReconnected(int backoff);
    int backoffAfterShortSession() const;

    // Writes one message to the transport log (and through it to the console).
    void logMessage(const std::string& text) const;

    // TarvoConnectionDelegate.
    void tarvoConnectionDidChangeState(TarvoConnection& connection, TarvoConnectionState state) override;
    void tarvoConnectionDidSend(TarvoConnection& connection, const Transaction& transaction) override;
    void tarvoConnectionDidFailSending(TarvoConnection& connection, const Transaction& transaction,
                                       int code) override;
    void tarvoConnectionDidReceive(TarvoConnection& connection, const Transaction& transaction) override;
    // The one-second tick: reports a gap of more than 10 s since the previous tick as inactivity,
    // passes the tick to the state, writes the statistics report when one is due, then runs the
    // connection watch (heartbeat request or cut after silence).
    void tarvoConnectionTimerRang(TarvoConnection& connection) override;
    void tarvoConnectionReachabilityDidChangeToNone(TarvoConnection& connection) override;
    void tarvoConnectionReachabilityDidChangeToWifi(TarvoConnection& connection) override;
    void tarvoConnectionReachabilityDidChangeToWWan(TarvoConnection& connection) override;
    void tarvoConnectionErrorOccurred(TarvoConnection& connection, const platform::Error& error) override;
    // The connection watch run after each tick.
    void tarvoConnectionNeedsHeartbeat(TarvoConnection& connection);

    struct Passkey;
    explicit TarvoTransport(const Passkey&);

private:
    class Impl;
    std::shared_ptr<TarvoTransport> selfPointer();
    void doApplyTransition(TarvoTransportTransitionPtr transition);
    void applyStateEvent(const std::function<TarvoTransportTransitionPtr(TarvoTransportState&)>& event);
    void enqueueBlock(std::function<void(TarvoTransport&)> block, std::function<void()> whenGone);
    // Hands a request to the Running state on the calling thread when that keeps every promise
    // of the serial queue (see enqueueRequestForAppId); false when it must be queued. Takes `data`
    // only when it returns true.
    bool sendRequestDirectly(std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags,
                             platform::Data& data, const TarvoResponseCallback& responseCallback,
                             const TarvoErrorCallback& errorCallback);

    std::unique_ptr<Impl> impl_;
};
