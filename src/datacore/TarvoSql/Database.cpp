#include "src/datacore/TarvoSql/Database.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/datacore/TarvoSql/SqlCipher.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/HexConvert.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Sql {

namespace {

constexpr const char* kSqlDatabaseUnreadable = "Could not run statements on db, database may be corrupt or encrypted";
// Pages of 4096 bytes, as plain SQLite's, instead of the codec's 1024: a quarter of the cipher and
// HMAC calls per byte written. Part of the file format: every open must say the same.
constexpr const char* kSqlCipherPageSize = "PRAGMA cipher_page_size = 4096";

// SQLite creates files with a permissive mode; these files hold the user's data, so the file is
// made here first, readable by its owner only. Journals take the mode of the database file.
void sqlDatabaseCreatePrivateFile(const std::string& path) {
    if (path == ":memory:" || path.rfind("file:", 0) == 0) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
}

// Hands the key to the codec. A key of the raw size goes in as the literal x'<hex>', which the
// codec takes as the cipher key itself and so skips its slow passphrase derivation; a random key
// of the key store has full strength already. Any other key is a passphrase of exactly its bytes:
// with the explicit length a NUL byte cannot cut it short. The text holding the key is wiped.
int sqlDatabaseApplyKey(sqlite3* handle, const std::string& key) {
    if (key.size() != Database::kRawKeySize) return sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
    std::string literal = Kestrolan::HexConvert::hexString(key, true);
    const int result = sqlite3_key(handle, literal.data(), static_cast<int>(literal.size()));
    explicit_bzero(literal.data(), literal.size());
    return result;
}

void sqlDatabaseClose(sqlite3* handle) noexcept {
    if (handle == nullptr) return;
    // Statements still open: the connection closes itself once the last is finalised.
    if (sqlite3_close(handle) != SQLITE_OK) sqlite3_close_v2(handle);
}

}  // namespace

std::shared_ptr<Database> Database::open(const Passkey& passkey, const std::string& path, const std::string* key,
                                         bool allowBackup) {
    if (path.empty()) throw KXInvalidArgumentException("Argument is null: path");
    // An empty key would leave the file in the clear without a word.
    if (key != nullptr && key->empty()) throw KXInvalidArgumentException("Argument is null: key");

    sqlDatabaseCreatePrivateFile(path);
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const std::string reason = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(opened);
        sqlDatabaseClose(handle);
        KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "Could not open database '%s': %s", path, reason);
        throw DatabaseAccessException("Could not open database '" + path + "': " + reason);
    }

    if (key != nullptr && (sqlDatabaseApplyKey(handle, *key) != SQLITE_OK ||
                           sqlite3_exec(handle, kSqlCipherPageSize, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        sqlDatabaseClose(handle);
        throw CryptoException(kSqlDatabaseUnreadable);
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);

    // The pragma reads the schema, so it is the first read of page 1: a wrong key or a damaged
    // file fails here rather than in some later statement.
    if (sqlite3_exec(handle, "PRAGMA cache_size = 200", nullptr, nullptr, nullptr) != SQLITE_OK) {
        KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "Database '%s' could not be read: %s", path,
                   sqlite3_errmsg(handle));
        sqlDatabaseClose(handle);
        if (key != nullptr) throw CryptoException(kSqlDatabaseUnreadable);
        throw DatabaseAccessException(kSqlDatabaseUnreadable);
    }

    if (!allowBackup) KXFileManager::markAsNotBackup(path);
    return std::make_shared<Database>(passkey, handle, path, key != nullptr);
}

Database::Database(const Passkey&, sqlite3* handle, std::string path, bool encrypted)
    : handle_(handle), path_(std::move(path)), encrypted_(encrypted) {}

Database::Database(const Passkey&, sqlite3* handle, std::string path, std::shared_ptr<const void> owner)
    : handle_(handle), path_(std::move(path)), encrypted_(false), owner_(std::move(owner)) {}

Database::~Database() {
    if (!owner_) sqlDatabaseClose(handle_);
}

bool Database::removeFiles(const std::string& path) {
    bool gone = true;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        std::filesystem::remove(path + suffix, ec);
        if (ec) {
            KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "Could not remove '%s%s': %s", path, suffix, ec.message());
            gone = false;
        }
    }
    return gone;
}

}  // namespace Tarvo::Sql
