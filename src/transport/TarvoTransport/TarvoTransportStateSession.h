#pragma once

#include <memory>
#include <string>

#include "src/transport/TarvoTransport/TarvoTransportState.h"

class TarvoTransportRequestManager;

// What the Startup and Running states share: they hold the session's request manager, hand it
// every request and connection event, send the frames it answers, and leave for Disconnected when
// the connection goes down, the gateway demands the V-Fob or the heartbeat grade reaches 3.
// Destroying a state that still holds its manager stops the manager (every outstanding request
// fails with code 1).
class TarvoTransportStateSession : public TarvoTransportState {
public:
    ~TarvoTransportStateSession() override;

    // The manager, null once handed on.
    const std::shared_ptr<TarvoTransportRequestManager>& requests() const { return mRequests; }

    // Leaving for good: the manager stops (outstanding requests fail with code 1).
    void tarvoTransportStateDidBecomeInactive() override;

    TarvoTransportTransitionPtr tarvoTransportConnectionDidChangeState(int connectionState) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidSend(const Transaction& transaction) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidFailSending(const Transaction& transaction,
                                                                      int code) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidReceive(const Transaction& transaction) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionNeedsHeartbeat() override;
    TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang() override;

    TarvoTransportTransitionPtr tarvoTransportRequestTerminalLock(const std::string& password,
                                                                 TarvoTerminalLockCallback callback) override;
    TarvoTransportTransitionPtr tarvoTransportRequestForCitrixLogin(const platform::Value& params,
                                                                   TarvoResponseCallback responseCallback,
                                                                   TarvoErrorCallback errorCallback) override;
    TarvoTransportTransitionPtr tarvoTransportRequestForAppId(std::int32_t applicationId, std::int32_t flags,
                                                             std::int32_t localFlags, platform::Data data,
                                                             TarvoResponseCallback responseCallback,
                                                             TarvoErrorCallback errorCallback) override;

protected:
    TarvoTransportStateSession() = default;

    // Hands `frame` to the connection (a heartbeat goes ahead of the queue). Null is ignored; with
    // no connection at all the manager hears that the frame could not be sent.
    void sendFrame(const Transaction& frame);
    // The transport log, when the state is current.
    void logMessage(const std::string& text) const;
    // Sends a terminal-lock request for the logged-in user with `password`.
    void sendTerminalLock(const std::string& password, TarvoTerminalLockCallback callback);

    std::shared_ptr<TarvoTransportRequestManager> mRequests;
};
