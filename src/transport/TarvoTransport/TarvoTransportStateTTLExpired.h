#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoTransportState.h"

// The stored session has expired and is locked: holds the connection down. Left only through the
// transport's moveToState.
class TarvoTransportStateTTLExpired : public TarvoTransportState {
public:
    static std::shared_ptr<TarvoTransportStateTTLExpired> expiredState();

    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;

    struct Passkey;
    explicit TarvoTransportStateTTLExpired(const Passkey&);
};
