#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace Tarvo::Sql {

// The database bridge: one open SQLite connection, plain or encrypted, made by `SqliteFactory`
// or `SqliteSeeFactory` and shared by every session (`Tarvo::Sql::Sql`) connected to it. The
// connection closes when the last holder lets go.
//
// SQLite serialises single calls on the connection; work of several calls that must not
// interleave with another thread's (a transaction, a query read row by row) holds `lock()`.
// `Tarvo::Sql::Transaction` does so for its whole life.
class Database {
public:
    struct Passkey;
    // Opens (creating with mode 0600) the file at `path`. With a key, the pages are encrypted
    // under it: a key of exactly `kRawKeySize` bytes is used as the cipher key itself (no key
    // derivation), any other key as a passphrase of exactly its bytes (a NUL byte included).
    // Encrypted pages are 4096 bytes. Sets the busy time-out, proves the key with
    // "PRAGMA cache_size = 200" and, unless `allowBackup`, marks the file as excluded from backups.
    // Throws KXInvalidArgumentException for an empty path or an empty key, DatabaseAccessException
    // when the file cannot be opened, and CryptoException (encrypted) or DatabaseAccessException
    // (plain) with "Could not run statements on db, database may be corrupt or encrypted" when the
    // first statement fails.
    static std::shared_ptr<Database> open(const Passkey&, const std::string& path, const std::string* key,
                                          bool allowBackup);

    static constexpr std::size_t kRawKeySize = 32;
    static constexpr int kBusyTimeoutMilliseconds = 10000;

    Database(const Passkey&, sqlite3* handle, std::string path, bool encrypted);
    // A bridge over a connection that `owner` keeps open (and closes when the last holder of it
    // lets go): this bridge holds `owner` and never closes the connection itself.
    Database(const Passkey&, sqlite3* handle, std::string path, std::shared_ptr<const void> owner);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return handle_; }
    const std::string& path() const { return path_; }
    bool encrypted() const { return encrypted_; }

    // Held while a piece of work of several calls must run alone on this connection. Recursive:
    // the holder may take it again.
    std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(connectionMutex_); }

    // Removes a database file and SQLite's companion files ("-journal", "-wal", "-shm"), so that
    // a stale journal is never rolled into a new file of the same name. A missing file is no
    // error; true when none of them remains.
    static bool removeFiles(const std::string& path);

private:
    sqlite3* handle_;
    std::string path_;
    bool encrypted_;
    std::shared_ptr<const void> owner_;  // set when the connection is another object's
    mutable std::recursive_mutex connectionMutex_;  // guards multi-call work on handle_
};

// Opens plain (unencrypted) databases.
class SqliteFactory;
// Opens encrypted databases.
class SqliteSeeFactory;

struct Database::Passkey {
private:
    Passkey() = default;
    friend class SqliteFactory;
    friend class SqliteSeeFactory;
};

}  // namespace Tarvo::Sql
