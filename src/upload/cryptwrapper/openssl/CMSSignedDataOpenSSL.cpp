#include "src/upload/cryptwrapper/openssl/CMSSignedDataOpenSSL.h"

#include <fcntl.h>
#include <openssl/asn1.h>
#include <openssl/err.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "src/upload/cryptwrapper/CryptDiagnostics.h"
#include "src/upload/cryptwrapper/openssl/CMSSignerInfoCollectionOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/MemoryBio.h"
#include "src/upload/cryptwrapper/openssl/RSAPrivateKeyOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509CertificateOpenSSL.h"
#include "src/upload/cryptwrapper/openssl/X509ExceptionOpenSSL.h"

namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL {

using X509::X509Exception;
using X509::OpenSSL::X509ExceptionOpenSSL;

namespace {

// The whole file in one buffer of the library's allocator, read once; nullptr when it cannot be
// opened or read.
unsigned char* readContentFile(const std::string& path, std::size_t& length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    unsigned char* bytes = nullptr;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        length = static_cast<std::size_t>(status.st_size);
        bytes = static_cast<unsigned char*>(OPENSSL_malloc(length + 1));  // never a zero-size request
        std::size_t at = 0;
        while (bytes && at < length) {
            const ssize_t n = ::read(fd, bytes + at, length - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                OPENSSL_free(bytes);
                bytes = nullptr;
                break;
            }
            at += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                           const FilePathString& contentFile, HashAlgorithm) {
    std::size_t length = 0;
    unsigned char* content = readContentFile(contentFile.value, length);
    if (!content) throw X509ExceptionOpenSSL("Error creating fileBio from contentFileName: " + contentFile.value);
    cryptProgressLine("CMSSignedDataOpenSSL after BIO_new_file");
    initFromContent(certificate, key, content, length, true);
}

CMSSignedDataOpenSSL::CMSSignedDataOpenSSL(CMS_ContentInfo* envelope) : envelope_(envelope) {
    if (!envelope_) throw X509Exception("Attempt to initialize with null CMS_ContentInfo pointer");
}

CMSSignedDataOpenSSL::~CMSSignedDataOpenSSL() { CMS_ContentInfo_free(envelope_); }

void CMSSignedDataOpenSSL::initFromContent(const X509::X509Certificate& certificate, const RSA::RSAPrivateKey& key,
                                           unsigned char* content, std::size_t length, bool includeCertificate) {
    ASN1_OCTET_STRING* embedded = length <= static_cast<std::size_t>(INT_MAX) ? ASN1_OCTET_STRING_new() : nullptr;
    if (!embedded) {
        OPENSSL_free(content);
        throw X509ExceptionOpenSSL("Error creating CMS");
    }
    ASN1_STRING_set0(embedded, content, static_cast<int>(length));  // owns the bytes from here on
    // Both must be readable: a certificate without them fails here, before any signing.
    try {
        certificate.getRSAPublicKey();
        certificate.getSubjectName();
    } catch (...) {
        ASN1_OCTET_STRING_free(embedded);
        throw;
    }
    ::X509* signer = dynamic_cast<const X509::OpenSSL::X509CertificateOpenSSL&>(certificate).getX509();
    EVP_PKEY* privateKey = dynamic_cast<const RSA::OpenSSL::RSAPrivateKeyOpenSSL&>(key).getEVP_PKEY();
    const unsigned int flags = includeCertificate ? CMS_BINARY : (CMS_BINARY | CMS_NOCERTS);
    // One pass over the bytes: they are digested detached (read in place, nothing stored), then the
    // same buffer becomes the embedded content. The envelope is the one an embedded signing gives,
    // byte for byte: the signature covers the content, not where it sits.
    // The signer's digest stays SHA-1 whatever hash the caller names (the service reads both).
    CMS_ContentInfo* envelope = CMS_sign(nullptr, nullptr, nullptr, nullptr, flags | CMS_DETACHED | CMS_PARTIAL);
    BIO* source = BIO_new_mem_buf(ASN1_STRING_get0_data(embedded), static_cast<int>(length));
    bool signedOk = envelope && source && CMS_add1_signer(envelope, signer, privateKey, EVP_sha1(), flags) != nullptr &&
                    CMS_final(envelope, source, nullptr, flags | CMS_DETACHED) == 1 && CMS_set_detached(envelope, 0) == 1;
    BIO_free(source);
    ASN1_OCTET_STRING** slot = signedOk ? CMS_get0_content(envelope) : nullptr;
    signedOk = slot && *slot;
    cryptProgressLine("CMSSignedDataOpenSSL after CMS_sign");
    if (!signedOk) {
        ASN1_OCTET_STRING_free(embedded);
        CMS_ContentInfo_free(envelope);
        throw X509ExceptionOpenSSL("Error creating CMS");
    }
    ASN1_OCTET_STRING_free(*slot);
    *slot = embedded;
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
    BIO* file = BIO_new_file(path.value.c_str(), "wb");
    if (!file) throw X509ExceptionOpenSSL("Error creating cmsOutputFileBio");
    // The Base64 filter hands over about a kilobyte at a time: gather them into large writes.
    BIO* buffer = BIO_new(BIO_f_buffer());
    BIO* out = buffer && BIO_set_write_buffer_size(buffer, 1 << 20) == 1 ? BIO_push(buffer, file) : file;
    if (out == file) BIO_free(buffer);
    const bool written = SMIME_write_CMS(out, envelope_, nullptr, 0) == 1 && BIO_flush(out) == 1;
    BIO_free_all(out);
    if (!written) throw X509ExceptionOpenSSL("Error calling SMIME_write_CMS");
}

}  // namespace KestrolanLP::security::cryptwrapper::CMS::OpenSSL
