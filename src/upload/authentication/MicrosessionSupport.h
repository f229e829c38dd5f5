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

// What the two microsession kinds share: the object identifiers of their extensions, the
// signing request and the CMS production over a verified chain.
namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::MicrosessionSupport {

using namespace KestrolanLP::security::cryptwrapper;

// Sub-arcs of the organisation's arc (a setting).
OIDString subscriberUuidOID();
OIDString microsessionNameOID();
OIDString deviceIdentifierOID();
OIDString applicationIdOID();

std::shared_ptr<X509::X509CertificateSigningRequest> produceSigningRequest(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::string& microsessionName, const std::string& uuid,
    const std::string& deviceId, const std::string& appId);

// Verifies the chain against the trusted roots (read again now), then signs the file.
std::shared_ptr<CMS::CMSSignedData> produceCMS(const std::shared_ptr<RSA::RSAKeyPair>& keyPair,
                                               const std::shared_ptr<X509::CertificateChain>& chain,
                                               const FilePathString& content, HashAlgorithm hash);

}  // namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::MicrosessionSupport
