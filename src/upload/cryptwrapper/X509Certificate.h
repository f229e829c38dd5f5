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
class X509Extension;

// One X.509 certificate. Validity times are seconds since 1970 (UTC).
class X509Certificate {
public:
    virtual void setVersion(long version) = 0;
    virtual void setSubjectName(const X509Name& name) = 0;
    virtual std::shared_ptr<X509Name> getSubjectName() const = 0;
    virtual void setIssuerName(const X509Name& name) = 0;
    virtual std::shared_ptr<X509Name> getIssuerName() const = 0;
    virtual void setPublicKey(const RSA::RSAPublicKey& key) = 0;
    virtual std::shared_ptr<RSA::RSAPublicKey> getRSAPublicKey() const = 0;
    virtual void generateAndAssignSerialNumber(unsigned long bits) = 0;
    virtual void setSerialNumber(const HexEncodedString& serial) = 0;
    virtual HexEncodedString getSerialNumber() const = 0;
    virtual void setValidityNotBefore(long seconds) = 0;
    virtual long getValidityNotBefore() const = 0;
    virtual void setValidityNotAfter(long seconds) = 0;
    virtual long getValidityNotAfter() const = 0;
    virtual void addExtension(const X509Extension& extension) = 0;
    virtual std::string getExtensionByOID(const OIDString& oid) const = 0;
    virtual void sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) = 0;
    virtual void verify(const RSA::RSAPublicKey& key) const = 0;
    virtual void verifySelfSignature() const = 0;
    virtual void emitPEMOutput(std::string& output) const = 0;
    virtual ~X509Certificate() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
