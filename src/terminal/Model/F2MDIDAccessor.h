#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::security {
class RsaPrivateKey;
class RsaPublicKey;
}  // namespace platform::security

// The device's identity towards the terminal login, and the user's terminal token: the device key
// pair (made at the first V-Fob login; its public half goes with each V-Fob login until the
// gateway registers it, its private half then signs the gateway's challenges), the device id the
// gateway hands back ("mdid", a user default) and the per-user token that lets the next launch
// resume without a V-Fob code. Either both keys are there or none is and nothing of the identity
// is kept: construction with only one wipes the rest. Main thread (the keychain is thread-safe).
class F2MDIDAccessor {
public:
    static constexpr const char* kPublicKeyTag = "com.kestrolan.mobile.mdid.publicKey";
    static constexpr const char* kPrivateKeyTag = "com.kestrolan.mobile.mdid.privateKey";
    static constexpr const char* kMDIDKey = "mdid";
    static constexpr const char* kAuthTokenKey = "com.kestrolan.mobile.everplace.citrixAuthTokenKey";
    static constexpr unsigned kKeyBits = 2048;

    F2MDIDAccessor();
    ~F2MDIDAccessor();
    F2MDIDAccessor(const F2MDIDAccessor&) = delete;
    F2MDIDAccessor& operator=(const F2MDIDAccessor&) = delete;

    bool hasKeys() const { return privateKey_ != nullptr; }
    // A new key pair in the keychain; on failure (logged) the keys stay unset.
    void generateKeys();
    // The public key as PEM ("PUBLIC KEY"), built from its raw bits; none without one.
    std::optional<std::string> publicKeyPEM() const;
    std::optional<std::int32_t> mdid() const;
    void setMDID(std::int32_t mdid);
    // Base64 of the RSA PKCS #1 v1.5 signature of the challenge's UTF-8 bytes; none without a
    // private key or when signing fails.
    std::optional<std::string> signChallengeSHA1(const std::string& challenge) const;
    std::optional<std::string> signChallengeSHA256(const std::string& challenge) const;

    // The token of the current user ("userKey"); none deletes it.
    void storeAuthToken(const std::optional<std::string>& token);
    std::optional<std::string> retrieveAuthToken() const;
    void clearStoredAuthToken();
    // Both keys, the device id and the current user's token.
    void deleteKeysAndToken();
    // The named user's token (the log-off wipe, when "userKey" is already gone).
    static void clearStoredAuthTokenOfUser(const std::string& user);

    // DER length bytes: one byte below 128, else 0x80 + n followed by n big-endian bytes.
    static platform::Data asn1EncodedLength(std::size_t length);
    // Lines of 64 characters joined by line feeds, no trailing line feed.
    static std::string wrapString(const std::string& text);

private:
    std::optional<std::string> sign(const std::string& challenge, bool sha256) const;

    std::shared_ptr<const platform::security::RsaPublicKey> publicKey_;
    std::shared_ptr<const platform::security::RsaPrivateKey> privateKey_;
};
