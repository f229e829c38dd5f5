#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include <openssl/crypto.h>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/security/Digest.h"
#include "platform/security/Keychain.h"
#include "platform/security/Pbkdf2.h"
#include "platform/security/Random.h"
#include "platform/text/Strings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

using UserStoreText = TarvoTransportUserStore::Text;

// Keychain keys.
constexpr const char* kUserStoreSecretKey = "secretKey";
constexpr const char* kUserStorePasswordHashKey = "passwordHashKey";
constexpr const char* kUserStorePasswordSaltKey = "passwordSaltKey";
constexpr const char* kUserStoreDeviceUuidKey = "deviceUuid";
// User-defaults keys ("ttlTimeKey" is also a global keychain item).
constexpr const char* kUserStoreUserKey = "userKey";
constexpr const char* kUserStoreSaltKey = "saltKey";
constexpr const char* kUserStoreUuidKey = "uuidKey";
constexpr const char* kUserStoreFirmIdKey = "firmIdKey";
constexpr const char* kUserStoreEmailKey = "emailKey";
constexpr const char* kUserStoreFullNameKey = "fullNameKey";
constexpr const char* kUserStoreUppercaseKey = "uppercaseKey";
constexpr const char* kUserStoreTtlTimeKey = "ttlTimeKey";
constexpr const char* kUserStoreGatewayAddressKey = "gatewayAddressKey";

constexpr std::size_t kUserStoreSaltBytes = 16;
constexpr std::size_t kUserStoreHashBytes = 32;
constexpr std::size_t kUserStoreLegacyHashDigits = 40;

platform::UserDefaults& userStoreDefaults() { return platform::UserDefaults::standard(); }

// The password hash of the last setLastUser is made on a global queue: it takes tens of
// milliseconds, and nothing needs it to show the session. Every change of the stored login moves
// the generation on, so that a hash finished after the login was cleared or replaced is dropped;
// reads that need the hash wait for it.
struct UserStorePendingHash {
    std::mutex mutex;  // guards the fields below and the hash item's writes
    std::condition_variable done;
    std::uint64_t generation = 0;
    bool pending = false;
};

UserStorePendingHash& userStorePendingHash() {
    static auto* pending = new UserStorePendingHash();  // used by queue work that may outlive statics
    return *pending;
}

// Moves the generation on: a hash still being made is not stored.
std::uint64_t userStoreNextGeneration() {
    auto& state = userStorePendingHash();
    std::lock_guard lock(state.mutex);
    state.pending = false;
    state.done.notify_all();
    return ++state.generation;
}

void userStoreWaitForHash() {
    auto& state = userStorePendingHash();
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return !state.pending; });
}

platform::Value userStoreValue(const UserStoreText& text) { return text ? platform::Value(*text) : platform::Value(); }

bool userStoreHasText(const UserStoreText& text) { return text && !text->empty(); }

UserStoreText userStoreUpper(const UserStoreText& text) {
    if (!text) return std::nullopt;
    return platform::text::toUpper(*text);
}

