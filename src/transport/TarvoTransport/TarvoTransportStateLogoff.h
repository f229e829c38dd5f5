#pragma once

#include <memory>

#include "src/transport/TarvoTransport/TarvoTransportState.h"

// Logged off: holds the connection down. Left only through the transport's moveToState.
class TarvoTransportStateLogoff : public TarvoTransportState {
public:
    // Forgets the last user seen since launch when it becomes current.
    static std::shared_ptr<TarvoTransportStateLogoff> logoffState();
    static std::shared_ptr<TarvoTransportStateLogoff> logoffStateNoReset();

    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;

    bool reset() const { return mReset; }

    struct Passkey;
    TarvoTransportStateLogoff(const Passkey&, bool reset);

private:
    bool mReset;
};
