#include "src/foundation/kxcpplib/DataSecKey.h"

#include "platform/security/CryptoError.h"
#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"
#include "src/foundation/kxcpplib/DataSecKeyException.h"

namespace DataSecKey {

namespace {

bool dataSecKeyIsPkcs1(std::uint32_t padding) {
    return padding == PaddingPKCS1 || (padding >= PaddingPKCS1MD2 && padding <= PaddingPKCS1SHA1);
}

}  // namespace

std::optional<platform::security::RsaPublicKey> createPublicKeyFromPem(const std::vector<std::uint8_t>& certificate) {
    try {
        return platform::security::RsaPublicKey::fromCertificate(certificate);
    } catch (const platform::security::CryptoError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encryptWithPublicKey(const std::vector<std::uint8_t>& plain,
                                                              const platform::security::RsaPublicKey& key,
                                                              std::uint32_t padding) {
    const std::size_t blockSize = key.size();
    if (padding == PaddingNone) {
        if (plain.size() != blockSize) {
            throw DataSecKeyException("plain text length must match block size when padding is none");
        }
        // Unpadded RSA is deterministic and malleable, so no key operation of this system offers it
        // (nothing here encrypts without padding): the length is checked, and nothing comes back.
        return std::nullopt;
    }
    if (!dataSecKeyIsPkcs1(padding)) throw DataSecKeyException("unknown padding format");
    if (plain.size() + 11 > blockSize) {
        throw DataSecKeyException("plain text length must be 11 bytes smaller then block size when padding is pkcs11");
    }
    try {
        return key.encryptPkcs1(plain);
    } catch (const platform::security::CryptoError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> decryptWithPrivateKey(const std::vector<std::uint8_t>& cipher,
                                                               const platform::security::RsaPrivateKey& key,
                                                               std::uint32_t padding) {
    if (cipher.size() != key.size()) throw DataSecKeyException("cipher text length must match block size");
    if (!dataSecKeyIsPkcs1(padding)) return std::nullopt;
    try {
        return key.decryptPkcs1(cipher);
    } catch (const platform::security::CryptoError&) {
        return std::nullopt;
    }
}

}  // namespace DataSecKey
