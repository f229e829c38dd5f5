#pragma once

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
//
// Wrapping a key with RSA costs as much as encrypting a hundred entries, so keys are made and
// wrapped ahead of need on a thread of the processor, which keeps up to `preparedKeys` of them
// ready (refilled once half are taken); each is handed out once, and those left are wiped when
// the processor ends. When none is ready (the first
// key, or keys asked for faster than they are made) the key is made on the calling thread.
class DiagnosticsCryptProcessor {
public:
    static constexpr std::uint8_t CRYPT_BYTE_VERSION = 2;
    static constexpr std::uint8_t CRYPT_BYTE_TYPE_KEY_AND_LOG = 1;
    static constexpr std::uint8_t CRYPT_BYTE_TYPE_LOG = 2;

    // `preparedKeys` 0: no thread, every key is made when it is due.
    explicit DiagnosticsCryptProcessor(std::size_t preparedKeys);
    ~DiagnosticsCryptProcessor();
    DiagnosticsCryptProcessor(const DiagnosticsCryptProcessor&) = delete;
    DiagnosticsCryptProcessor& operator=(const DiagnosticsCryptProcessor&) = delete;

    // False without the service's key, or when the last key could not be made.
    bool canEncrypt() const { return publicKey_.has_value() && !keyFailed_; }
    // Replaces the current key with a fresh one (prepared, or made now).
    bool rotateKey();
    // Appends the envelope of `plain` to `out`, which stays as it was when encryption fails
    // (false). The first entry takes a key.
    bool encryptAndPackage(bool carryKey, std::string_view plain, std::string& out);
    // The size of that envelope.
    std::size_t packagedSize(bool carryKey, std::size_t plainSize) const;

private:
    // A fresh key, wrapped for the service, with its key schedule made.
    struct WrappedKey {
        platform::Data wrapped;
        std::unique_ptr<platform::security::AesCbcEncryptor> encryptor;
    };
    class KeySupply;

    static std::optional<WrappedKey> makeKey(const platform::security::RsaPublicKey& publicKey);
    // Drops the current key and takes a fresh one (prepared, or made now); false, and no key,
    // when none can be made.
    bool generateAesKey();

    std::optional<platform::security::RsaPublicKey> publicKey_;
    std::unique_ptr<KeySupply> supply_;
    bool keyFailed_ = false;
    platform::Data wrappedKey_;
    // The current key, expanded once for all the entries it encrypts; null until the first entry.
    std::unique_ptr<platform::security::AesCbcEncryptor> encryptor_;
    // The packet of the entry being written, kept so that its storage is reused.
    platform::Data packet_;
    // Initialisation vectors are drawn from the secure generator 256 at a time: each entry still
    // gets 16 fresh bytes of its own, at a fraction of the cost of one call per entry.
    platform::Data ivPool_;
    std::size_t ivPoolUsed_ = 0;
};
