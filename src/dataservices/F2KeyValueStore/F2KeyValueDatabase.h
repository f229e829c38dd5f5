#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class KXATarvoManager;
namespace Tarvo::Sql {
class Database;
}

// The contexts of the key-value database: each is one file per owner, named after the context.
enum F2KeyValueDatabaseContext : int {
    F2KeyValueDatabaseContextQJ = 1,
    F2KeyValueDatabaseContextMonitors = 2,
    F2KeyValueDatabaseContextOfflineDataDefault = 3,
    F2KeyValueDatabaseContextNews = 4,
    F2KeyValueDatabaseContextQuoteLine = 5,
    F2KeyValueDatabaseContextPeople = 7,
    F2KeyValueDatabaseContextRing = 8,
};

// One stored value with the time it was stored (or the time its writer gave).
struct F2KeyValueDatabaseRecord {
    platform::Data data;
    platform::Date created;
};

// A user's encrypted key-value database of one context: values (bytes) under a key and a bucket,
// each with its creation time and an expiry time (-1: never). An expired value reads as none.
//
// The file is "<owner>_f2keyvaluedb_<context name>.sqlite" in the per-user data folder, mode
// 0600, encrypted under the owner's key-store key kKeyName. Context names come from a fixed table
// (an unknown number gets "ERROR_CONTEXT"), so no outside text ever reaches a path; keys and
// buckets enter SQL only as bound values.
//
// One object per (owner, context file) in the process: `create` hands out the live one, so every
// user of a context shares one connection and one lock. Every operation takes that lock, so any
// thread may call. After `shutdown` writes do nothing and reads give none; the next `create`
// opens the file again.
class F2KeyValueDatabase {
public:
    static constexpr const char* kKeyName = "F2KeyValueDatabase";
    static constexpr const char* kDefaultBucket = "default";
    static constexpr double kNeverExpires = -1;
    // Lifetime of what `storeObject` keeps (90 days).
    static constexpr double kEncodedObjectExpirySeconds = 7776000;

    // The owner's database of that context, opened (created when missing) under the key store of
    // `tarvoManager` (unlocked here when it is still locked). A file the key cannot open is made
    // anew: everything in it is a copy of what the server holds. When the database cannot be
    // opened at all, the error is logged and the object answers as a shut-down one. Throws
    // KXException "Argument is null: tarvoManager" for a null manager.
    static std::shared_ptr<F2KeyValueDatabase> create(std::int64_t ownerUuid,
                                                      const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                      int context);

    // "F2KeyValueDatabaseContext…" for the numbers of the enumeration, else "ERROR_CONTEXT".
    static std::string contextName(int context);
    // "<owner>_f2keyvaluedb_<context name>.sqlite".
    static std::string fileName(std::int64_t ownerUuid, int context);

    // Removes the database files of every context of that owner (log-off), shutting down the
    // owner's open databases first. Logs "F2KeyValueDatabase: will wipe %d databases".
    static void wipeAllDatabasesForOwnerUuid(std::int64_t ownerUuid);

    struct Passkey;
    F2KeyValueDatabase(const Passkey&, std::int64_t ownerUuid, int context,
                       std::shared_ptr<Tarvo::Sql::Database> database);
    ~F2KeyValueDatabase();
    F2KeyValueDatabase(const F2KeyValueDatabase&) = delete;
    F2KeyValueDatabase& operator=(const F2KeyValueDatabase&) = delete;

    // Insert or replace. No data (nullopt) stores nothing. The expiry is now plus the seconds, or
    // never for kNeverExpires; forms without a bucket use kDefaultBucket, forms without an expiry
    // never expire. The last form records `created` as the creation time instead of now.
    void storeData(std::optional<platform::Data> data, const std::string& key, const std::string& bucket);
    void storeData(std::optional<platform::Data> data, const std::string& key, const std::string& bucket,
                   double expiryTimeSeconds);
    void storeData(std::optional<platform::Data> data, const std::string& key);
    void storeData(std::optional<platform::Data> data, const std::string& key, double expiryTimeSeconds);
    void storeData(std::optional<platform::Data> data, const std::string& key, const std::string& bucket,
                   double expiryTimeSeconds, platform::Date created);

    // The value when the record exists and has not expired, else none.
    std::optional<platform::Data> dataForKey(const std::string& key, const std::string& bucket) const;
    std::optional<platform::Data> dataForKey(const std::string& key) const;
    // The value with its creation time, under the same rule.
    std::optional<F2KeyValueDatabaseRecord> dataRecordForKey(const std::string& key, const std::string& bucket) const;
    void deleteDatabaseRecordForKey(const std::string& key, const std::string& bucket);

    // Encoding helpers: a value of the platform type (dictionaries, arrays, texts, numbers, dates,
    // data; nothing else can be stored) kept for kEncodedObjectExpirySeconds, and read back only
    // when it is a dictionary. See F2KeyValueDatabaseEncodingHelpers.h for the encoding.
    void storeObject(const platform::Value& object, const std::string& key, const std::string& bucket);
    std::optional<platform::Value> dictionaryForKey(const std::string& key, const std::string& bucket) const;

    // Closes the database: afterwards writes do nothing and reads give none. Every holder of this
    // shared object sees it.
    void shutdown();
    bool isShutDown() const;

    std::int64_t ownerUuid() const { return ownerUuid_; }
    int context() const { return context_; }
    // The file's path ("" when it was never opened).
    std::string path() const;

private:
    // The connection's prepared statements, made on first use and finalized with the connection.
    struct Statements;
    Statements& statements() const;
    void dropStatements() const;

    const std::int64_t ownerUuid_;
    const int context_;
    mutable std::mutex databaseMutex_;  // guards database_, statements_ and every statement run on them
    std::shared_ptr<Tarvo::Sql::Database> database_;
    mutable std::unique_ptr<Statements> statements_;  // only while database_ is open
    std::string path_;
};

struct F2KeyValueDatabase::Passkey {
private:
    Passkey() = default;
    friend class F2KeyValueDatabase;
};
