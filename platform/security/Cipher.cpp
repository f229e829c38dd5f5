/*
 * Encrypts and decrypts with AES through OpenSSL, in CBC and GCM modes. The one-shot CBC functions
 * share cipherCbc, while AesCbcEncryptor keeps one running stream for many messages and so depends
 * on the last block of the previous one. The GCM pair shares a message layout: seal writes nonce,
 * ciphertext and tag, and open splits them by the same sizes. All of them pick the cipher by key
 * length through cipherFor, and failures surface as CryptoError.
 */
#include "platform/security/Cipher.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/security/CryptoError.h"
#include "platform/security/OpenSslPtr.h"
#include "platform/security/Random.h"

namespace platform::security {

namespace {

enum class CipherMode { CBC, GCM };

// The result is never freed, because callers keep it in a function-local static. If the fetch
// throws, that static stays uninitialised and the next call tries again.
const EVP_CIPHER* cipherFetchOnce(const char* name) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (!cipher) throw CryptoError::fromOpenSsl(std::string("fetching cipher ") + name);
    return cipher;
}

// Fetched once per process and kept, as for the digests.
const EVP_CIPHER* cipherFor(CipherMode mode, std::size_t keySize) {
    if (mode == CipherMode::CBC) {
        switch (keySize) {
            case 16: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-128-CBC"); return c; }
            case 24: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-192-CBC"); return c; }
            case 32: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-256-CBC"); return c; }
        }
    } else {
        switch (keySize) {
            case 16: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-128-GCM"); return c; }
            case 24: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-192-GCM"); return c; }
            case 32: { static const EVP_CIPHER* const c = cipherFetchOnce("AES-256-GCM"); return c; }
        }
    }
    // Reached for any other key length in either mode, an empty key included, before a key byte is
    // read.
    throw CryptoError("AES key of " + std::to_string(keySize) + " bytes (16, 24 or 32 expected)");
}

detail::CipherCtxPtr cipherNewContext() {
    detail::CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError::fromOpenSsl("cipher context");
    return ctx;
}

// OpenSSL takes lengths as int. Stopping two blocks short of INT_MAX leaves room for the block
// that padding may add, so sums such as written + tail cannot overflow.
int cipherLength(std::size_t n) {
    if (n > static_cast<std::size_t>(INT_MAX - 2 * kAesBlockSize)) throw CryptoError("cipher input too large");
    return static_cast<int>(n);
}

Data cipherCbc(bool encrypt, ByteView key, ByteView iv, ByteView input, CipherPadding padding) {
    const EVP_CIPHER* cipher = cipherFor(CipherMode::CBC, key.size());
    if (iv.size() != kAesBlockSize) throw CryptoError("AES-CBC IV of " + std::to_string(iv.size()) + " bytes (16 expected)");
    // With padding off OpenSSL could not complete a partial block, so 20 bytes are refused here
    // while 0, 16 or 32 pass.
    if (padding == CipherPadding::None && input.size() % kAesBlockSize != 0)
        throw CryptoError("AES-CBC without padding needs whole 16-byte blocks");
    const char* what = encrypt ? "AES-CBC encrypt" : "AES-CBC decrypt";
    auto ctx = cipherNewContext();
    if (EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        throw CryptoError::fromOpenSsl(what);
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == CipherPadding::PKCS7 ? 1 : 0);
    // PKCS7 adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become 32.
    // Decrypting yields no more than its input.
    Data out(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), cipherLength(input.size())) != 1)
        throw CryptoError::fromOpenSsl(what);
    int tail = 0;
    // When decrypting with PKCS7, the padding is checked here. By then the buffer may already hold
    // plaintext, hence the wipe before throwing.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        throw CryptoError::fromOpenSsl(encrypt ? what : "AES-CBC decrypt (bad key or padding)");
    }
    // Trims the spare room: 32 bytes of ciphertext that decrypt to 20 leave a 20-byte result.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

