#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <utility>

// The last logged-in user, as the gateway login needs it across restarts: the user name and
// identity fields in the user defaults; the session secret and the salted password hash in the
// keychain; the time of the last login (a stored login is good for 10,800 seconds); the device
// identifier; the gateway address.
//
// The password is kept only as a PBKDF2-HMAC-SHA256 hash of its upper-cased text under a random
// 16-byte salt, stored as "<iterations>$<64 upper-case hex digits>" so that a later change of the
// configured iteration count still verifies older hashes; the salt is 32 lower-case hex digits.
// Hashes of earlier versions (40 hex digits of SHA-1 over salt + P + P + salt, the salt a signed
// decimal number) are still accepted.
//
// Nothing is cached but the device identifier: every query reads the defaults and the keychain
// afresh. No locks of its own (the keychain and the defaults are thread-safe): usable from any
// thread.
class TarvoTransportUserStore {
public:
    using Text = std::optional<std::string>;

    // Answers of verifyUser.
    static constexpr int kVerifyValid = 0;          // (with a password: it matches)
    static constexpr int kVerifyExpired = 1;
    static constexpr int kVerifyIncomplete = 2;
    static constexpr int kVerifyNoSuchUser = 3;
    static constexpr int kVerifyWrongPassword = 4;  // verifyUser(name, password) only

    // How long a stored login is good for, in seconds.
    static constexpr std::int64_t kLoginMaxAgeSeconds = 10800;

    // A new store; makes (and keeps in the keychain) the device identifier on first use.
    static std::shared_ptr<TarvoTransportUserStore> store();
    static std::shared_ptr<TarvoTransportUserStore> create() { return store(); }

    // "IPHON_X-<id>" on a phone, "IPAD_<id>" on a tablet; fixed at creation.
    const std::string& deviceId() const { return mDeviceId; }

    // From the defaults (the class forms are the ones: the store holds no state for them).
    static Text username();
    static Text fullname();
    static std::int64_t userUuid();
    static std::int64_t firmId();
    // "host" or "host:port"; the configured production gateway when none is stored.
    static std::string gatewayAddress();

    // The stored user's session secret; nullopt when no user is stored or the salts disagree.
    Text secret() const;
    bool hasSharedSecret() const;
    // The keychain's salt is absent or equals the defaults' salt.
    bool hasGoodSalts() const;
    // A login time is stored, the salts agree and a session secret exists.
    bool isLoggedIn() const;

    // kVerifyValid, kVerifyExpired, kVerifyIncomplete or kVerifyNoSuchUser; `name` (any case)
    // must be the stored user when given.
    int verifyUser(const Text& name = std::nullopt) const;
    // Offline check of a password (any letter case): kVerifyValid, kVerifyIncomplete,
    // kVerifyNoSuchUser or kVerifyWrongPassword.
    int verifyUser(const Text& name, const Text& password) const;

    // After a successful full login: replaces the stored user. The password hash is made on a
    // global queue (it takes tens of milliseconds of CPU); verifyUser waits for it.
    void setLastUser(const Text& username, const Text& secret, const Text& password, std::int64_t userUuid,
                     std::int64_t firmId, const Text& emailAddress, const Text& fullName);
    // Forgets the user's secret and password hash and the identity fields; the full name stays.
    void clearLastUser();
    // Returns once the password hash of the last setLastUser is stored (or was dropped).
    void waitUntilSaved() const;
    // The login time: now, or none.
    void setTtl();
    void clearTtl();
    // Forgets the login (secret, password hash, login time) but keeps the user name for the next
    // login screen.
    void clearTtlSecretAndPassword();

    explicit TarvoTransportUserStore(std::string deviceId) : mDeviceId(std::move(deviceId)) {}

private:
    // The stored user's items and identity fields, removed; the caller holds the keychain's change
    // set. Answers the numbers (1 secret, 2 password hash, 3 salt) of the items whose removal
    // waits on that set: each is lost when the set fails to reach the store.
    static std::vector<int> clearLastUserItems();
    std::string mDeviceId;
};
