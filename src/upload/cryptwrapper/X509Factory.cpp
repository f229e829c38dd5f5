#include "src/upload/cryptwrapper/X509Factory.h"

#include "src/upload/cryptwrapper/openssl/CertificateChainOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/GlobalResourceManagerOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateSigningRequestOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionCollectionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExtensionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509NameOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::X509 {

std::shared_ptr<GlobalResourceManager> Factory::createGlobalResourceManager() {
    return std::make_shared<OpenSSL::GlobalResourceManagerOpenSSL>();
}

std::shared_ptr<X509Name> Factory::createX509Name(bool) {
    // A name made here has no other owner, so its wrapper always frees it (an unowned new name
    // could only leak).
    return std::make_shared<OpenSSL::X509NameOpenSSL>();
}

std::shared_ptr<X509Extension> Factory::createX509Extension(const OIDString& oid, const std::string& value,
                                                            bool critical, bool owned) {
    return std::make_shared<OpenSSL::X509ExtensionOpenSSL>(oid, value, critical, owned);
}

std::shared_ptr<X509ExtensionCollection> Factory::createX509ExtensionCollection(bool owned) {
    return std::make_shared<OpenSSL::X509ExtensionCollectionOpenSSL>(nullptr, owned);
}

std::shared_ptr<X509CertificateSigningRequest> Factory::createX509CertificateSigningRequest() {
    return std::make_shared<OpenSSL::X509CertificateSigningRequestOpenSSL>();
}

std::shared_ptr<X509Certificate> Factory::createX509Certificate(const PEMFormattedString& pem) {
    return std::make_shared<OpenSSL::X509CertificateOpenSSL>(pem);
}

std::shared_ptr<CertificateChain> Factory::createX509CertificateChain(bool acceptNotYetValid) {
    return std::make_shared<OpenSSL::CertificateChainOpenSSL>(acceptNotYetValid);
}

}  // namespace KestrolanLP::security::cryptwrapper::X509