// One continuous CBC stream without padding carries every message. The stream's chaining value is
// the last ciphertext block it wrote (`chain`); XOR-ing a message's first block with its own IV and
// with that value makes the stream compute exactly E(P1 ^ IV), the first block of the message
// under its own IV, and the blocks after it chain as usual. The per-message re-initialisation of
// the OpenSSL context, which costs more than encrypting a short message, is thereby avoided.
struct AesCbcEncryptor::Context {
    detail::CipherCtxPtr ctx;
    // Must equal the chaining value inside ctx whenever encrypt starts; both begin as zeros.
    std::uint8_t chain[kAesBlockSize] = {};

    // A null cipher and key keep the expanded key and reset only the IV, so the context and chain
    // are both back at zeros and agree again.
    void restart() {
        std::fill(std::begin(chain), std::end(chain), 0);
        if (EVP_EncryptInit_ex2(ctx.get(), nullptr, nullptr, chain, nullptr) != 1)
            throw CryptoError::fromOpenSsl("AES-CBC encrypt");
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    }
};

AesCbcEncryptor::AesCbcEncryptor(ByteView key) : context_(std::make_unique<Context>()) {
    const EVP_CIPHER* cipher = cipherFor(CipherMode::CBC, key.size());
    context_->ctx = cipherNewContext();
    // The key is expanded once here.
    if (EVP_EncryptInit_ex2(context_->ctx.get(), cipher, key.data(), context_->chain, nullptr) != 1)
        throw CryptoError::fromOpenSsl("AES-CBC encrypt");
    // encrypt writes the padding bytes itself and passes whole blocks only, so OpenSSL must add
    // none.
    EVP_CIPHER_CTX_set_padding(context_->ctx.get(), 0);
}

AesCbcEncryptor::~AesCbcEncryptor() {
    // EVP_CIPHER_CTX_free cleanses the key schedule.
    if (context_) OPENSSL_cleanse(context_->chain, sizeof context_->chain);
}

std::size_t AesCbcEncryptor::encrypt(ByteView iv, ByteView plain, std::uint8_t* out, ByteView trailer) {
    if (iv.size() != kAesBlockSize) throw CryptoError("AES-CBC IV of " + std::to_string(iv.size()) + " bytes (16 expected)");
    const std::size_t length = plain.size() + trailer.size();
    // Always a whole number of blocks and at least one, so a first block exists to adjust even
    // when the message is empty.
    const int total = cipherLength(encryptedSize(length));
    // The message with its PKCS7 padding, then its first block adjusted, encrypted in place.
    std::copy(plain.begin(), plain.end(), out);
    std::copy(trailer.begin(), trailer.end(), out + plain.size());
    // Between 1 and 16: a length of 20 gives a total of 32 and a pad of 12, while a length of 16
    // also gives 32, with a full block of padding.
    const std::size_t pad = static_cast<std::size_t>(total) - length;
    std::fill(out + length, out + total, static_cast<std::uint8_t>(pad));
    // The cipher XORs its chaining value into this block again, which cancels the chain term and
    // leaves the plaintext XORed with iv alone.
    for (std::size_t i = 0; i < kAesBlockSize; ++i) out[i] ^= static_cast<std::uint8_t>(iv[i] ^ context_->chain[i]);
    int written = 0;
    // Input and output are the same pointer, which OpenSSL allows. Whole blocks without padding
    // come out completely in this call, so a different count is treated as a failure.
    if (EVP_EncryptUpdate(context_->ctx.get(), out, &written, out, total) != 1 || written != total) {
        // The buffer may still hold plaintext at this point.
        OPENSSL_cleanse(out, static_cast<std::size_t>(total));
        context_->restart();  // the stream's state is unknown: start it again from a known value
        throw CryptoError::fromOpenSsl("AES-CBC encrypt");
    }
    // The next call needs this block to cancel the stream's chaining value; with a stale one, the
    // first block of the next message would decrypt wrongly.
    std::copy(out + total - kAesBlockSize, out + total, context_->chain);
    return static_cast<std::size_t>(total);
}

Data aesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, CipherPadding padding) {
    return cipherCbc(true, key, iv, plain, padding);
}

