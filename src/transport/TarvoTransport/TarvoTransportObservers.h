#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class TarvoTransportRequestManager;
class TarvoTransportStateAuthenticate;

// The observer protocols of the transport. An observer is a platform::Object (so the transport's
// weak list can hold it) that also derives from the protocols it declares; it receives only the
// notifications of those protocols. Every method is optional: the defaults do nothing.

class TarvoTransportStateRunningObserver {
public:
    virtual ~TarvoTransportStateRunningObserver() = default;
    virtual void runningStateDidStart() {}
    virtual void runningStateDidStop() {}
};

class TarvoTransportRequestManagerPushObserver {
public:
    virtual ~TarvoTransportRequestManagerPushObserver() = default;
    // On the connection's thread with the transport lock held.
    virtual void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                            const platform::Data& payload,
                                                            std::int32_t applicationId) {
        (void)manager, (void)payload, (void)applicationId;
    }
};

class TarvoTransportStateAuthenticateObserver {
public:
    virtual ~TarvoTransportStateAuthenticateObserver() = default;
    virtual void authenticationStateDidReceiveChallenge(TarvoTransportStateAuthenticate& state) { (void)state; }
    // A re-login succeeded.
    virtual void authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate& state) { (void)state; }
    // A full login succeeded; the details hold the reply's pairs plus "password" and "token".
    virtual void authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate& state,
                                                                    const platform::Value& loginDetails) {
        (void)state, (void)loginDetails;
    }
    virtual void authenticationStateDidFail(TarvoTransportStateAuthenticate& state, const std::string& error) {
        (void)state, (void)error;
    }
    virtual void authenticationStateDidFailNoConnection(TarvoTransportStateAuthenticate& state) { (void)state; }
    virtual void authenticationStateDidFailNeedsVfob(TarvoTransportStateAuthenticate& state) { (void)state; }
};

class TarvoTransportRequestManagerObserver {
public:
    virtual ~TarvoTransportRequestManagerObserver() = default;
    // Grade 0 to 3.
    virtual void tarvoTransportRequestManagerHeartbeatStateDidChange(TarvoTransportRequestManager& manager,
                                                                     int state) {
        (void)manager, (void)state;
    }
    virtual void tarvoTransportRequestManagerHeartbeatWillBeLater(TarvoTransportRequestManager& manager,
                                                                  double secondsWaited) {
        (void)manager, (void)secondsWaited;
    }
    // Round trip in seconds, -1 on failure.
    virtual void tarvoTransportRequestManagerHeartbeatDidArrive(TarvoTransportRequestManager& manager,
                                                                double roundTrip) {
        (void)manager, (void)roundTrip;
    }
    // Declared and never delivered.
    virtual void tarvoTransportRequestManagerAppIdHasRequestsOutstanding(TarvoTransportRequestManager& manager,
                                                                         std::int32_t applicationId) {
        (void)manager, (void)applicationId;
    }
    virtual void tarvoTransportRequestManagerAppIdHasRequestsCompleted(TarvoTransportRequestManager& manager,
                                                                       std::int32_t applicationId) {
        (void)manager, (void)applicationId;
    }
    virtual void tarvoTransportRequestManagerDidLockTerminal(TarvoTransportRequestManager& manager) { (void)manager; }
};

class TarvoTransportRequestManagerActivityObserver {
public:
    virtual ~TarvoTransportRequestManagerActivityObserver() = default;
    virtual void tarvoTransportRequestManagerHasForegroudActivity(TarvoTransportRequestManager& manager) {
        (void)manager;
    }
    virtual void tarvoTransportRequestManagerNoForegroudActivity(TarvoTransportRequestManager& manager) {
        (void)manager;
    }
};

class TarvoTransportConnectionStateObserver {
public:
    virtual ~TarvoTransportConnectionStateObserver() = default;
    // Called after the transport lock is released. `reachability`: 0 none, 1 Wi-Fi, 2 mobile.
    virtual void tarvoTransportConnectionDidChangeState(int connectionState, int reachability) {
        (void)connectionState, (void)reachability;
    }
};

class TarvoTransportStateStartupObserver {
public:
    virtual ~TarvoTransportStateStartupObserver() = default;
    virtual void launchStateDidFirstRunCommands() {}
    virtual void launchStateDidFirstRunCommandsWithResult(const platform::Value& result) { (void)result; }
    virtual void launchStateDidInitialStartupCommands() {}
    virtual void launchStateDidInitialStartupCommandsWithResult(const platform::Value& result) { (void)result; }
    virtual void launchStateDidComplete() {}
};