std::string userStoreHex(platform::security::ByteView bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

int userStoreHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool userStoreIsHex(std::string_view text) {
    for (char c : text)
        if (userStoreHexDigit(c) < 0) return false;
    return true;
}

// The bytes of `text` when it is exactly `bytes` bytes in hex; nullopt otherwise.
std::optional<platform::Data> userStoreUnhex(std::string_view text, std::size_t bytes) {
    if (text.size() != bytes * 2 || !userStoreIsHex(text)) return std::nullopt;
    platform::Data out(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(userStoreHexDigit(text[2 * i]) << 4 | userStoreHexDigit(text[2 * i + 1]));
    return out;
}

bool userStoreEqualInConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A random (version 4) UUID, upper case, 8-4-4-4-12, as the platform writes UUIDs.
std::string userStoreNewUuid() {
    platform::Data bytes = platform::security::randomBytes(16);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = userStoreHex(bytes, true);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// "<iterations>$<HEX>": PBKDF2-HMAC-SHA256 of the (upper-cased) password under the salt's bytes.
std::string userStorePbkdf2Hash(const std::string& upperPassword, const platform::Data& salt, std::uint32_t iterations) {
    const platform::Data derived = platform::security::pbkdf2Hmac(
        platform::security::DigestAlgorithm::SHA256, platform::security::bytesOf(upperPassword), salt, iterations,
        kUserStoreHashBytes);
    return std::to_string(iterations) + "$" + userStoreHex(derived, true);
}

// Whether `stored` (either hash form) was made from `upperPassword` under `salt`.
bool userStorePasswordMatches(const std::string& stored, const std::string& salt, const std::string& upperPassword) {
    try {
        const auto dollar = stored.find('$');
        if (dollar != std::string::npos) {
            const std::string_view count(stored.data(), dollar);
            std::uint32_t iterations = 0;
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
            if (error != std::errc() || end != count.data() + count.size() || iterations == 0 ||
                iterations > static_cast<std::uint32_t>(INT_MAX)) {
                return false;
            }
            const std::string_view hash = std::string_view(stored).substr(dollar + 1);
            const auto saltBytes = userStoreUnhex(salt, kUserStoreSaltBytes);
            if (hash.size() != kUserStoreHashBytes * 2 || !saltBytes) return false;
            return userStoreEqualInConstantTime(userStorePbkdf2Hash(upperPassword, *saltBytes, iterations), stored);
        }
        // Earlier versions: SHA-1 of salt + P + P + salt, the salt in signed decimal.
        if (stored.size() != kUserStoreLegacyHashDigits || !userStoreIsHex(stored)) return false;
        const std::string legacy =
            userStoreHex(platform::security::sha1(salt + upperPassword + upperPassword + salt), true);
        return userStoreEqualInConstantTime(legacy, stored);
    } catch (...) {
        return false;  // a hash that cannot be computed matches nothing
    }
}

// The platform's reading of a number in text: leading blanks, a sign, digits; 0 otherwise.
std::int64_t userStoreIntegerValue(const UserStoreText& text) {
    if (!text) return 0;
    std::string_view s(*text);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

UserStoreText userStoreKeychainItem(const UserStoreText& user, const char* key) {
    return TarvoTransportKeychain::getItemForUser(user, std::string(key));
}

// Deletes the item only when one is stored. A log-off clears the session time, the secret and the
// password twice over (forgetting the login, then the user), and a delete that finds nothing is a
// keychain error: the second pass must find nothing to delete rather than fail. False only when a
// stored item could not be deleted.
bool userStoreDeleteKeychainItem(const UserStoreText& user, const char* key) {
    if (!userStoreKeychainItem(user, key)) return true;
    return TarvoTransportKeychain::deleteItemForUser(user, std::string(key));
}

void userStoreLogDeleteLastUserFailure(int item) {
    switch (item) {
        case 1: KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "DeleteLastUser: Could not write Keychain data (1)."); break;
        case 2: KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "DeleteLastUser: Could not write Keychain data (2)."); break;
        default: KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "DeleteLastUser: Could not write Keychain data (3)."); break;
    }
}

}  // namespace

std::shared_ptr<TarvoTransportUserStore> TarvoTransportUserStore::store() {
    const bool phone = platform::Device::current().idiom() == platform::Device::Idiom::Phone;
    const std::string prefix = phone ? "IPHON_X-" : "IPAD_";

    Text identifier = TarvoTransportKeychain::getItemWithKey(std::string(kUserStoreDeviceUuidKey));
    if (!userStoreHasText(identifier)) {
        // Earlier versions on a device with a stored login took the device's own 40-character
        // identifier here. This platform has none, so a new identifier is made in every case.
        identifier = userStoreNewUuid();
        TarvoTransportKeychain::storeItemWithKey(std::string(kUserStoreDeviceUuidKey), identifier,
                                                 std::string(kTarvoTransportKeychainAccessGroupShared));
    }
    return std::make_shared<TarvoTransportUserStore>(prefix + *identifier);
}

TarvoTransportUserStore::Text TarvoTransportUserStore::username() { return userStoreDefaults().string(kUserStoreUserKey); }

TarvoTransportUserStore::Text TarvoTransportUserStore::fullname() { return userStoreDefaults().string(kUserStoreFullNameKey); }

std::int64_t TarvoTransportUserStore::userUuid() { return userStoreDefaults().integer(kUserStoreUuidKey); }

std::int64_t TarvoTransportUserStore::firmId() { return userStoreDefaults().integer(kUserStoreFirmIdKey); }

std::string TarvoTransportUserStore::gatewayAddress() {
    const Text address = userStoreDefaults().string(kUserStoreGatewayAddressKey);
    return userStoreHasText(address) ? *address : TarvoTransportSettings::defaultGatewayHost();
}

TarvoTransportUserStore::Text TarvoTransportUserStore::secret() const {
    const Text user = username();
    if (!userStoreHasText(user) || !hasGoodSalts()) return std::nullopt;
    return userStoreKeychainItem(user, kUserStoreSecretKey);
}

bool TarvoTransportUserStore::hasSharedSecret() const { return userStoreHasText(secret()); }

