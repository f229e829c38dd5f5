/*
 * Stores byte values under a key and bucket in encrypted SQLite files, one file per owner and
 * context. A process-wide registry of weak pointers makes callers of the same file share one
 * object, and so one connection, one mutex and one set of prepared statements. Each operation
 * locks the mutex, returns quietly when the database is null, and prepares its statement on first
 * use. SQL failures are logged instead of thrown, and the cached statements are then dropped.
 * Wiping an owner unregisters and shuts down the live objects before it removes their files.
 */
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabaseEncodingHelpers.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// The primary key is the pair, so one key can stand in two buckets, and storing the same pair
// again replaces its row. Both times are seconds since 1970, with -1 as an expiry that never
// comes.
constexpr Tarvo::Sql::Fragment kKeyValueDatabaseSchema =
    "CREATE TABLE IF NOT EXISTS KeyValue (key TEXT NOT NULL, bucket TEXT NOT NULL, value BLOB,"
    " created REAL NOT NULL, expiry REAL NOT NULL, PRIMARY KEY (key, bucket)) WITHOUT ROWID";

// Numbers without a name share this one, so contexts 0, 6 and 99 of an owner all lead to the same
// file.
constexpr const char* kKeyValueDatabaseErrorContext = "ERROR_CONTEXT";

// Every context number with a name; any other number is the error context.
const std::map<int, const char*>& keyValueDatabaseContextNames() {
    static const std::map<int, const char*> names = {
        {F2KeyValueDatabaseContextQJ, "F2KeyValueDatabaseContextQJ"},
        {F2KeyValueDatabaseContextMonitors, "F2KeyValueDatabaseContextMonitors"},
        {F2KeyValueDatabaseContextOfflineDataDefault, "F2KeyValueDatabaseContextOfflineDataDefault"},
        {F2KeyValueDatabaseContextNews, "F2KeyValueDatabaseContextNews"},
        {F2KeyValueDatabaseContextQuoteLine, "F2KeyValueDatabaseContextQuoteLine"},
        {F2KeyValueDatabaseContextPeople, "F2KeyValueDatabaseContextPeople"},
        {F2KeyValueDatabaseContextRing, "F2KeyValueDatabaseContextRing"},
    };
    return names;
}

// The live databases, one per file, so that every user of a context shares one connection and
// one lock (two connections on one encrypted file would only wait on each other's locks).
struct KeyValueDatabaseRegistry {
    std::mutex registryMutex;  // guards open
    // An entry does not keep its database open. It may be expired or empty, so lock it and test
    // the result before use.
    std::map<std::string, std::weak_ptr<F2KeyValueDatabase>> open;
};

KeyValueDatabaseRegistry& keyValueDatabaseRegistry() {
    static auto* registry = new KeyValueDatabaseRegistry();  // never destroyed: used until exit
    return *registry;
}

// Errors pass to the caller; create turns them into an object without a database.
std::shared_ptr<Tarvo::Sql::Database> openKeyValueDatabase(const std::string& path, const std::string& key) {
    // The file only ever holds copies of what the server has.
    auto database = Tarvo::Sql::SqliteSeeFactory::createOrReplace(path, key, false);
    Tarvo::Sql::Sql sql(database);
    sql.execute(kKeyValueDatabaseSchema);
    // Expired records are never read again; dropping them at open keeps the file from growing
    // without bound.
    auto purge = sql.prepare("DELETE FROM KeyValue WHERE expiry <> -1 AND expiry <= ?");
    // The bound matches the one used for reads: with now at 1000, a row expiring at 1000 goes and
    // one at 1001 stays. The first test is needed because -1 is also below now.
    purge.bind(1, Tarvo::Sql::bind(platform::Date::now().secondsSince1970)).run();
    return database;
}

}  // namespace

std::string F2KeyValueDatabase::contextName(int context) {
    const auto& names = keyValueDatabaseContextNames();
    const auto found = names.find(context);
    return found == names.end() ? kKeyValueDatabaseErrorContext : found->second;
}

// Owner 42 with context 4 gives "42_f2keyvaluedb_F2KeyValueDatabaseContextNews.sqlite".
std::string F2KeyValueDatabase::fileName(std::int64_t ownerUuid, int context) {
    return std::to_string(ownerUuid) + "_f2keyvaluedb_" + contextName(context) + ".sqlite";
}

