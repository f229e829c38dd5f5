/*
 * Keeps named random keys for one owner in an encrypted database file, whose unlock key lives in
 * the keychain. unlock() fetches or creates that unlock key and opens the database; until then,
 * and again after lock(), reading a key throws. Each key is sealed a second time under its own
 * cipher key, derived from the unlock key and a salt stored beside it. The session and the unlock
 * key in memory are shared state guarded by storeMutex_.
 */
#include "src/datacore/TarvoKey/Store.h"

#include <string.h>

#include <filesystem>
#include <system_error>

#include "platform/security/ByteView.h"
#include "platform/security/Cipher.h"
#include "platform/security/CryptoError.h"
#include "platform/security/Digest.h"
#include "platform/security/Keychain.h"
#include "platform/security/Random.h"
#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Key {

namespace {

// Both path() and wipeFiles() depend on this prefix; files written under another prefix would no
// longer be found by the wipe.
constexpr const char* kKeyStoreFilePrefix = "TarvoKeyStore_";
// Applies to new entries only, since each salt is stored with its entry and read back from there.
constexpr std::size_t kKeyStoreSaltSize = 16;
// The stored form's version (the database's user_version); the keys table exists from it on.
constexpr std::int64_t kKeyStoreVersion = 1;

// Secrets leave memory as soon as they are no longer needed.
template <typename Bytes>
void keyStoreWipe(Bytes& bytes) {
    // A plain memset before release may be optimized away as a dead store; explicit_bzero is not.
    // The size stays as it was, so the buffer then holds zeros.
    if (!bytes.empty()) explicit_bzero(bytes.data(), bytes.size());
}

// One keychain item per owner under the common service: owner 42 has the account "42".
std::string keyStoreAccount(std::int64_t ownerUuid) { return std::to_string(ownerUuid); }

// The key that seals one entry: HMAC-SHA-256 of the entry's salt under the unlock key, so no two
// entries share a cipher key even though they share the unlock key.
platform::Data keyStoreEntryKey(const std::string& unlockKey, const platform::Data& salt) {
    return platform::security::hmac(platform::security::DigestAlgorithm::SHA256,
                                    platform::security::bytesOf(unlockKey), salt);
}

}  // namespace

// The new store is locked and has touched neither file nor keychain; unlock() must succeed before
// keys can be read.
std::shared_ptr<Store> Store::create(std::int64_t ownerUuid) { return std::make_shared<Store>(Passkey(), ownerUuid); }

Store::Store(const Passkey&, std::int64_t ownerUuid) : ownerUuid_(ownerUuid) {}

Store::~Store() { lock(); }

// Owner 42 gets TarvoKeyStore_42.sqlite, so owners never share a file.
std::string Store::path() const {
    return Paths::databasePath(kKeyStoreFilePrefix + std::to_string(ownerUuid_) + ".sqlite");
}

bool Store::isLocked() const {
    std::lock_guard guard(storeMutex_);
    return session_ == nullptr;
}

void Store::lock() {
    std::lock_guard guard(storeMutex_);
    // Closes the database and makes isLocked() true. Locking a store that is already locked does
    // nothing more.
    session_.reset();
    keyStoreWipe(unlockKey_);
    unlockKey_.clear();
}

bool Store::unlock() {
    std::lock_guard guard(storeMutex_);
    // Unlocking again is cheap and leaves the open session and its key alone.
    if (session_) return true;

    auto keychain = platform::security::Keychain::shared();
    const std::string account = keyStoreAccount(ownerUuid_);
    std::string unlockKey;
    // An item of the wrong length cannot be a key made here and is treated like a missing one.
    if (auto item = keychain->find(kKeychainService, account); item && item->data.size() == kKeySize) {
        unlockKey.assign(item->data.begin(), item->data.end());
        keyStoreWipe(item->data);
    } else {
        // Clears the place for the item added below under the same service and account.
        if (item) keychain->remove(kKeychainService, account);
        // Whatever file there is was locked with a key that is gone.
        Sql::Database::removeFiles(path());
        platform::Data fresh = platform::security::randomBytes(kKeySize);
        // The accessibility class lets the item be read once the device has been unlocked after a
        // restart, and keeps it from moving to another device.
        platform::security::KeychainItem newItem{kKeychainService, account, {}, "Key store unlock key",
                                                 std::string(platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly),
                                                 fresh};
        const auto status = keychain->add(newItem);
        keyStoreWipe(newItem.data);
        unlockKey.assign(fresh.begin(), fresh.end());
        keyStoreWipe(fresh);
        // A key that was not kept would be gone at the next start, and a database locked with it
        // could not be opened again, so none is created.
        if (status != platform::security::KeychainStatus::Success) {
            KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Could not keep the key store's unlock key: %s",
                        std::string(platform::security::toString(status)));
            keyStoreWipe(unlockKey);
            return false;
        }
    }

    bool opened = openLocked(unlockKey);
    if (!opened) {
        KXLOG_WARN(KXConsoleCategory::TARVOQ, "Key store of %lld could not be opened; starting an empty one",
                   static_cast<long long>(ownerUuid_));
        // The second attempt starts without the old file, so keys stored in it are gone and key()
        // will make new ones for their names. The unlock key stays the same.
        Sql::Database::removeFiles(path());
        opened = openLocked(unlockKey);
    }
    if (opened) {
        unlockKey_ = std::move(unlockKey);
    } else {
        keyStoreWipe(unlockKey);
    }
    return opened;
}

