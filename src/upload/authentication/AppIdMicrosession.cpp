#include "src/upload/authentication/AppIdMicrosession.h"

#include "src/upload/authentication/MicrosessionSupport.h"

namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::AppIdMicrosession {

using namespace cryptwrapper;

std::shared_ptr<X509::X509CertificateSigningRequest> AppIdMicrosession::produceAppIdMicrosessionCertificateSigningRequest(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::string& uuid, const std::string& deviceId,
    const std::string& appId) const {
    return MicrosessionSupport::produceSigningRequest(keyPair, kMicrosessionName, uuid, deviceId, appId);
}

std::shared_ptr<CMS::CMSSignedData> AppIdMicrosession::produceCMSForContent(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::shared_ptr<X509::CertificateChain>& chain,
    const FilePathString& content, HashAlgorithm hash) const {
    return MicrosessionSupport::produceCMS(keyPair, chain, content, hash);
}

}  // namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::AppIdMicrosession
