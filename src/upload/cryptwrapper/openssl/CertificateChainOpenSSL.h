#pragma once

#include <openssl/x509_vfy.h>

#include "src/upload/cryptwrapper/CertificateChain.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class CertificateChainOpenSSL : public CertificateChain {
public:
    // With `acceptNotYetValid`, a certificate whose validity starts after the device's clock passes;
    // an expired one never does.
    explicit CertificateChainOpenSSL(bool acceptNotYetValid);
    ~CertificateChainOpenSSL() override;
    CertificateChainOpenSSL(const CertificateChainOpenSSL&) = delete;
    CertificateChainOpenSSL& operator=(const CertificateChainOpenSSL&) = delete;

    void setPrimaryCert(const std::shared_ptr<X509Certificate>& certificate) override;
    std::shared_ptr<X509Certificate> getPrimaryCert() const override;
    void setPrimaryAndIntermediateCerts(const Certificates& certificates) override;
    void setTrustedRootCerts(const Certificates& roots) override;
    std::pair<Certificates::const_iterator, Certificates::const_iterator> getBeginEnd() const override;
    void verify(bool ignoreUnknownCriticalExtensions) const override;

private:
    static int verificationCallback(int verdict, X509_STORE_CTX* context);
    static STACK_OF(X509) * createStackFromVector(const Certificates& certificates);

    X509_STORE* store_ = nullptr;
    Certificates primaryAndIntermediates_;
    Certificates trustedRoots_;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
