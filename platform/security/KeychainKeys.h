#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/security/KeychainStatus.h"

namespace platform::security {

class Keychain;
class RsaPrivateKey;
class RsaPublicKey;

// The keychain's RSA key items, found by application tag, as the device keeps key pairs: a
// private key never leaves the keychain as bytes (it is stored there, under the keychain's own
// encryption, and handed out only as a key object that signs); a public key can also be read as
// its raw bits (the bare RSAPublicKey DER). Items live beside the generic-password items of the
// same keychain, in a service of their own. Thread-safe as the keychain is.
class KeychainKeys {
public:
    // The service the key items are kept under; no generic-password item of the system uses it.
    static constexpr const char* kKeyService = "platform.security.rsa-key";

    explicit KeychainKeys(std::shared_ptr<Keychain> keychain);
    // On the shared keychain.
    KeychainKeys();

    // DuplicateItem when a key with the tag is there already.
    KeychainStatus addPrivateKey(const std::string& tag, const RsaPrivateKey& key);
    KeychainStatus addPublicKey(const std::string& tag, const RsaPublicKey& key);
    // Null when there is no key of that kind under the tag (or its item cannot be read).
    std::optional<RsaPrivateKey> privateKey(const std::string& tag) const;
    std::optional<RsaPublicKey> publicKey(const std::string& tag) const;
    // The public key's raw bits; null as publicKey.
    std::optional<Data> publicKeyBits(const std::string& tag) const;
    // ItemNotFound when there is nothing under the tag.
    KeychainStatus remove(const std::string& tag);

private:
    std::optional<Data> itemData(const std::string& tag, char kind) const;
    KeychainStatus addItem(const std::string& tag, char kind, Data data);

    std::shared_ptr<Keychain> keychain_;
};

}  // namespace platform::security
