#pragma once

#include <memory>
#include <string>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::X509 {

class GlobalResourceManager;
class X509Name;
class X509Extension;
class X509ExtensionCollection;
class X509CertificateSigningRequest;
class X509Certificate;
class CertificateChain;

// The only way callers obtain X.509 objects.
class Factory {
public:
    static std::shared_ptr<GlobalResourceManager> createGlobalResourceManager();
    static std::shared_ptr<X509Name> createX509Name(bool owned);
    static std::shared_ptr<X509Extension> createX509Extension(const OIDString& oid, const std::string& value,
                                                              bool critical, bool owned);
    static std::shared_ptr<X509ExtensionCollection> createX509ExtensionCollection(bool owned);
    static std::shared_ptr<X509CertificateSigningRequest> createX509CertificateSigningRequest();
    static std::shared_ptr<X509Certificate> createX509Certificate(const PEMFormattedString& pem);
    static std::shared_ptr<CertificateChain> createX509CertificateChain(bool acceptNotYetValid);
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
