#pragma once

#include <memory>
#include <string>

#include "src/upload/cryptwrapper/CryptTypes.h"

namespace KestrolanLP::security::cryptwrapper::RSA {
class RSAPublicKey;
class RSAPrivateKey;
}  // namespace KestrolanLP::security::cryptwrapper::RSA

namespace KestrolanLP::security::cryptwrapper::X509 {

class X509Name;
class X509ExtensionCollection;

// A PKCS #10 request. Sign last: every change after `sign` invalidates the signature.
class X509CertificateSigningRequest {
public:
    virtual void setSubjectName(const X509Name& name) = 0;
    virtual std::shared_ptr<X509Name> getSubjectName() const = 0;
    virtual void setRSAPublicKey(const RSA::RSAPublicKey& key) = 0;
    virtual std::shared_ptr<RSA::RSAPublicKey> getRSAPublicKey() const = 0;
    virtual void setExtensions(const X509ExtensionCollection& extensions) = 0;
    virtual std::string getExtensionByOID(const OIDString& oid) const = 0;
    virtual void sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) = 0;
    virtual void verify() const = 0;
    virtual void emitPEMOutput(std::string& output) const = 0;
    virtual ~X509CertificateSigningRequest() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
