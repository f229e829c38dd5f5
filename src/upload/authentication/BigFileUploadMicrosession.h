#pragma once

#include <memory>
#include <string>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::RSA {
class RSAKeyPair;
}
namespace KestrolanLP::security::cryptwrapper::X509 {
class X509CertificateSigningRequest;
class CertificateChain;
}  // namespace KestrolanLP::security::cryptwrapper::X509
namespace KestrolanLP::security::cryptwrapper::CMS {
class CMSSignedData;
}

namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::BigFileUploadMicrosession {

// The authority to send one request: a signing request for the device key naming the subscriber,
// the device, the microsession "MobileSubscriber::BigFileUploadMicrosession" and the service application
// id; and, once the service has answered with a chain, the CMS envelope of a body, made only after
// the chain verified against the trusted roots. Stateless; failures throw the crypt wrapper's
// exceptions.
class BigFileUploadMicrosession {
public:
    static constexpr const char* kMicrosessionName = "MobileSubscriber::BigFileUploadMicrosession";

    BigFileUploadMicrosession() = default;
    virtual ~BigFileUploadMicrosession() = default;

    std::shared_ptr<cryptwrapper::X509::X509CertificateSigningRequest> produceBigFileUploadMicrosessionCertificateSigningRequest(
        const std::shared_ptr<cryptwrapper::RSA::RSAKeyPair>& keyPair, const std::string& uuid,
        const std::string& deviceId, const std::string& appId) const;

    std::shared_ptr<cryptwrapper::CMS::CMSSignedData> produceCMSForContent(
        const std::shared_ptr<cryptwrapper::RSA::RSAKeyPair>& keyPair,
        const std::shared_ptr<cryptwrapper::X509::CertificateChain>& chain,
        const cryptwrapper::FilePathString& content) const;
};

}  // namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::BigFileUploadMicrosession