std::shared_ptr<F2KeyValueDatabase> F2KeyValueDatabase::create(std::int64_t ownerUuid,
                                                               const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                               int context) {
    if (!tarvoManager) throw KXException("Argument is null: tarvoManager");
    const std::string file = fileName(ownerUuid, context);
    auto& registry = keyValueDatabaseRegistry();
    // Held from the lookup until the new object is registered, so two callers cannot both open the
    // same file.
    std::lock_guard guard(registry.registryMutex);
    // For a new file this leaves an empty entry, whose lock gives null. A live object that was
    // shut down is passed over and replaced below.
    if (auto live = registry.open[file].lock(); live && !live->isShutDown()) return live;

    std::shared_ptr<Tarvo::Sql::Database> database;
    try {
        auto keyStore = tarvoManager->keyStore();
        // Unlocking is tried only on a locked store; if it fails, the catch below logs the error
        // and `database` stays null.
        if (!keyStore || (keyStore->isLocked() && !keyStore->unlock()))
            throw KXException("Key store is locked cannot access requested key");
        database = openKeyValueDatabase(Tarvo::Paths::databasePath(file), keyStore->key(kKeyName));
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: could not open %s: %s", file, std::string(e.what()));
    }
    // Also reached after a failure, with a null database, so the caller gets an object whose
    // writes do nothing and whose reads give none.
    auto made = std::make_shared<F2KeyValueDatabase>(Passkey(), ownerUuid, context, std::move(database));
    // A failed object is not registered, so the next call tries to open the file again.
    if (!made->isShutDown()) registry.open[file] = made;
    return made;
}

void F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(std::int64_t ownerUuid) {
    std::set<std::string> files;
    for (const auto& [context, name] : keyValueDatabaseContextNames()) files.insert(fileName(ownerUuid, context));
    // Zero has no name in the table, so this adds the error file to the seven named ones and eight
    // files are wiped.
    files.insert(fileName(ownerUuid, 0));  // the error context
    KXLOG_INFO(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: will wipe %d databases", static_cast<int>(files.size()));

    // Strong references are gathered under the registry lock and shut down after it, so the
    // registry is not blocked while a database finishes its current operation.
    std::vector<std::shared_ptr<F2KeyValueDatabase>> live;
    {
        auto& registry = keyValueDatabaseRegistry();
        std::lock_guard guard(registry.registryMutex);
        for (const auto& file : files) {
            const auto found = registry.open.find(file);
            if (found == registry.open.end()) continue;
            if (auto database = found->second.lock()) live.push_back(std::move(database));
            registry.open.erase(found);
        }
    }
    // Closed before the files go, so no connection writes a new file behind the wipe.
    for (const auto& database : live) database->shutdown();
    for (const auto& file : files) {
        // One try per file, so a failure on one does not keep the others from being removed.
        try {
            if (!Tarvo::Sql::Database::removeFiles(Tarvo::Paths::databasePath(file)))
                KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: could not remove %s", file);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: could not remove %s: %s", file,
                        std::string(e.what()));
        }
    }
}

// Preparing is most of the cost of a one-row statement, so each kind is prepared once per
// connection. They hold the connection open: shutdown drops them before letting it go.
struct F2KeyValueDatabase::Statements {
    std::optional<Tarvo::Sql::Statement> insert;
    std::optional<Tarvo::Sql::Statement> select;
    std::optional<Tarvo::Sql::Statement> remove;
};

// The caller holds databaseMutex_. References into the result end at the next dropStatements.
F2KeyValueDatabase::Statements& F2KeyValueDatabase::statements() const {
    if (!statements_) statements_ = std::make_unique<Statements>();
    return *statements_;
}

// The caller holds databaseMutex_. It is const because a failed read drops the statements too.
void F2KeyValueDatabase::dropStatements() const { statements_.reset(); }

F2KeyValueDatabase::F2KeyValueDatabase(const Passkey&, std::int64_t ownerUuid, int context,
                                       std::shared_ptr<Tarvo::Sql::Database> database)
    : ownerUuid_(ownerUuid), context_(context), database_(std::move(database)) {
    // Copied once, so that the path can still be asked for after shutdown.
    if (database_) path_ = database_->path();
}

// Defined here because destroying the unique_ptr needs the complete Statements type. Members are
// destroyed in reverse order, so the statements go before the connection.
F2KeyValueDatabase::~F2KeyValueDatabase() = default;

void F2KeyValueDatabase::storeData(std::optional<platform::Data> data, const std::string& key,
                                   const std::string& bucket) {
    storeData(std::move(data), key, bucket, kNeverExpires, platform::Date::now());
}

void F2KeyValueDatabase::storeData(std::optional<platform::Data> data, const std::string& key,
                                   const std::string& bucket, double expiryTimeSeconds) {
    storeData(std::move(data), key, bucket, expiryTimeSeconds, platform::Date::now());
}

void F2KeyValueDatabase::storeData(std::optional<platform::Data> data, const std::string& key) {
    storeData(std::move(data), key, kDefaultBucket, kNeverExpires, platform::Date::now());
}

void F2KeyValueDatabase::storeData(std::optional<platform::Data> data, const std::string& key,
                                   double expiryTimeSeconds) {
    storeData(std::move(data), key, kDefaultBucket, expiryTimeSeconds, platform::Date::now());
}

