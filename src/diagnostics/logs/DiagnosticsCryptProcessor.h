#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/security/Cipher.h"
#include "platform/security/RsaPublicKey.h"

// Encrypts the entries of the general log so that only the log service can read them. Each entry
// is AES-128-CBC under a key of the processor; the key, wrapped with the service's RSA public key
// (the bundle's "diagnosticsPubKey.crt"), travels in some entries, so every batch of a file can
// be read from its first entry on. The device never decrypts.
//
// Envelope: {"KXCL":"<Base64 of the packet>"}; packet, big-endian: version 2, type (1 key and
// log, 2 log), [key length u32, wrapped key], IV length u32 (16), IV, ciphertext length u64,
// ciphertext of (entry ‖ four-byte marker). Used under its logger's lock only.
class DiagnosticsCryptProcessor {
public:
    static constexpr std::uint8_t CRYPT_BYTE_VERSION = 2;
    static constexpr std::uint8_t CRYPT_BYTE_TYPE_KEY_AND_LOG = 1;
    static constexpr std::uint8_t CRYPT_BYTE_TYPE_LOG = 2;

    DiagnosticsCryptProcessor();
    ~DiagnosticsCryptProcessor();
    DiagnosticsCryptProcessor(const DiagnosticsCryptProcessor&) = delete;
    DiagnosticsCryptProcessor& operator=(const DiagnosticsCryptProcessor&) = delete;

    bool canEncrypt() const { return keyReady_; }
    bool generateAesKey();
    bool rotateKey();
    // `out` is cleared first and stays empty when encryption fails.
    void encryptAndPackage(bool carryKey, std::string_view plain, std::string& out);

private:
    bool keyReady_ = false;
    std::array<std::uint8_t, 16> aesKey_{};
    platform::Data wrappedKey_;
    std::optional<platform::security::RsaPublicKey> publicKey_;
    // The current key, expanded once for all the entries it encrypts.
    std::unique_ptr<platform::security::AesCbcEncryptor> encryptor_;
    // The packet of the entry being written, kept so that its storage is reused.
    platform::Data packet_;
    // Initialisation vectors are drawn from the secure generator 64 at a time: each entry still
    // gets 16 fresh bytes of its own, at a fraction of the cost of one call per entry.
    platform::Data ivPool_;
    std::size_t ivPoolUsed_ = 0;
};
