/*
 * Keeps the device key pair in the keychain under two fixed tags, with copies in memory for
 * signing, and the device id in the user defaults. The constructor loads the pair, and
 * generateKeys() replaces it. Signing uses the copy in memory, while publicKeyPEM() reads the raw
 * bits from the keychain again. The token is kept per user through KXACitrixKeychainAccessor, so
 * its methods depend on a current user being set, except the one that takes a name.
 */
#include "src/terminal/Model/F2MDIDAccessor.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/security/CryptoError.h"
#include "platform/security/Digest.h"
#include "platform/security/KeychainKeys.h"
#include "platform/security/RsaPrivateKey.h"
#include "platform/security/RsaPublicKey.h"
#include "src/foundation/kxlib/Base64Wrapper.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Model/KXACitrixKeychainAccessor.h"

namespace sec = platform::security;

namespace {

// The AlgorithmIdentifier of rsaEncryption with NULL parameters.
constexpr std::uint8_t kRsaAlgorithmIdentifier[15] = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86,
                                                      0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};

}  // namespace

// Looks the halves up separately, so that the log shows which one is absent; -25300 is the
// Security framework's errSecItemNotFound.
F2MDIDAccessor::F2MDIDAccessor() {
    sec::KeychainKeys keys;
    if (auto key = keys.publicKey(kPublicKeyTag)) publicKey_ = std::make_shared<const sec::RsaPublicKey>(*key);
    else KXLOG_INFO(KXConsoleCategory::CITRIX, "SecItemCopyMatching %ld", -25300L);
    if (auto key = keys.privateKey(kPrivateKeyTag)) privateKey_ = std::make_shared<const sec::RsaPrivateKey>(*key);
    else KXLOG_INFO(KXConsoleCategory::CITRIX, "SecItemCopyMatching %ld", -25300L);
    // Also true when neither key exists, as on a first launch. A device id or token left without
    // its keys is then removed as well.
    if (!publicKey_ || !privateKey_) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "We need both keys for MDID, which we don't, deleting state");
        deleteKeysAndToken();
    }
}

F2MDIDAccessor::~F2MDIDAccessor() = default;

void F2MDIDAccessor::generateKeys() {
    try {
        // Generated before the old pair is removed: if this throws, the keychain still holds the
        // previous keys.
        const auto pair = sec::RsaPrivateKey::generate(kKeyBits);
        sec::KeychainKeys keys;
        // Clears both tags first, so that the new halves do not meet older items stored under
        // them.
        keys.remove(kPublicKeyTag);
        keys.remove(kPrivateKeyTag);
        const auto publicStatus = keys.addPublicKey(kPublicKeyTag, pair.publicKey());
        const auto privateStatus = keys.addPrivateKey(kPrivateKeyTag, pair);
        if (publicStatus != sec::KeychainStatus::Success || privateStatus != sec::KeychainStatus::Success) {
            KXLOG_ERROR(KXConsoleCategory::CITRIX, "SecKeyGeneratePair failed %s", std::string(sec::toString(privateStatus)));
            // One half may have been stored before the other failed. Removing both keeps the rule
            // that the keychain holds a whole pair or nothing.
            keys.remove(kPublicKeyTag);
            keys.remove(kPrivateKeyTag);
            return;
        }
        // Set only after both halves are stored, so a new pair that would be lost at the next
        // launch is never used for signing.
        publicKey_ = std::make_shared<const sec::RsaPublicKey>(pair.publicKey());
        privateKey_ = std::make_shared<const sec::RsaPrivateKey>(pair);
    } catch (const sec::CryptoError& error) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "SecKeyGeneratePair failed %s", std::string(error.what()));
    }
}

// 300 is 0x012C: the loop puts 2C in front, then 01, and the count byte 0x80 + 2 goes before them,
// giving 82 01 2C. Zero takes the short form, a single 00.
platform::Data F2MDIDAccessor::asn1EncodedLength(std::size_t length) {
    if (length < 128) return {static_cast<std::uint8_t>(length)};
    platform::Data bytes;
    for (std::size_t rest = length; rest > 0; rest >>= 8) bytes.insert(bytes.begin(), static_cast<std::uint8_t>(rest & 0xFF));
    bytes.insert(bytes.begin(), static_cast<std::uint8_t>(0x80 + bytes.size()));
    return bytes;
}

