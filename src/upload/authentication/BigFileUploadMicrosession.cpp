#include "src/upload/authentication/BigFileUploadMicrosession.h"

#include "src/upload/authentication/MicrosessionSupport.h"

namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::BigFileUploadMicrosession {

using namespace cryptwrapper;

std::shared_ptr<X509::X509CertificateSigningRequest> BigFileUploadMicrosession::produceBigFileUploadMicrosessionCertificateSigningRequest(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::string& uuid, const std::string& deviceId,
    const std::string& appId) const {
    return MicrosessionSupport::produceSigningRequest(keyPair, kMicrosessionName, uuid, deviceId, appId);
}

std::shared_ptr<CMS::CMSSignedData> BigFileUploadMicrosession::produceCMSForContent(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::shared_ptr<X509::CertificateChain>& chain,
    const FilePathString& content) const {
    return MicrosessionSupport::produceCMS(keyPair, chain, content, HashAlgorithm::SHA256);
}

}  // namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::BigFileUploadMicrosession
