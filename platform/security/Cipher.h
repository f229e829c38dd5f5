#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"

namespace platform::security {

// AES. Keys of 16, 24 or 32 bytes select AES-128, -192 or -256. Every failure (bad key or IV
// length, bad padding, tampered message) throws CryptoError.

enum class CipherPadding {
    PKCS7,  // the usual block padding; decrypting checks it
    None,   // the input must be a whole number of 16-byte blocks
};

inline constexpr std::size_t kAesBlockSize = 16;

// CBC with a 16-byte IV.
Data aesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, CipherPadding padding = CipherPadding::PKCS7);
Data aesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, CipherPadding padding = CipherPadding::PKCS7);

// AES-CBC with PKCS7 padding for many messages under one key: the key schedule and the cipher
// context are made once, and each message goes straight into the caller's buffer. The caller
// still gives every message a fresh IV. Not shared between threads.
class AesCbcEncryptor {
public:
    // Throws CryptoError for a key of the wrong size.
    explicit AesCbcEncryptor(ByteView key);
    ~AesCbcEncryptor();  // the key schedule is wiped
    AesCbcEncryptor(const AesCbcEncryptor&) = delete;
    AesCbcEncryptor& operator=(const AesCbcEncryptor&) = delete;

    // The ciphertext size of a message of `plainSize` bytes.
    static constexpr std::size_t encryptedSize(std::size_t plainSize) {
        return (plainSize / kAesBlockSize + 1) * kAesBlockSize;
    }
    // Encrypts `plain` followed by `trailer` under `iv` into `out`, which must hold
    // encryptedSize(plain.size() + trailer.size()) bytes and must not overlap the inputs; returns
    // the bytes written (that size). Throws CryptoError, with `out` wiped, on any failure.
    std::size_t encrypt(ByteView iv, ByteView plain, std::uint8_t* out, ByteView trailer = {});

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// GCM with a fresh random 12-byte nonce: the result is nonce || ciphertext || 16-byte tag. The
// additional data is authenticated with the message but not carried in it.
inline constexpr std::size_t kAesGcmNonceSize = 12;
inline constexpr std::size_t kAesGcmTagSize = 16;
Data aesGcmSeal(ByteView key, ByteView plain, ByteView additionalData = {});
// Throws CryptoError if the message, its tag or the additional data do not match the key.
Data aesGcmOpen(ByteView key, ByteView sealed, ByteView additionalData = {});

}  // namespace platform::security
