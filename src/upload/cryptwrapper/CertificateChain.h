#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace KestrolanLP::security::cryptwrapper::X509 {

class X509Certificate;

// A primary (device) certificate with its intermediates, verified against trusted roots.
class CertificateChain {
public:
    using Certificates = std::vector<std::shared_ptr<X509Certificate>>;

    virtual void setPrimaryCert(const std::shared_ptr<X509Certificate>& certificate) = 0;
    virtual std::shared_ptr<X509Certificate> getPrimaryCert() const = 0;
    virtual void setPrimaryAndIntermediateCerts(const Certificates& certificates) = 0;
    virtual void setTrustedRootCerts(const Certificates& roots) = 0;
    virtual std::pair<Certificates::const_iterator, Certificates::const_iterator> getBeginEnd() const = 0;
    virtual void verify(bool ignoreUnknownCriticalExtensions) const = 0;
    virtual ~CertificateChain() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
