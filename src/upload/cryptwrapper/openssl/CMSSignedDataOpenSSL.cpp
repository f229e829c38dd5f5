#include "src/upload/cryptwrapper/openssl/CMSSignedDataOpenSSL.h"

#include <openssl/err.h>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/CMSSignerInfoCollectionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/MemoryBio.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

using X509::X509Exception;
using X509::OpenSSL::X509ExceptionOpenSSL;

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                           const FilePathString& contentFile, HashAlgorithm) {
    BIO* file = BIO_new_file(contentFile.value.c_str(), "rb");
    if (!file) throw X509ExceptionOpenSSL("Error creating fileBio from contentFileName: " + contentFile.value);
    cryptProgressLine("CMSSignedDataOpenSSL after BIO_new_file");
    try {
        initFromBIO(certificate, key, file, true);
    } catch (...) {
        BIO_free(file);
        throw;
    }
    BIO_free(file);
}

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(CMS_ContentInfo* envelope) : envelope_(envelope) {
    if (!envelope_) throw X509Exception("Attempt to initialize with null CMS_ContentInfo pointer");
}

CMSSignedDataOpenSSL::~CMSSignedDataOpenSSL() { CMS_ContentInfo_free(envelope_); }

void CMSSignedDataOpenSSL::initFromBIO(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                       BIO* content, bool includeCertificate) {
    // Both must be readable: a certificate without them fails here, before any signing.
    certificate.getRSAPublicKey();
    certificate.getSubjectName();
    ::X509* signer = dynamic_cast<const X509::OpenSSL::X509CertificateOpenSSL&>(certificate).getX509();
    EVP_PKEY* privateKey = dynamic_cast<const RSA::OpenSSL::RSAPrivateKeyOpenSSL&>(key).getEVP_PKEY();
    const unsigned int flags = includeCertificate ? CMS_BINARY : (CMS_BINARY | CMS_NOCERTS);
    // The signer's digest stays SHA-1 whatever hash the caller names (the service reads both).
    CMS_ContentInfo* envelope = CMS_sign(nullptr, nullptr, nullptr, content, flags | CMS_PARTIAL);
    const bool signedOk = envelope && CMS_add1_signer(envelope, signer, privateKey, EVP_sha1(), flags) != nullptr &&
                          CMS_final(envelope, content, nullptr, flags) == 1;
    cryptProgressLine("CMSSignedDataOpenSSL after CMS_sign");
    if (!signedOk) {
        CMS_ContentInfo_free(envelope);
        throw X509ExceptionOpenSSL("Error creating CMS");
    }
    envelope_ = envelope;
}

std::shared_ptr<SignerInfoCollection> CMSSignedDataOpenSSL::getSignerInfos() {
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(envelope_);
    if (!signers) throw X509ExceptionOpenSSL("No signerInfo information");
    return std::make_shared<CMSSignerInfoCollectionOpenSSL>(signers, false);
}

void CMSSignedDataOpenSSL::verify() const {
    if (CMS_verify(envelope_, nullptr, nullptr, nullptr, nullptr, CMS_NOVERIFY) != 1)
        throw X509ExceptionOpenSSL("Error verifying CMS");
}

void CMSSignedDataOpenSSL::getContent(Plaintext& content) const {
    const X509::OpenSSL::MemoryBio out;
    if (CMS_verify(envelope_, nullptr, nullptr, nullptr, out.get(), CMS_NOVERIFY | CMS_BINARY) != 1)
        throw X509ExceptionOpenSSL("Error verifying CMS");
    const std::string_view written = out.written();
    content.assign(reinterpret_cast<const std::uint8_t*>(written.data()),
                   reinterpret_cast<const std::uint8_t*>(written.data()) + written.size());
}

void CMSSignedDataOpenSSL::emitPEMOutput(std::string& output) const {
    const X509::OpenSSL::MemoryBio out;
    if (SMIME_write_CMS(out.get(), envelope_, nullptr, 0) != 1) throw X509ExceptionOpenSSL("Error calling SMIME_write_CMS");
    output = out.written();
}

void CMSSignedDataOpenSSL::emitPEMOutput(const FilePathString& path) const {
    BIO* out = BIO_new_file(path.value.c_str(), "wb");
    if (!out) throw X509ExceptionOpenSSL("Error creating cmsOutputFileBio");
    const bool written = SMIME_write_CMS(out, envelope_, nullptr, 0) == 1 && BIO_flush(out) == 1;
    BIO_free(out);
    if (!written) throw X509ExceptionOpenSSL("Error calling SMIME_write_CMS");
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
