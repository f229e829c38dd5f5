#pragma once

#include <openssl/x509.h>

#include "src/upload/cryptwrapper/X509CertificateSigningRequest.h"

namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL {

class X509CertificateSigningRequestOpenSSL : public X509CertificateSigningRequest {
public:
    // The largest number of extensions searched by getExtensionByOID.
    static constexpr int kMaxExtensions = 100;

    X509CertificateSigningRequestOpenSSL();
    // Takes over the request; throws X509Exception on a null handle.
    explicit X509CertificateSigningRequestOpenSSL(X509_REQ* request);
    ~X509CertificateSigningRequestOpenSSL() override;
    X509CertificateSigningRequestOpenSSL(const X509CertificateSigningRequestOpenSSL&) = delete;
    X509CertificateSigningRequestOpenSSL& operator=(const X509CertificateSigningRequestOpenSSL&) = delete;

    void setSubjectName(const X509Name& name) override;
    std::shared_ptr<X509Name> getSubjectName() const override;
    void setRSAPublicKey(const RSA::RSAPublicKey& key) override;
    std::shared_ptr<RSA::RSAPublicKey> getRSAPublicKey() const override;
    void setExtensions(const X509ExtensionCollection& extensions) override;
    std::string getExtensionByOID(const OIDString& oid) const override;
    void sign(const RSA::RSAPrivateKey& key, HashAlgorithm hash) override;
    void verify() const override;
    void emitPEMOutput(std::string& output) const override;

    virtual X509_REQ* getX509_REQ() const { return request_; }

    // Reads the first request of a PEM text (at most 20,000 characters); throws X509Exception.
    static std::shared_ptr<X509CertificateSigningRequestOpenSSL> fromPEM(const PEMFormattedString& pem);

private:
    X509_REQ* request_ = nullptr;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509::OpenSSL
