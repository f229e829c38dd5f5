#include "src/transport/TarvoTransport/TarvoTransportStateAuthFailed.h"

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

struct TarvoTransportStateAuthFailed::Passkey {};

TarvoTransportStateAuthFailed::TarvoTransportStateAuthFailed(const Passkey&, bool needsVfob) : mNeedsVfob(needsVfob) {}

std::shared_ptr<TarvoTransportStateAuthFailed> TarvoTransportStateAuthFailed::authFailedState() {
    return std::make_shared<TarvoTransportStateAuthFailed>(Passkey{}, false);
}

std::shared_ptr<TarvoTransportStateAuthFailed> TarvoTransportStateAuthFailed::authFailedStateAndNeedsVfob() {
    return std::make_shared<TarvoTransportStateAuthFailed>(Passkey{}, true);
}

TarvoTransportTransitionPtr TarvoTransportStateAuthFailed::tarvoTransportStateDidBecomeActive() {
    if (auto connection = transport() ? transport()->connection() : nullptr) connection->disconnect();
    return nullptr;
}
