/*
 * Wraps an OpenSSL RSA key for decrypting, signing and export. Keys come in through the codec or
 * the generator, and the constructor checks each one, so the methods use key_ without testing it.
 * Decrypting and signing each build a context of their own per call and run OpenSSL twice, first
 * for a buffer size and then for the result.
 */
#include "platform/security/RsaPrivateKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/security/CryptoError.h"
#include "platform/security/DigestAlgorithms.h"
#include "platform/security/OpenSslPtr.h"
#include "platform/security/RsaKeyCodec.h"
#include "platform/security/RsaPublicKey.h"

namespace platform::security {

// Checks that there is a key and that it is RSA. It does not look for the private half; supplying
// one is up to the caller.
RsaPrivateKey::RsaPrivateKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {
    detail::requireRsaKey(key_.get(), "RSA private key");
}

RsaPrivateKey RsaPrivateKey::fromPem(std::string_view pem, std::string_view passphrase) {
    return RsaPrivateKey(detail::decodeRsaKey(bytesOf(pem), detail::RsaKeyEncoding::PEM, detail::RsaKeyPart::Private,
                                              passphrase, "reading RSA private key (PEM)"));
}

RsaPrivateKey RsaPrivateKey::fromDer(ByteView der) {
    return RsaPrivateKey(detail::decodeRsaKey(der, detail::RsaKeyEncoding::DER, detail::RsaKeyPart::Private, {},
                                              "reading RSA private key (DER)"));
}

RsaPrivateKey RsaPrivateKey::generate(unsigned bits) {
    // The size travels through a variadic argument that OpenSSL reads as size_t, so the cast is
    // required: a plain unsigned would be passed with the wrong type.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(bits));
    if (!key) throw CryptoError::fromOpenSsl("generating RSA key");
    return RsaPrivateKey(detail::adoptPkey(key));
}

Data RsaPrivateKey::decryptPkcs1(ByteView cipher) const {
    detail::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr));
    // The padding can be set only after the init call, which puts the context into decrypt mode.
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        throw CryptoError::fromOpenSsl("RSA decrypt");
    std::size_t length = 0;
    // With no output buffer this only reports an upper bound: 256 bytes for a 2048-bit key,
    // whatever the message length.
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, cipher.data(), cipher.size()) != 1)
        throw CryptoError::fromOpenSsl("RSA decrypt");
    Data out(length);
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, cipher.data(), cipher.size()) != 1) {
        // The buffer may already hold part of the plaintext, and freeing a vector does not wipe
        // it.
        OPENSSL_cleanse(out.data(), out.size());
        throw CryptoError::fromOpenSsl("RSA decrypt");
    }
    // The second call stored the real length: a 5-byte message shrinks the 256-byte buffer to 5.
    out.resize(length);
    return out;
}

Data RsaPrivateKey::sign(DigestAlgorithm digest, ByteView data) const {
    detail::MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit_ex(ctx.get(), nullptr, detail::digestName(digest), nullptr, nullptr, key_.get(),
                                      nullptr) != 1)
        throw CryptoError::fromOpenSsl("RSA sign");
    std::size_t length = 0;
    // Asks for the signature size only. The one-shot call takes the whole message each time, so
    // the data is passed again below.
    if (EVP_DigestSign(ctx.get(), nullptr, &length, data.data(), data.size()) != 1)
        throw CryptoError::fromOpenSsl("RSA sign");
    Data out(length);
    if (EVP_DigestSign(ctx.get(), out.data(), &length, data.data(), data.size()) != 1)
        throw CryptoError::fromOpenSsl("RSA sign");
    out.resize(length);
    return out;
}

RsaPublicKey RsaPrivateKey::publicKey() const {
    // Round trip through SubjectPublicKeyInfo: the result holds no private part at all.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key_.get(), &der);
    if (length <= 0) throw CryptoError::fromOpenSsl("extracting RSA public key");
    // d2i_PUBKEY advances the pointer it is given, so it works on a copy and der still points at
    // the start of the allocation for OPENSSL_free.
    const unsigned char* p = der;
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, length);
    // Freed before the null check so that the failing path does not leak it.
    OPENSSL_free(der);
    if (!key) throw CryptoError::fromOpenSsl("extracting RSA public key");
    return RsaPublicKey(detail::adoptPkey(key));
}

std::size_t RsaPrivateKey::size() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get())); }

std::string RsaPrivateKey::toPem() const {
    detail::BioPtr bio(BIO_new(BIO_s_secmem()));
    // Secure memory is preferred for the private key text; an ordinary memory BIO is used only if
    // the secure one cannot be created.
    if (!bio) bio.reset(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw CryptoError::fromOpenSsl("writing RSA private key");
    return detail::rsaBioText(bio.get());
}

}  // namespace platform::security