void F2KeyValueDatabase::storeData(std::optional<platform::Data> data, const std::string& key,
                                   const std::string& bucket, double expiryTimeSeconds, platform::Date created) {
    // An existing row under the same key stays as it is.
    if (!data) return;
    // The lifetime counts from now, not from `created`: with now at 1000, a lifetime of 60 and a
    // creation time of 100, the record expires at 1060.
    const double expiry = expiryTimeSeconds == kNeverExpires
                              ? kNeverExpires
                              : platform::Date::now().secondsSince1970 + expiryTimeSeconds;
    std::lock_guard guard(databaseMutex_);
    if (!database_) return;
    try {
        // This refers into the object that dropStatements destroys, so it must not be used after
        // that call.
        auto& insert = statements().insert;
        if (!insert) {
            insert = Tarvo::Sql::Sql(database_).prepare(
                "INSERT OR REPLACE INTO KeyValue (key, bucket, value, created, expiry) VALUES (?, ?, ?, ?, ?)");
        }
        // SQLite refuses new bindings on a statement that has run and was not reset.
        insert->reset();
        insert->bind(1, Tarvo::Sql::bind(key)).bind(2, Tarvo::Sql::bind(bucket));
        insert->bind(3, Tarvo::Sql::bind(std::move(*data))).bind(4, Tarvo::Sql::bind(created.secondsSince1970));
        insert->bind(5, Tarvo::Sql::bind(expiry)).run();
    } catch (const std::exception& e) {
        dropStatements();  // a statement left mid-way is never reused
        KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: store failed in %s: %s", contextName(context_),
                    std::string(e.what()));
    }
}

std::optional<F2KeyValueDatabaseRecord> F2KeyValueDatabase::dataRecordForKey(const std::string& key,
                                                                              const std::string& bucket) const {
    const double now = platform::Date::now().secondsSince1970;
    std::lock_guard guard(databaseMutex_);
    if (!database_) return std::nullopt;
    try {
        auto& select = statements().select;
        if (!select) {
            select = Tarvo::Sql::Sql(database_).prepare(
                "SELECT value, created FROM KeyValue WHERE key = ? AND bucket = ? AND (expiry = -1 OR expiry > ?)");
        }
        select->reset();
        select->bind(1, Tarvo::Sql::bind(key)).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(now));
        if (!select->step()) return std::nullopt;
        // The columns are read before the reset, which ends the current row.
        F2KeyValueDatabaseRecord record{select->blob(0), platform::Date{select->real(1)}};
        select->reset();  // lets the read lock go now
        return record;
    } catch (const std::exception& e) {
        // The next call prepares its statement afresh.
        dropStatements();
        KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: read failed in %s: %s", contextName(context_),
                    std::string(e.what()));
        return std::nullopt;
    }
}

std::optional<platform::Data> F2KeyValueDatabase::dataForKey(const std::string& key, const std::string& bucket) const {
    auto record = dataRecordForKey(key, bucket);
    if (!record) return std::nullopt;
    return std::move(record->data);
}

std::optional<platform::Data> F2KeyValueDatabase::dataForKey(const std::string& key) const {
    return dataForKey(key, kDefaultBucket);
}

// A pair that is not there matches no row, which is not an error.
void F2KeyValueDatabase::deleteDatabaseRecordForKey(const std::string& key, const std::string& bucket) {
    std::lock_guard guard(databaseMutex_);
    if (!database_) return;
    try {
        auto& remove = statements().remove;
        if (!remove) remove = Tarvo::Sql::Sql(database_).prepare("DELETE FROM KeyValue WHERE key = ? AND bucket = ?");
        remove->reset();
        remove->bind(1, Tarvo::Sql::bind(key)).bind(2, Tarvo::Sql::bind(bucket)).run();
    } catch (const std::exception& e) {
        dropStatements();
        KXLOG_ERROR(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: delete failed in %s: %s", contextName(context_),
                    std::string(e.what()));
    }
}

void F2KeyValueDatabase::storeObject(const platform::Value& object, const std::string& key,
                                     const std::string& bucket) {
    auto bytes = F2KeyValueDatabaseEncodingHelpers::encode(object);
    // An earlier value under the same key is kept in this case.
    if (!bytes) {
        KXLOG_WARN(KXConsoleCategory::F2_KV_DB, "F2KeyValueDatabase: a value without a stored form was not kept");
        return;
    }
    storeData(std::move(bytes), key, bucket, kEncodedObjectExpirySeconds);
}

// None can mean a missing or expired record, damaged bytes, or a value that is not a dictionary.
std::optional<platform::Value> F2KeyValueDatabase::dictionaryForKey(const std::string& key,
                                                                    const std::string& bucket) const {
    auto bytes = dataForKey(key, bucket);
    if (!bytes) return std::nullopt;
    return F2KeyValueDatabaseEncodingHelpers::decodeDictionary(*bytes);
}

void F2KeyValueDatabase::shutdown() {
    std::shared_ptr<Tarvo::Sql::Database> closing;
    {
        std::lock_guard guard(databaseMutex_);
        dropStatements();  // finalized first: they hold the connection
        // Leaves database_ null, the mark that each operation tests under this same lock. A second
        // shutdown swaps null for null.
        closing.swap(database_);
    }
    // The connection closes here, outside the lock, when this was its last holder.
}

bool F2KeyValueDatabase::isShutDown() const {
    std::lock_guard guard(databaseMutex_);
    return database_ == nullptr;
}

// Read without the lock, as it is set only in the constructor.
std::string F2KeyValueDatabase::path() const { return path_; }