bool TarvoTransportUserStore::hasGoodSalts() const {
    const Text keychainSalt = userStoreKeychainItem(username(), kUserStorePasswordSaltKey);
    return !keychainSalt || keychainSalt == userStoreDefaults().string(kUserStoreSaltKey);
}

bool TarvoTransportUserStore::isLoggedIn() const {
    return !userStoreDefaults().object(kUserStoreTtlTimeKey).isNull() && hasGoodSalts() && hasSharedSecret();
}

int TarvoTransportUserStore::verifyUser(const Text& name) const {
    userStoreWaitForHash();
    const Text user = username();
    if (!userStoreHasText(user)) return kVerifyNoSuchUser;
    if (name && platform::text::compare(*name, *user, platform::text::CompareOptions::caseInsensitive) != 0) {
        return kVerifyNoSuchUser;
    }

    const Text secretText = userStoreKeychainItem(user, kUserStoreSecretKey);
    const Text hash = userStoreKeychainItem(user, kUserStorePasswordHashKey);
    const Text keychainSalt = userStoreKeychainItem(user, kUserStorePasswordSaltKey);
    const Text defaultsSalt = userStoreDefaults().string(kUserStoreSaltKey);
    const std::int64_t ttl =
        userStoreIntegerValue(TarvoTransportKeychain::getItemWithKey(std::string(kUserStoreTtlTimeKey)));

    if (keychainSalt && keychainSalt != defaultsSalt) return kVerifyIncomplete;
    if (!userStoreHasText(hash) || !userStoreHasText(secretText) || !userStoreHasText(defaultsSalt)) {
        return kVerifyIncomplete;
    }

    const double now = platform::Date::now().secondsSince1970;
    const double since = now - static_cast<double>(ttl);
    if (since > static_cast<double>(kLoginMaxAgeSeconds) || since < 0) return kVerifyExpired;
    return kVerifyValid;
}

int TarvoTransportUserStore::verifyUser(const Text& name, const Text& password) const {
    userStoreWaitForHash();
    const Text user = username();
    if (!userStoreHasText(user) || !name ||
        platform::text::compare(*name, *user, platform::text::CompareOptions::caseInsensitive) != 0) {
        return kVerifyNoSuchUser;
    }

    const Text hash = userStoreKeychainItem(user, kUserStorePasswordHashKey);
    if (!hash) return kVerifyIncomplete;
    const Text secretText = userStoreKeychainItem(user, kUserStoreSecretKey);
    const Text defaultsSalt = userStoreDefaults().string(kUserStoreSaltKey);
    if (hash->empty() || !userStoreHasText(secretText) || !userStoreHasText(defaultsSalt)) return kVerifyIncomplete;

    if (!password) return kVerifyWrongPassword;
    return userStorePasswordMatches(*hash, *defaultsSalt, *userStoreUpper(password)) ? kVerifyValid
                                                                                      : kVerifyWrongPassword;
}

void TarvoTransportUserStore::setLastUser(const Text& username, const Text& secret, const Text& password,
                                          std::int64_t userUuid, std::int64_t firmId, const Text& emailAddress,
                                          const Text& fullName) {
    // The generation moves before the keychain is held: the hash's writer takes them in that order.
    const std::uint64_t generation = userStoreNextGeneration();
    auto keychain = platform::security::Keychain::shared();
    platform::security::Keychain::ChangeSet changes(*keychain);  // one write of the keychain for all of it
    clearLastUserItems();

    const Text user = userStoreUpper(username);
    Text salt;
    platform::Data saltBytes;
    try {
        saltBytes = platform::security::randomBytes(kUserStoreSaltBytes);
        salt = userStoreHex(saltBytes, false);
    } catch (...) {
        // No salt could be made: the stored login stays incomplete rather than unsalted.
        salt.reset();
    }

    if (!TarvoTransportKeychain::storeItemForUser(user, std::string(kUserStoreSecretKey), secret)) {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "SetLastUserInfo: Could not write Keychain data (1).");
    }
    const bool hashToMake = password && salt;
    if (!hashToMake && !TarvoTransportKeychain::storeItemForUser(user, std::string(kUserStorePasswordHashKey), std::nullopt)) {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "SetLastUserInfo: Could not write Keychain data (2).");
    }
    if (!TarvoTransportKeychain::storeItemForUser(user, std::string(kUserStorePasswordSaltKey), salt)) {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "SetLastUserInfo: Coult not write Keychain data (3).");
    }
    if (changes.commit() != platform::security::KeychainStatus::Success) {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "SetLastUserInfo: Could not write Keychain data.");
    }

    auto& defaults = userStoreDefaults();
    defaults.set(kUserStoreUserKey, userStoreValue(user));
    defaults.set(kUserStoreSaltKey, userStoreValue(salt));
    defaults.set(kUserStoreUuidKey, platform::Value(userUuid));
    defaults.set(kUserStoreFirmIdKey, platform::Value(firmId));
    defaults.set(kUserStoreEmailKey, userStoreValue(emailAddress));
    defaults.set(kUserStoreUppercaseKey, platform::Value(true));
    defaults.set(kUserStoreFullNameKey, userStoreValue(fullName));
    defaults.synchronize();

    if (!hashToMake) return;
    {
        auto& state = userStorePendingHash();
        std::lock_guard lock(state.mutex);
        if (state.generation != generation) return;
        state.pending = true;
    }
    const std::uint32_t iterations = TarvoTransportSettings::passwordHashIterations();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Default)
        ->async([keychain, user, upperPassword = *userStoreUpper(password), saltBytes, iterations, generation] {
            Text hash;
            try {
                hash = userStorePbkdf2Hash(upperPassword, saltBytes, iterations);
            } catch (...) {
                hash.reset();  // the stored login stays incomplete
            }
            auto& state = userStorePendingHash();
            std::lock_guard lock(state.mutex);
            if (state.generation != generation) return;  // cleared or replaced meanwhile
            if (hash && !TarvoTransportKeychain::storeItemForUser(user, std::string(kUserStorePasswordHashKey), hash)) {
                KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "SetLastUserInfo: Could not write Keychain data (2).");
            }
            state.pending = false;
            state.done.notify_all();
        });
}