// Runs under the mutex that unlock() already holds and takes no lock itself.
bool Store::openLocked(const std::string& unlockKey) {
    try {
        auto session = std::make_unique<Sql::Sql>(Sql::SqliteSeeFactory::create(path(), unlockKey, false));
        // Every unlock opens the store: a store already in its current form is only read, since
        // setting the version again would write the file and sync it to disk each time.
        bool current = false;
        {
            // The inner block ends the statement before the schema is touched. A new SQLite file
            // reports version 0 and so goes on to create the table.
            auto version = session->prepare("PRAGMA user_version");
            current = version.step() && version.integer(0) == kKeyStoreVersion;
        }
        if (!current) {
            session->execute(
                "PRAGMA user_version = 1;"
                "CREATE TABLE IF NOT EXISTS keys (name BLOB PRIMARY KEY NOT NULL, salt BLOB NOT NULL, sealed BLOB NOT NULL);");
        }
        // Set only after every step succeeded, so a failure leaves the store locked.
        session_ = std::move(session);
        return true;
    } catch (const KXException& e) {
        KXLOG_WARN(KXConsoleCategory::TARVOQ, "Key store could not be opened: %s", e.reason());
        return false;
    }
}

namespace {

// The key sealed in `sealed` under the unlock key and `salt`, bound to its name.
std::string keyStoreOpenEntry(const std::string& unlockKey, const platform::Data& nameBytes, const platform::Data& salt,
                              const platform::Data& sealed) {
    platform::Data entryKey = keyStoreEntryKey(unlockKey, salt);
    try {
        // The name is passed as associated data: sealed bytes copied from the row of one name to
        // another fail authentication instead of yielding the wrong key.
        platform::Data plain = platform::security::aesGcmOpen(entryKey, sealed, nameBytes);
        keyStoreWipe(entryKey);
        std::string key(plain.begin(), plain.end());
        keyStoreWipe(plain);
        return key;
    } catch (const platform::security::CryptoError&) {
        // The derived key is wiped on failure as well, and the cipher's error is turned into the
        // exception type of the database layer.
        keyStoreWipe(entryKey);
        throw CryptoException("Key store entry could not be opened");
    }
}

}  // namespace

// Only looks up: an unknown name gives nothing and creates no entry, unlike key(). A locked store
// throws, so it cannot be mistaken for a missing key.
std::optional<std::string> Store::storedKey(const std::string& name) {
    std::lock_guard guard(storeMutex_);
    if (!session_) throw KXException("Key store is locked cannot access requested key");
    const platform::Data nameBytes(name.begin(), name.end());
    auto select = session_->prepare("SELECT salt, sealed FROM keys WHERE name = ?");
    select.bind(1, Sql::bind(nameBytes));
    if (!select.step()) return std::nullopt;
    const platform::Data salt = select.blob(0);
    const platform::Data sealed = select.blob(1);
    // Salt and sealed bytes were taken out first, because SQLite's column data does not outlive a
    // reset.
    select.reset();
    return keyStoreOpenEntry(unlockKey_, nameBytes, salt, sealed);
}

// Returns the key of this name, creating and storing it on first use; later calls give the same
// key for as long as the file lasts.
std::string Store::key(const std::string& name) {
    std::lock_guard guard(storeMutex_);
    if (!session_) throw KXException("Key store is locked cannot access requested key");

    const platform::Data nameBytes(name.begin(), name.end());
    // A writer's transaction, so that two stores of one user never make two keys for one name.
    Sql::Transaction transaction(*session_);
    auto select = session_->prepare("SELECT salt, sealed FROM keys WHERE name = ?");
    select.bind(1, Sql::bind(nameBytes));
    if (select.step()) {
        const platform::Data salt = select.blob(0);
        const platform::Data sealed = select.blob(1);
        // Ends the read before the commit, so no statement is still open on the row.
        select.reset();
        transaction.commit();
        return keyStoreOpenEntry(unlockKey_, nameBytes, salt, sealed);
    }

    platform::Data fresh = platform::security::randomBytes(kKeySize);
    // A fresh salt for each entry gives each its own cipher key; it is no secret and is stored in
    // the clear beside the sealed bytes.
    const platform::Data salt = platform::security::randomBytes(kKeyStoreSaltSize);
    platform::Data entryKey = keyStoreEntryKey(unlockKey_, salt);
    const platform::Data sealed = platform::security::aesGcmSeal(entryKey, fresh, nameBytes);
    keyStoreWipe(entryKey);
    auto insert = session_->prepare("INSERT INTO keys (name, salt, sealed) VALUES (?, ?, ?)");
    insert.bind(1, Sql::bind(nameBytes)).bind(2, Sql::bind(salt)).bind(3, Sql::bind(sealed));
    insert.run();
    // The key is handed out only after the commit, so no caller encrypts with a key that was never
    // stored.
    transaction.commit();
    std::string key(fresh.begin(), fresh.end());
    keyStoreWipe(fresh);
    return key;
}

void Store::wipeFiles() {
    const std::filesystem::path folder = KXFileManager::preferredDocumentLocation();
    std::error_code ec;
    // The error_code forms keep this from throwing: a folder that cannot be listed ends the loop,
    // and the keychain is still cleared below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matching by prefix covers all owners and also SQLite's side files, such as
        // TarvoKeyStore_42.sqlite-wal.
        if (name.rfind(kKeyStoreFilePrefix, 0) != 0) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
        if (removeError) {
            KXLOG_WARN(KXConsoleCategory::TARVOQ, "Could not remove key store file %s: %s", name, removeError.message());
        }
    }
    // Done even when a file could not be removed: the owner's next unlock() finds no item, deletes
    // that file and starts with a new key.
    platform::security::Keychain::shared()->removeAll(kKeychainService);
}

}  // namespace Tarvo::Key
