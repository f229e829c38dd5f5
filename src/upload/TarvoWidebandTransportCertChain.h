#pragma once

#include <memory>

namespace KestrolanLP::security::cryptwrapper::X509 {
class CertificateChain;
}

// The chain the certificate service answered for one request (device certificate first).
class TarvoWidebandTransportCertChain {
public:
    using Chain = KestrolanLP::security::cryptwrapper::X509::CertificateChain;

    static std::shared_ptr<TarvoWidebandTransportCertChain> create(std::shared_ptr<Chain> chain);
    explicit TarvoWidebandTransportCertChain(std::shared_ptr<Chain> chain);

    std::shared_ptr<Chain> certificateChain() const { return chain_; }

private:
    std::shared_ptr<Chain> chain_;
};
