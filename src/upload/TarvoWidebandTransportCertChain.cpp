/*
 * Holds one shared pointer to a certificate chain and hands it out unchanged; a null pointer is
 * stored as given.
 */
#include "src/upload/TarvoWidebandTransportCertChain.h"

std::shared_ptr<TarvoWidebandTransportCertChain> TarvoWidebandTransportCertChain::create(std::shared_ptr<Chain> chain) {
    return std::make_shared<TarvoWidebandTransportCertChain>(std::move(chain));
}

TarvoWidebandTransportCertChain::TarvoWidebandTransportCertChain(std::shared_ptr<Chain> chain) : chain_(std::move(chain)) {}
