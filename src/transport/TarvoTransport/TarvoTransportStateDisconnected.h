#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoTransportState.h"

// The connection is lost: reconnects with a growing back-off. After the n-th failed attempt in a
// row the next waits n ticks (seconds), at most 30; an attempt still under way after 30 ticks is
// cut and counts as a failure; reachability coming back or the application becoming active
// restarts the back-off at 1 and tries at once. Once connected, a re-login follows. A reconnection
// lost within TarvoTransport::kShortSessionSeconds counts as a failed attempt: the next
// Disconnected state waits on from the back-off it had reached instead of trying at once.
class TarvoTransportStateDisconnected : public TarvoTransportState {
public:
    static constexpr int kMaximumBackoff = 30;
    static constexpr int kReconnectTimeout = 30;

    static std::shared_ptr<TarvoTransportStateDisconnected> disconnectState();

    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;
    TarvoTransportTransitionPtr tarvoTransportConnectionDidChangeState(int connectionState) override;
    TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang() override;
    TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToWifi() override;
    TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToWWan() override;
    TarvoTransportTransitionPtr tarvoTransportApplicationDidBecomeAcitve() override;

    int backoff() const { return mBackoff; }
    int nextConnection() const { return mNextConnection; }
    int reconnectTimeout() const { return mReconnectTimeout; }

    struct Passkey;
    explicit TarvoTransportStateDisconnected(const Passkey&);

private:
    void doReconnect();
    void logMessage(const std::string& text) const;

    int mBackoff = 1;
    int mNextConnection = 1;
    int mReconnectTimeout = kReconnectTimeout;
    int mState = 0;
};
