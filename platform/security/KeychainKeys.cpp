/*
 * Stores RSA keys as plain keychain items and rebuilds key objects from them. Adding encodes the
 * key, puts a kind byte in front and files the result under kKeyService with the tag as account.
 * Reading finds that item, checks and strips the byte, then parses the rest. Both kinds use the
 * same service and account, so a tag stands for one half of a pair; keeping both halves takes two
 * tags.
 */
#include "platform/security/KeychainKeys.h"

#include "platform/security/CryptoError.h"
#include "platform/security/Keychain.h"
#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"

namespace platform::security {

namespace {

// The first byte of an item's data says which half of a pair it holds.
constexpr char kPrivateKind = 'S';
// These letters are part of the stored data: after a change to either one, items written earlier
// would read as absent.
constexpr char kPublicKind = 'P';

}  // namespace

KeychainKeys::KeychainKeys(std::shared_ptr<Keychain> keychain) : keychain_(std::move(keychain)) {}

KeychainKeys::KeychainKeys() : KeychainKeys(Keychain::shared()) {}

KeychainStatus KeychainKeys::addItem(const std::string& tag, char kind, Data data) {
    if (!keychain_) return KeychainStatus::Failure;
    KeychainItem item;
    item.service = kKeyService;
    item.account = tag;
    item.label = tag;
    item.accessibility = std::string(kAccessibleAfterFirstUnlockThisDeviceOnly);
    item.data.reserve(data.size() + 1);
    // The kind byte must come first, since itemData looks only at the front: a 294-byte DER public
    // key is stored as 295 bytes beginning with 'P'.
    item.data.push_back(static_cast<std::uint8_t>(kind));
    item.data.insert(item.data.end(), data.begin(), data.end());
    return keychain_->add(item);
}

std::optional<Data> KeychainKeys::itemData(const std::string& tag, char kind) const {
    if (!keychain_) return std::nullopt;
    const auto item = keychain_->find(kKeyService, tag);
    // A key of the other kind counts as no key, so asking for the public key under a private key's
    // tag gives null. The empty check has to precede front(), which needs at least one byte.
    if (!item || item->data.empty() || item->data.front() != static_cast<std::uint8_t>(kind)) return std::nullopt;
    return Data(item->data.begin() + 1, item->data.end());
}

KeychainStatus KeychainKeys::addPrivateKey(const std::string& tag, const RsaPrivateKey& key) {
    const std::string pem = key.toPem();
    return addItem(tag, kPrivateKind, Data(pem.begin(), pem.end()));
}

KeychainStatus KeychainKeys::addPublicKey(const std::string& tag, const RsaPublicKey& key) {
    return addItem(tag, kPublicKind, key.toDer());
}

std::optional<RsaPrivateKey> KeychainKeys::privateKey(const std::string& tag) const {
    const auto data = itemData(tag, kPrivateKind);
    if (!data) return std::nullopt;
    try {
        return RsaPrivateKey::fromPem(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    } catch (const CryptoError&) {
        // Data that has the right kind byte but does not parse is reported like a missing key, not
        // as an exception.
        return std::nullopt;
    }
}

std::optional<RsaPublicKey> KeychainKeys::publicKey(const std::string& tag) const {
    const auto data = itemData(tag, kPublicKind);
    if (!data) return std::nullopt;
    try {
        return RsaPublicKey::fromDer(*data);
    } catch (const CryptoError&) {
        return std::nullopt;
    }
}

std::optional<Data> KeychainKeys::publicKeyBits(const std::string& tag) const {
    const auto key = publicKey(tag);
    if (!key) return std::nullopt;
    return key->toPkcs1Der();
}

KeychainStatus KeychainKeys::remove(const std::string& tag) {
    if (!keychain_) return KeychainStatus::Failure;
    // The kind is not checked here: whichever half is stored under the tag goes.
    return keychain_->remove(kKeyService, tag);
}

}  // namespace platform::security
