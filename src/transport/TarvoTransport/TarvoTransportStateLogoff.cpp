#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"

struct TarvoTransportStateLogoff::Passkey {};

TarvoTransportStateLogoff::TarvoTransportStateLogoff(const Passkey&, bool reset) : mReset(reset) {}

std::shared_ptr<TarvoTransportStateLogoff> TarvoTransportStateLogoff::logoffState() {
    return std::make_shared<TarvoTransportStateLogoff>(Passkey{}, true);
}

std::shared_ptr<TarvoTransportStateLogoff> TarvoTransportStateLogoff::logoffStateNoReset() {
    return std::make_shared<TarvoTransportStateLogoff>(Passkey{}, false);
}

TarvoTransportTransitionPtr TarvoTransportStateLogoff::tarvoTransportStateDidBecomeActive() {
    if (mReset) TarvoTransportStateStartup::clearLastSeenUserSinceStart();
    if (auto connection = transport() ? transport()->connection() : nullptr) connection->disconnect();
    return nullptr;
}
