/*
 * Wraps an OpenSSL RSA public key for encrypting, verifying and export. Keys are read from PEM,
 * DER or a certificate, and each passes the constructor's RSA check before a method can use it.
 * Operations keep their state in a context local to the call, so the shared key is only read.
 * Encoders let OpenSSL allocate the output, copy it into an owned result and free the original.
 */
#include "platform/security/RsaPublicKey.h"

#include <climits>
#include <cstring>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/security/CryptoError.h"
#include "platform/security/DigestAlgorithms.h"
#include "platform/security/OpenSslPtr.h"
#include "platform/security/RsaKeyCodec.h"

namespace platform::security {

namespace {

// Searches the whole input and not just its start, because PEM files may carry text before the
// first marker. Empty input is not PEM and so goes to the DER reader.
bool rsaLooksLikePem(ByteView input) {
    static constexpr std::string_view marker = "-----BEGIN";
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    return text.find(marker) != std::string_view::npos;
}

}  // namespace

RsaPublicKey::RsaPublicKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {
    // A certificate may carry another type of key, such as EC; this check is what turns that into
    // a CryptoError.
    detail::requireRsaKey(key_.get(), "RSA public key");
}

RsaPublicKey RsaPublicKey::fromPem(std::string_view pem) {
    return RsaPublicKey(detail::decodeRsaKey(bytesOf(pem), detail::RsaKeyEncoding::PEM, detail::RsaKeyPart::Public,
                                             {}, "reading RSA public key (PEM)"));
}

RsaPublicKey RsaPublicKey::fromDer(ByteView der) {
    return RsaPublicKey(detail::decodeRsaKey(der, detail::RsaKeyEncoding::DER, detail::RsaKeyPart::Public, {},
                                             "reading RSA public key (DER)"));
}

RsaPublicKey RsaPublicKey::fromCertificate(ByteView certificate) {
    // The BIO takes its length as an int, where a negative value would mean a null-terminated
    // string, so larger input is refused before the cast.
    if (certificate.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoError("certificate too large");
    detail::X509Ptr x509;
    if (rsaLooksLikePem(certificate)) {
        // The BIO reads the caller's bytes in place without copying them; it is used up within
        // this block, while they are still there.
        detail::BioPtr bio(BIO_new_mem_buf(certificate.data(), static_cast<int>(certificate.size())));
        if (!bio) throw CryptoError::fromOpenSsl("reading certificate");
        x509.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    } else {
        // The DER reader moves this pointer past what it parsed, hence the local copy.
        const unsigned char* p = certificate.data();
        x509.reset(d2i_X509(nullptr, &p, static_cast<long>(certificate.size())));
    }
    if (!x509) throw CryptoError::fromOpenSsl("reading certificate");
    EVP_PKEY* key = X509_get_pubkey(x509.get());  // a new reference
    if (!key) throw CryptoError::fromOpenSsl("reading certificate's public key");
    // The key object takes over that reference, so the key outlives the certificate, which is
    // freed on return.
    return RsaPublicKey(detail::adoptPkey(key));
}

Data RsaPublicKey::encryptPkcs1(ByteView plain) const {
    detail::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        throw CryptoError::fromOpenSsl("RSA encrypt");
    std::size_t length = 0;
    // This call only sizes the buffer. With a 2048-bit key it reports 256 bytes, and the message
    // itself can be up to 256 - 11 = 245 bytes; a longer one makes the second call fail.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, plain.data(), plain.size()) != 1)
        throw CryptoError::fromOpenSsl("RSA encrypt");
    Data out(length);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, plain.data(), plain.size()) != 1)
        throw CryptoError::fromOpenSsl("RSA encrypt");
    out.resize(length);
    return out;
}

bool RsaPublicKey::verify(DigestAlgorithm digest, ByteView data, ByteView signature) const {
    detail::MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), nullptr, detail::digestName(digest), nullptr, nullptr, key_.get(),
                                        nullptr) != 1)
        throw CryptoError::fromOpenSsl("RSA verify");
    // OpenSSL gives 1 for a match, and 0 or a negative value otherwise. Comparing with 1 matters,
    // since a negative result would count as true if converted to bool.
    const int result = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size());
    // A signature that does not match is an answer, not a failure; leave no stale reasons behind.
    clearOpenSslErrors();
    return result == 1;
}

std::size_t RsaPublicKey::size() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get())); }

Data RsaPublicKey::toDer() const {
    unsigned char* der = nullptr;
    // With a null output pointer OpenSSL allocates the buffer itself, and the caller has to
    // release it with OPENSSL_free.
    const int length = i2d_PUBKEY(key_.get(), &der);
    if (length <= 0) throw CryptoError::fromOpenSsl("writing RSA public key");
    Data out(der, der + length);
    OPENSSL_free(der);
    return out;
}

Data RsaPublicKey::toPkcs1Der() const {
    unsigned char* der = nullptr;
    // Unlike i2d_PUBKEY in toDer, this writes no algorithm identifier around the key. The two
    // encodings differ in bytes, so they cannot be compared with each other.
    const int length = i2d_PublicKey(key_.get(), &der);
    if (length <= 0) throw CryptoError::fromOpenSsl("writing RSA public key");
    Data out(der, der + length);
    OPENSSL_free(der);
    return out;
}

std::string RsaPublicKey::toPem() const {
    detail::BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key_.get()) != 1) throw CryptoError::fromOpenSsl("writing RSA public key");
    return detail::rsaBioText(bio.get());
}

}  // namespace platform::security
