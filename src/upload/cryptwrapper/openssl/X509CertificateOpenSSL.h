#pragma once

#include <openssl/x509.h>

#include "src/upload/cryptwrapper/X509Certificate.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class X509CertificateOpenSSL : public X509Certificate {
public:
    // The longest PEM text read.
    static constexpr std::size_t kMaxPemLength = 20000;

    // The first certificate of the text. Throws X509Exception / X509ExceptionOpenSSL.
    explicit X509CertificateOpenSSL(const PEMFormattedString& pem);
    // Takes over one reference; throws X509Exception on a null handle.
    explicit X509CertificateOpenSSL(::X509* certificate);
    ~X509CertificateOpenSSL() override;
    X509CertificateOpenSSL(const X509CertificateOpenSSL&) = delete;
    X509CertificateOpenSSL& operator=(const X509CertificateOpenSSL&) = delete;

    void setVersion(long version) override;
    void setSubjectName(const X509Name& name) override;
    std::shared_ptr<X509Name> getSubjectName() const override;
    void setIssuerName(const X509Name& name) override;
    std::shared_ptr<X509Name> getIssuerName() const override;
    void setPublicKey(const RSA::RSAPublicKey& key) override;
    std::shared_ptr<RSA::RSAPublicKey> getRSAPublicKey() const override;
    void generateAndAssignSerialNumber(unsigned long bits) override;
    void setSerialNumber(const HexEncodedString& serial) override;
    HexEncodedString getSerialNumber() const override;
    void setValidityNotBefore(long seconds) override;
    long getValidityNotBefore() const override;
    void setValidityNotAfter(long seconds) override;
    long getValidityNotAfter() const override;
    void addExtension(const X509Extension& extension) override;
    std::string getExtensionByOID(const OIDString& oid) const override;
    void sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) override;
    void verify(const RSA::RSAPublicKey& key) const override;
    void verifySelfSignature() const override;
    void emitPEMOutput(std::string& output) const override;

    virtual ::X509* getX509() const { return mCertificate; }

private:
    ::X509* mCertificate = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