void TarvoTransportUserStore::waitUntilSaved() const { userStoreWaitForHash(); }

void TarvoTransportUserStore::clearLastUser() {
    userStoreNextGeneration();
    platform::security::Keychain::ChangeSet changes(*platform::security::Keychain::shared());
    const std::vector<int> removed = clearLastUserItems();
    // A set that does not reach the store keeps every item it removed: each removal failed.
    if (changes.commit() != platform::security::KeychainStatus::Success) {
        for (const int item : removed) userStoreLogDeleteLastUserFailure(item);
    }
}

std::vector<int> TarvoTransportUserStore::clearLastUserItems() {
    std::vector<int> removed;
    const Text user = username();
    if (userStoreHasText(user)) {
        int item = 0;
        for (const char* key : {kUserStoreSecretKey, kUserStorePasswordHashKey, kUserStorePasswordSaltKey}) {
            ++item;
            if (!userStoreKeychainItem(user, key)) continue;  // nothing to remove
            if (TarvoTransportKeychain::deleteItemForUser(user, std::string(key))) {
                removed.push_back(item);
            } else {
                userStoreLogDeleteLastUserFailure(item);
            }
        }
    }
    auto& defaults = userStoreDefaults();
    for (const char* key : {kUserStoreUserKey, kUserStoreSaltKey, kUserStoreTtlTimeKey, kUserStoreUuidKey,
                            kUserStoreFirmIdKey, kUserStoreEmailKey}) {
        defaults.remove(key);
    }
    defaults.synchronize();
    return removed;
}

void TarvoTransportUserStore::setTtl() {
    const auto now = static_cast<long>(std::floor(platform::Date::now().secondsSince1970));
    auto& defaults = userStoreDefaults();
    defaults.set(kUserStoreTtlTimeKey, platform::Value(static_cast<std::int64_t>(now)));
    // Saved at once, by the defaults' writing thread: every login and unlock sets it on the main
    // thread, which would otherwise wait for two disk syncs (the file and its folder) right on
    // the way to the user's first screen.
    defaults.synchronizeSoon();
    TarvoTransportKeychain::storeItemWithKey(std::string(kUserStoreTtlTimeKey), std::to_string(now));
}

void TarvoTransportUserStore::clearTtl() {
    auto& defaults = userStoreDefaults();
    defaults.remove(kUserStoreTtlTimeKey);
    defaults.synchronize();
    userStoreDeleteKeychainItem(std::string(), kUserStoreTtlTimeKey);
}

void TarvoTransportUserStore::clearTtlSecretAndPassword() {
    userStoreNextGeneration();
    const Text user = username();
    if (userStoreHasText(user)) {
        if (!userStoreDeleteKeychainItem(user, kUserStoreSecretKey)) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "ClearAllTTL: Could not write Keychain data (1).");
        }
        if (!userStoreDeleteKeychainItem(user, kUserStorePasswordHashKey)) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "ClearAllTTL: Could not write Keychain data (2).");
        }
        if (!userStoreDeleteKeychainItem(user, kUserStorePasswordSaltKey)) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "ClearAllTTL: Could not write Keychain data (3).");
        }
    }
    clearTtl();
}
