#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"
#include "src/transport/TarvoTransport/TarvoTransportTransition.h"

class TarvoTransaction;
class TarvoTransport;

// The base of every state of the transport's state machine. Every event answers a transition or
// null; the base answers null to all and fails requests at once with code 1. The transport calls
// every event with its lock held: connection events and ticks on the connection's thread, requests
// and explicit moves on its serial queue.
class TarvoTransportState : public platform::Object {
public:
    using Transaction = std::shared_ptr<TarvoTransaction>;

    ~TarvoTransportState() override;

    // The transport while this state is current, null otherwise. Not owned: the transport detaches
    // its state before it goes away.
    TarvoTransport* transport() const { return mTransport; }
    void setTransport(TarvoTransport* transport) { mTransport = transport; }
    bool isActiveState() const { return mIsActiveState; }
    void setIsActiveState(bool active) { mIsActiveState = active; }

    // The transport's live observers that declare protocol P (empty while this state is not
    // current), in the order of the transport's list; call them after taking the snapshot.
    template <typename P>
    std::vector<std::shared_ptr<P>> observersFor() const {
        std::vector<std::shared_ptr<P>> members;
        for (auto& object : observers())
            if (auto member = std::dynamic_pointer_cast<P>(object)) members.push_back(std::move(member));
        return members;
    }
    // Hands a transition to the transport, for a state that decides to move outside an event.
    void performTransition(const TarvoTransportTransitionPtr& transition);

    // Life cycle.
    virtual void tarvoTransportStateWillBecomeActive();
    virtual TarvoTransportTransitionPtr tarvoTransportStateWillBecomeInactive();
    virtual TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive();
    virtual void tarvoTransportStateDidBecomeInactive();

    // Transport events.
    virtual TarvoTransportTransitionPtr tarvoTransportDidStart();
    virtual TarvoTransportTransitionPtr tarvoTransportDidStop();

    // Connection events.
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionDidChangeState(int connectionState);
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionDidSend(const Transaction& transaction);
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionDidFailSending(const Transaction& transaction, int code);
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionDidReceive(const Transaction& transaction);
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionNeedsHeartbeat();
    virtual TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang();

    // Environment events.
    virtual TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToNone();
    virtual TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToWifi();
    virtual TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToWWan();
    virtual TarvoTransportTransitionPtr tarvoTransportApplicationDidBecomeAcitve();
    virtual TarvoTransportTransitionPtr tarvoTransportApplicationWasInactiveForPeriod(long seconds);

    // Requests. The base fails them at once: the terminal-lock callback with (1, 3), the
    // remote-terminal login's error callback with (0, empty, 1), the application request's error
    // callback with (its application id, its payload, 1).
    virtual TarvoTransportTransitionPtr tarvoTransportRequestTerminalLock(const std::string& password,
                                                                         TarvoTerminalLockCallback callback);
    virtual TarvoTransportTransitionPtr tarvoTransportRequestForCitrixLogin(const platform::Value& params,
                                                                           TarvoResponseCallback responseCallback,
                                                                           TarvoErrorCallback errorCallback);
    virtual TarvoTransportTransitionPtr tarvoTransportRequestForAppId(std::int32_t applicationId, std::int32_t flags,
                                                                     std::int32_t localFlags, platform::Data data,
                                                                     TarvoResponseCallback responseCallback,
                                                                     TarvoErrorCallback errorCallback);

protected:
    TarvoTransportState() = default;

public:
    // The transport's live observers, in list order; empty while not current. Virtual so that a
    // test can stand a state up without a transport.
    virtual std::vector<std::shared_ptr<platform::Object>> observers() const;

private:
    TarvoTransport* mTransport = nullptr;
    bool mIsActiveState = false;
};

using TarvoTransportStatePtr = std::shared_ptr<TarvoTransportState>;
