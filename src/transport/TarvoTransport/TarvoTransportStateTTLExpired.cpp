#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

struct TarvoTransportStateTTLExpired::Passkey {};

TarvoTransportStateTTLExpired::TarvoTransportStateTTLExpired(const Passkey&) {}

std::shared_ptr<TarvoTransportStateTTLExpired> TarvoTransportStateTTLExpired::expiredState() {
    return std::make_shared<TarvoTransportStateTTLExpired>(Passkey{});
}

TarvoTransportTransitionPtr TarvoTransportStateTTLExpired::tarvoTransportStateDidBecomeActive() {
    if (auto connection = transport() ? transport()->connection() : nullptr) connection->disconnect();
    return nullptr;
}