std::string F2MDIDAccessor::wrapString(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    // The strict comparison leaves a last piece of up to 64 characters for the append below, so
    // text of exactly 64 gets no line feed. 130 characters give lines of 64, 64 and 2.
    while (text.size() - at > 64) {
        out.append(text, at, 64);
        out.push_back('\n');
        at += 64;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::optional<std::string> F2MDIDAccessor::publicKeyPEM() const {
    const auto bits = sec::KeychainKeys().publicKeyBits(kPublicKeyTag);
    if (!bits) {
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "SecItemCopyMatching %ld", -25300L);
        return std::nullopt;
    }
    if (bits->empty()) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "SecItemCopyMatching did not return key bits");
        return std::nullopt;
    }
    // A DER BIT STRING starts with the count of unused bits in its last byte, 0 here since the key
    // is whole bytes.
    platform::Data content{0x00};
    content.insert(content.end(), bits->begin(), bits->end());
    // The structure is built from the inside out, because each header needs the size of what it
    // encloses. For 270 raw key bytes the content is 271, the bit string 1 + 3 + 271 = 275, and
    // the outer sequence holds 15 + 275 = 290, encoded as 82 01 22.
    platform::Data bitString{0x03};
    const auto contentLength = asn1EncodedLength(content.size());
    bitString.insert(bitString.end(), contentLength.begin(), contentLength.end());
    bitString.insert(bitString.end(), content.begin(), content.end());
    platform::Data info{0x30};
    const auto infoLength = asn1EncodedLength(sizeof kRsaAlgorithmIdentifier + bitString.size());
    info.insert(info.end(), infoLength.begin(), infoLength.end());
    info.insert(info.end(), std::begin(kRsaAlgorithmIdentifier), std::end(kRsaAlgorithmIdentifier));
    info.insert(info.end(), bitString.begin(), bitString.end());
    const std::string body = wrapString(Base64Wrapper::stringByEncodingBytes(info.data(), info.size()));
    return "-----BEGIN PUBLIC KEY-----\n" + body + "\n-----END PUBLIC KEY-----\n";
}

// Accepts a number stored as integer or real, the latter cut towards zero. Any other type, such as
// a string, counts as no id.
std::optional<std::int32_t> F2MDIDAccessor::mdid() const {
    const auto value = platform::UserDefaults::standard().object(kMDIDKey);
    if (value.isNull()) return std::nullopt;
    if (value.isInteger()) return static_cast<std::int32_t>(value.intValue());
    if (value.isReal()) return static_cast<std::int32_t>(value.doubleValue());
    return std::nullopt;
}

void F2MDIDAccessor::setMDID(std::int32_t mdid) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kMDIDKey, platform::Value(static_cast<std::int64_t>(mdid)));
    defaults.synchronize();
}

// Shared by both public signing methods, which differ only in the digest. A CryptoError becomes
// none, so callers cannot tell a failed signature from an absent key except by the log.
std::optional<std::string> F2MDIDAccessor::sign(const std::string& challenge, bool sha256) const {
    if (!privateKey_) return std::nullopt;
    try {
        const auto signature = privateKey_->sign(sha256 ? sec::DigestAlgorithm::SHA256 : sec::DigestAlgorithm::SHA1, sec::bytesOf(challenge));
        return Base64Wrapper::stringByEncodingBytes(signature.data(), signature.size());
    } catch (const sec::CryptoError& error) {
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "SecKeyRawSign failed %s", std::string(error.what()));
        return std::nullopt;
    }
}

std::optional<std::string> F2MDIDAccessor::signChallengeSHA1(const std::string& challenge) const { return sign(challenge, false); }

std::optional<std::string> F2MDIDAccessor::signChallengeSHA256(const std::string& challenge) const { return sign(challenge, true); }

void F2MDIDAccessor::storeAuthToken(const std::optional<std::string>& token) {
    // None means delete, and a false result there may only mean that no user is set, so just a
    // failed store is logged.
    if (!KXACitrixKeychainAccessor::storeItemForCurrentUserWithKey(kAuthTokenKey, token) && token)
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "Could not store citrix auth token");
}

std::optional<std::string> F2MDIDAccessor::retrieveAuthToken() const {
    return KXACitrixKeychainAccessor::getItemForCurrentUserWithKey(kAuthTokenKey);
}

void F2MDIDAccessor::clearStoredAuthToken() { storeAuthToken(std::nullopt); }

void F2MDIDAccessor::clearStoredAuthTokenOfUser(const std::string& user) {
    KXACitrixKeychainAccessor::deleteItemForUserWithKey(user, kAuthTokenKey);
}

// A failed removal is logged and the rest still runs, so one refusal does not keep the other parts
// alive. Dropping the copies in memory makes hasKeys() false and signing return none at once. The
// token goes last and only for the current user: "userKey" must still be set when this is called,
// otherwise the token stays and has to be cleared by name.
void F2MDIDAccessor::deleteKeysAndToken() {
    sec::KeychainKeys keys;
    if (const auto status = keys.remove(kPublicKeyTag); status != sec::KeychainStatus::Success)
        KXLOG_WARN(KXConsoleCategory::CITRIX, "public key SecItemDelete failed %s", std::string(sec::toString(status)));
    if (const auto status = keys.remove(kPrivateKeyTag); status != sec::KeychainStatus::Success)
        KXLOG_WARN(KXConsoleCategory::CITRIX, "private key SecItemDelete failed %s", std::string(sec::toString(status)));
    publicKey_.reset();
    privateKey_.reset();
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(kMDIDKey);
    defaults.synchronize();
    clearStoredAuthToken();
}