Data aesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, CipherPadding padding) {
    return cipherCbc(false, key, iv, cipher, padding);
}

// Encrypts and authenticates in one pass, writing the ciphertext directly behind the nonce. An
// empty plaintext still gives 28 bytes, nonce and tag.
Data aesGcmSeal(ByteView key, ByteView plain, ByteView additionalData) {
    const EVP_CIPHER* cipher = cipherFor(CipherMode::GCM, key.size());
    // Drawn anew for each call, because repeating a nonce under one key breaks both the secrecy
    // and the authentication of GCM.
    const Data nonce = randomBytes(kAesGcmNonceSize);
    auto ctx = cipherNewContext();
    // The default GCM IV length is 12 bytes, the nonce size used here.
    if (EVP_EncryptInit_ex2(ctx.get(), cipher, key.data(), nonce.data(), nullptr) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM seal");
    // For 100 bytes of plaintext this is 12 + 100 + 16 = 128.
    Data out(kAesGcmNonceSize + plain.size() + kAesGcmTagSize);
    std::copy(nonce.begin(), nonce.end(), out.begin());
    int written = 0;
    // A null output pointer marks the bytes as additional data, which GCM has to take in before
    // the message body.
    if (!additionalData.empty() &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &written, additionalData.data(), cipherLength(additionalData.size())) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM seal");
    std::uint8_t* body = out.data() + kAesGcmNonceSize;
    // The additional-data call stored its own length here, which must not count towards the body.
    written = 0;
    if (EVP_EncryptUpdate(ctx.get(), body, &written, plain.data(), cipherLength(plain.size())) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM seal");
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), body + written, &tail) != 1) throw CryptoError::fromOpenSsl("AES-GCM seal");
    if (static_cast<std::size_t>(written + tail) != plain.size()) throw CryptoError("AES-GCM seal: unexpected length");
    // The tag exists only after the final call; it goes right behind the ciphertext.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(kAesGcmTagSize),
                            body + plain.size()) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM seal tag");
    return out;
}

Data aesGcmOpen(ByteView key, ByteView sealed, ByteView additionalData) {
    const EVP_CIPHER* cipher = cipherFor(CipherMode::GCM, key.size());
    // Anything under 28 bytes would make the unsigned subtraction below wrap round. Exactly 28 is
    // accepted as an empty body.
    if (sealed.size() < kAesGcmNonceSize + kAesGcmTagSize) throw CryptoError("AES-GCM open: message too short");
    const std::size_t bodySize = sealed.size() - kAesGcmNonceSize - kAesGcmTagSize;
    ByteView nonce = sealed.first(kAesGcmNonceSize);
    ByteView body = sealed.subspan(kAesGcmNonceSize, bodySize);
    ByteView tag = sealed.last(kAesGcmTagSize);
    auto ctx = cipherNewContext();
    if (EVP_DecryptInit_ex2(ctx.get(), cipher, key.data(), nonce.data(), nullptr) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM open");
    int written = 0;
    if (!additionalData.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &written, additionalData.data(), cipherLength(additionalData.size())) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM open");
    // One spare byte keeps data() valid for an empty body.
    Data out(bodySize + 1);
    written = 0;
    // What this writes is not yet authenticated; it may leave the function only after the final
    // call succeeds.
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, body.data(), cipherLength(body.size())) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM open");
    // The expected tag has to be set before the final call, which compares it. The cast is needed
    // because the control call takes a non-const pointer.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(kAesGcmTagSize),
                            const_cast<std::uint8_t*>(tag.data())) != 1)
        throw CryptoError::fromOpenSsl("AES-GCM open tag");
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        // Never hand out plaintext that failed authentication.
        OPENSSL_cleanse(out.data(), out.size());
        // The exception carries its own text, so any queued reasons are dropped, or a later
        // failure would report them as its own.
        clearOpenSslErrors();
        throw CryptoError("AES-GCM open: message or key does not authenticate");
    }
    // Also drops the spare byte.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace platform::security
