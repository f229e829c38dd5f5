#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Tarvo::Sql {
class Sql;
}

namespace Tarvo::Key {

// One user's key store: named keys for the user's encrypted databases, each created at random the
// first time its name is asked for and the same ever after.
//
// The keys live in an encrypted database ("TarvoKeyStore_<owner>.sqlite" in the per-user data
// folder) whose key, the store's unlock key, is kept in the device keychain
// (platform::security::Keychain::shared(), service "TarvoKeyStore", account the owner's id) and
// nowhere else. Each key is sealed (AES-256-GCM) under a key derived from the unlock key and the
// entry's own random salt, bound to its name. A store is locked until `unlock` and after `lock`.
// Thread-safe.
class Store {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr const char* kKeychainService = "TarvoKeyStore";

    // A locked store of that user; nothing is read yet.
    static std::shared_ptr<Store> create(std::int64_t ownerUuid);

    struct Passkey;
    Store(const Passkey&, std::int64_t ownerUuid);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the store with the unlock key from the keychain. The first time (no unlock key yet) a
    // random one is made and kept there. A store file that the unlock key cannot open (the key was
    // lost with the keychain, or the file is damaged) is replaced by an empty one: the keys it held
    // are gone, so the databases under them must be made anew. False when the store cannot be
    // opened even so, or the keychain refuses the new key; the store then stays locked.
    bool unlock();
    // Forgets the unlock key and closes the file.
    void lock();
    bool isLocked() const;

    // The key of that name (kKeySize bytes, any byte values), made and stored the first time.
    // Throws KXException "Key store is locked cannot access requested key" while locked,
    // CryptoException when a stored entry does not open (tampered), DatabaseAccessException when
    // the file cannot be read or written.
    std::string key(const std::string& name);
    // The key of that name when it is stored; none is made. Throws as `key` does.
    std::optional<std::string> storedKey(const std::string& name);

    std::int64_t ownerUuid() const { return ownerUuid_; }
    // The file of the store.
    std::string path() const;

    // Removes the key store files of every user and their unlock keys (at log-off). Stores still
    // open should be locked first.
    static void wipeFiles();

private:
    bool openLocked(const std::string& unlockKey);

    const std::int64_t ownerUuid_;
    mutable std::mutex storeMutex_;  // guards unlockKey_ and session_
    std::string unlockKey_;
    std::unique_ptr<Sql::Sql> session_;
};

struct Store::Passkey {
private:
    Passkey() = default;
    friend class Store;
};

}  // namespace Tarvo::Key
