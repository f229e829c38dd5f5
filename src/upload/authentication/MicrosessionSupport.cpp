#include "src/upload/authentication/MicrosessionSupport.h"

#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/cryptwrapper/CMSFactory.h"
#include "src/upload/cryptwrapper/CMSSignedData.h"
#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"
#include "src/upload/cryptwrapper/RSAPrivateKey.h"
#include "src/upload/cryptwrapper/RSAPublicKey.h"
#include "src/upload/cryptwrapper/X509Certificate.h"
#include "src/upload/cryptwrapper/X509CertificateSigningRequest.h"
#include "src/upload/cryptwrapper/X509Extension.h"
#include "src/upload/cryptwrapper/X509ExtensionCollection.h"
#include "src/upload/cryptwrapper/X509Factory.h"
#include "src/upload/cryptwrapper/X509Name.h"

namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::MicrosessionSupport {

OIDString subscriberUuidOID() { return OIDString{TarvoWidebandSettings::oidArc() + ".3.1.1"}; }
OIDString microsessionNameOID() { return OIDString{TarvoWidebandSettings::oidArc() + ".666.10"}; }
OIDString deviceIdentifierOID() { return OIDString{TarvoWidebandSettings::oidArc() + ".666.20"}; }
OIDString applicationIdOID() { return OIDString{TarvoWidebandSettings::oidArc() + ".666.30"}; }

std::shared_ptr<X509::X509CertificateSigningRequest> produceSigningRequest(
    const std::shared_ptr<RSA::RSAKeyPair>& keyPair, const std::string& microsessionName, const std::string& uuid,
    const std::string& deviceId, const std::string& appId) {
    cryptProgressLine("Producing " + microsessionName + " certificate signing request");
    auto request = X509::Factory::createX509CertificateSigningRequest();
    auto subject = X509::Factory::createX509Name(true);
    subject->addCommonNameEntry(uuid);
    subject->addOrganizationNameEntry("KestrolanLP");
    subject->addOrganizationalUnitNameEntry("Mobile");
    request->setSubjectName(*subject);
    request->setRSAPublicKey(*keyPair->getRSAPublicKey());
    // The collection owns the extensions pushed on it and frees them all.
    auto extensions = X509::Factory::createX509ExtensionCollection(true);
    const std::pair<OIDString, std::string> values[] = {{microsessionNameOID(), microsessionName},
                                                        {deviceIdentifierOID(), deviceId},
                                                        {subscriberUuidOID(), uuid},
                                                        {applicationIdOID(), appId}};
    for (const auto& [oid, value] : values)
        extensions->addExtension(*X509::Factory::createX509Extension(oid, value, false, false));
    request->setExtensions(*extensions);
    request->sign(*keyPair->getRSAPrivateKey(), HashAlgorithm::SHA256);
    return request;
}

std::shared_ptr<CMS::CMSSignedData> produceCMS(const std::shared_ptr<RSA::RSAKeyPair>& keyPair,
                                               const std::shared_ptr<X509::CertificateChain>& chain,
                                               const FilePathString& content, HashAlgorithm hash) {
    cryptProgressLine("Loading trusted root certificates");
    X509::CertificateChain::Certificates roots;
    const auto pems = TarvoWidebandSettings::trustedRootPems();
    for (std::size_t i = 0; i < pems.size(); ++i) {
        auto root = X509::Factory::createX509Certificate(PEMFormattedString{pems[i]});
        if (i < 2) root->verifySelfSignature();
        roots.push_back(std::move(root));
    }
    chain->setTrustedRootCerts(roots);
    chain->verify(false);
    return CMS::Factory::createCMSSignedData(*chain->getPrimaryCert(), *keyPair->getRSAPrivateKey(), content, hash);
}

}  // namespace KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber::MicrosessionSupport
