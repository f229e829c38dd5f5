#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoTransportState.h"

// The login failed: holds the connection down. Left only through the transport's moveToState.
class TarvoTransportStateAuthFailed : public TarvoTransportState {
public:
    static std::shared_ptr<TarvoTransportStateAuthFailed> authFailedState();
    // The same state, marking a failure that asked for the V-Fob.
    static std::shared_ptr<TarvoTransportStateAuthFailed> authFailedStateAndNeedsVfob();

    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;

    bool needsVfob() const { return mNeedsVfob; }

    struct Passkey;
    TarvoTransportStateAuthFailed(const Passkey&, bool needsVfob);

private:
    bool mNeedsVfob;
};
