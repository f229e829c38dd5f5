/*
 * Decodes RSA keys through OpenSSL's decoder framework and holds the small helpers both key
 * classes need. decodeRsaKey either returns an owned key or throws, and the key constructors then
 * run requireRsaKey on what they are given.
 */
#include "platform/security/RsaKeyCodec.h"

#include <openssl/decoder.h>

#include "platform/security/CryptoError.h"

namespace platform::security::detail {

namespace {

struct RsaDecoderFree {
    void operator()(OSSL_DECODER_CTX* ctx) const { OSSL_DECODER_CTX_free(ctx); }
};

}  // namespace

std::shared_ptr<EVP_PKEY> decodeRsaKey(ByteView input, RsaKeyEncoding encoding, RsaKeyPart part,
                                       std::string_view passphrase, const char* what) {
    EVP_PKEY* key = nullptr;
    // A keypair selection covers the private part as well as the public one.
    const int selection = part == RsaKeyPart::Public ? EVP_PKEY_PUBLIC_KEY : EVP_PKEY_KEYPAIR;
    std::unique_ptr<OSSL_DECODER_CTX, RsaDecoderFree> ctx(OSSL_DECODER_CTX_new_for_pkey(
        &key, encoding == RsaKeyEncoding::PEM ? "PEM" : "DER", nullptr, "RSA", selection, nullptr, nullptr));
    // OpenSSL can return a context that has no decoder for the request, so a non-null pointer
    // alone is not enough.
    if (!ctx || OSSL_DECODER_CTX_get_num_decoders(ctx.get()) == 0) throw CryptoError::fromOpenSsl(what);
    // Always give a passphrase, even an empty one, so that OpenSSL never falls back to asking
    // on the terminal for an encrypted key.
    static const unsigned char noPassphrase = 0;
    const unsigned char* pass =
        passphrase.empty() ? &noPassphrase : reinterpret_cast<const unsigned char*>(passphrase.data());
    if (OSSL_DECODER_CTX_set_passphrase(ctx.get(), pass, passphrase.size()) != 1) throw CryptoError::fromOpenSsl(what);
    // The decoder moves the pointer and lowers the length as it reads, so it gets local copies.
    const unsigned char* data = input.data();
    std::size_t length = input.size();
    if (input.empty() || OSSL_DECODER_from_data(ctx.get(), &data, &length) != 1 || !key) {
        // Nothing owns the raw key yet, so it is released by hand before the throw; freeing null
        // does nothing.
        EVP_PKEY_free(key);
        throw CryptoError::fromOpenSsl(what);
    }
    // Decoders may leave notes about structures they tried and rejected.
    clearOpenSslErrors();
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

void requireRsaKey(const EVP_PKEY* key, const char* what) {
    if (!key) throw CryptoError(std::string(what) + ": no key");
    if (!EVP_PKEY_is_a(key, "RSA")) throw CryptoError(std::string(what) + ": not an RSA key");
}

std::string rsaBioText(BIO* bio) {
    char* data = nullptr;
    // The pointer refers to memory the BIO still owns, so the text is copied out before the caller
    // frees the BIO.
    const long length = BIO_get_mem_data(bio, &data);
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace platform::security::detail
