#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoTransportStateSession.h"

// Logged in and connected: requests, heartbeats and pushes go through the request manager. The
// transport is ready for requests exactly while this state is current.
class TarvoTransportStateRunning : public TarvoTransportStateSession {
public:
    // Takes `requests` over (the state becomes its owner; starting it again does nothing).
    static std::shared_ptr<TarvoTransportStateRunning> runningStateWithRequestManager(
        const std::shared_ptr<TarvoTransportRequestManager>& requests);
    // With a new, started manager.
    static std::shared_ptr<TarvoTransportStateRunning> runningState();

    // Ready for requests, announces runningStateDidStart, sends a heartbeat at once.
    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;
    // Not ready any more, announces runningStateDidStop.
    TarvoTransportTransitionPtr tarvoTransportStateWillBecomeInactive() override;
    // Disconnects when the connection does not run over Wi-Fi already.
    TarvoTransportTransitionPtr tarvoTransportReachabilityDidChangeToWifi() override;
    // A suspension of 16 s or more disconnects.
    TarvoTransportTransitionPtr tarvoTransportApplicationWasInactiveForPeriod(long seconds) override;

    struct Passkey;
    explicit TarvoTransportStateRunning(const Passkey&);
};
