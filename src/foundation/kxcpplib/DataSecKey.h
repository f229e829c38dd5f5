#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::security {
class RsaPublicKey;
class RsaPrivateKey;
}  // namespace platform::security

// RSA on byte buffers: the public key of a certificate and PKCS#1 encryption with it (the push-token
// registration encrypts the device token for the notification service).
namespace DataSecKey {

// The platform's padding codes.
enum Padding : std::uint32_t {
    PaddingNone = 0,
    PaddingPKCS1 = 1,
    PaddingPKCS1MD2 = 0x8000,
    PaddingPKCS1MD5 = 0x8001,
    PaddingPKCS1SHA1 = 0x8002,
};

// The public key of a DER-encoded X.509 certificate (despite the name, DER, not PEM text);
// nothing when the bytes are no certificate with an RSA key.
std::optional<platform::security::RsaPublicKey> createPublicKeyFromPem(const std::vector<std::uint8_t>& certificate);

// Throws DataSecKeyException when the plain text does not fit the padding (none: exactly one block;
// PKCS#1 kinds: at most one block less 11 bytes) or the padding is unknown. Nothing when the
// platform cannot encrypt (it offers no unpadded RSA, so padding none always gives nothing).
std::optional<std::vector<std::uint8_t>> encryptWithPublicKey(const std::vector<std::uint8_t>& plain,
                                                              const platform::security::RsaPublicKey& key,
                                                              std::uint32_t padding);

// Throws DataSecKeyException unless the cipher text is exactly one block; nothing when decryption
// fails (wrong key, bad padding, or a padding the platform does not offer).
std::optional<std::vector<std::uint8_t>> decryptWithPrivateKey(const std::vector<std::uint8_t>& cipher,
                                                               const platform::security::RsaPrivateKey& key,
                                                               std::uint32_t padding);

}  // namespace DataSecKey
