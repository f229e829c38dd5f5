/*
 * Keeps key and value texts for one web package and owner in two SQLite databases, a store and a
 * cache. The entry point is handle, which reads the parameter, makes sure both databases are open
 * and then runs the named action. Each database is opened with a key fetched by name from the key
 * store, and a file that fails to open with its key is deleted and created anew. Wiping goes by
 * file name alone, so it depends on the name layout used when the files were made.
 */
#include "src/web/TarvoWeb/TarvoWebStoreTables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Literals.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"

namespace {

constexpr Tarvo::Sql::Fragment kSchema =
    "PRAGMA user_version=1;\nCREATE TABLE IF NOT EXISTS Store\n(\n    key   TEXT PRIMARY KEY,\n    value TEXT NOT NULL\n);\n";

void storeRemoveDatabaseFiles(const std::string& path) {
    // The suffixed names are SQLite's side files; one left behind could be taken as belonging to a
    // new database of the same name. The error code keeps a missing file from throwing.
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

std::string storeLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void storeRemoveWithPrefix(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // rfind from position 0 matches at the start of the name only.
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        // A separate error code, because the loop ends on `ec`: one file that cannot be removed
        // must not stop the rest.
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace

TarvoWebStoreTables::TarvoWebStoreTables(std::int64_t ownerUuid, std::string packageName, std::shared_ptr<Tarvo::Key::Store> keyStore)
    : ownerUuid_(ownerUuid), packageName_(std::move(packageName)), keyStore_(std::move(keyStore)) {}

TarvoWebStoreTables::~TarvoWebStoreTables() = default;

std::string TarvoWebStoreTables::storeDatabaseName() const {
    // The hex form lets a package name hold characters that a file name may not. wipeFiles relies
    // on the order prefix, owner, underscore.
    return Tarvo::Paths::databasePath(kStorePrefix + std::to_string(ownerUuid_) + "_" + Tarvo::Sql::hexString(packageName_, false) + ".sqlite");
}

std::string TarvoWebStoreTables::cacheDatabaseName() const {
    return Tarvo::Paths::cachePath(kCachePrefix + std::to_string(ownerUuid_) + "_" + Tarvo::Sql::hexString(packageName_, false) + ".sqlite");
}

// The key names carry the package but not the owner; owners are told apart by the file names and
// by the key store passed in.
std::string TarvoWebStoreTables::storeKeyName() const { return "TarvoWebStore:" + packageName_; }
std::string TarvoWebStoreTables::cacheKeyName() const { return "TarvoWebCache:" + packageName_; }

bool TarvoWebStoreTables::open(Tarvo::Sql::Sql& sql, const std::string& path, const std::string& keyName) {
    // handle comes through here on each call, so an open connection is kept.
    if (sql.connected()) return true;
    // The first failure deletes the files, so the second attempt starts with a new, empty
    // database. A second failure gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string key;
        try {
            if (!keyStore_) return false;
            key = keyStore_->key(keyName);
        } catch (const std::exception&) {
            return false;  // a locked key store: the file stays as it is
        }
        try {
            sql.connect(Tarvo::Sql::SqliteSeeFactory::create(path, key, false));
            // SQLite may not notice a wrong key or a damaged file until a statement touches it, so
            // this belongs inside the try. IF NOT EXISTS lets it run on a database that already
            // has its table.
            sql.execute(kSchema);
            return true;
        } catch (const std::exception&) {
            // Disconnects first, so that the files are not deleted under an open connection.
            sql.disconnect();
            storeRemoveDatabaseFiles(path);  // damaged, or under another key: its contents are lost
        }
    }
    return false;
}

bool TarvoWebStoreTables::setupDatabases() {
    // Both opens run before the results are combined, so a failed store does not keep the cache
    // from opening.
    const bool store = open(store_, storeDatabaseName(), storeKeyName());
    const bool cache = open(cache_, cacheDatabaseName(), cacheKeyName());
    return store && cache;
}

void TarvoWebStoreTables::storeKey(const std::string& key, const std::string& value, Table table) {
    Tarvo::Sql::Sql& sql = table == Table::Store ? store_ : cache_;
    // An empty value means removal, so the table never receives one from here.
    if (value.empty())
        sql << "DELETE FROM Store WHERE key = " << Tarvo::Sql::bind(key) << Tarvo::Sql::EndMarker;
    else
        sql << "INSERT OR REPLACE INTO Store (key, value) VALUES (" << Tarvo::Sql::bind(key) << ", " << Tarvo::Sql::bind(value)
            << ")" << Tarvo::Sql::EndMarker;
}

std::optional<std::string> TarvoWebStoreTables::fetchKey(const std::string& key, Table table) {
    Tarvo::Sql::Sql& sql = table == Table::Store ? store_ : cache_;
    sql << "SELECT value FROM Store WHERE key = " << Tarvo::Sql::bind(key) << Tarvo::Sql::EndMarker;
    if (!sql) return std::nullopt;
    std::string value;
    sql >> value;
    return value;
}

std::optional<std::string> TarvoWebStoreTables::handle(const std::string& action, const std::optional<std::string>& parameter) {
    std::string key;
    std::string value;
    if (parameter) {
        if (const auto json = platform::JsonSerialization::tryParseJsonCpp(*parameter); json && json->isObject()) {
            // Members that are not texts count as empty: storesave with {"key": "a", "value": 5}
            // therefore deletes "a".
            if ((*json)["key"].isString()) key = (*json)["key"].asString();
            if ((*json)["value"].isString()) value = (*json)["value"].asString();
        }
    }
    if (!setupDatabases()) {
        KXLOG_ERROR(KXConsoleCategory::WEBAPP, "Failed to open TarvoWebStores");
        return std::nullopt;
    }
    const std::string name = storeLower(action);
    try {
        if (name == "storesave") storeKey(key, value, Table::Store);
        if (name == "cachesave") storeKey(key, value, Table::Cache);
        if (name == "storefetch") return fetchKey(key, Table::Store);
        if (name == "cachefetch") return fetchKey(key, Table::Cache);
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::WEBAPP, "TarvoWebStores %s failed: %s", name, error.what());
    }
    // Saves end here too, so nothing can mean a completed save, an unknown action, an absent key
    // or a failure.
    return std::nullopt;
}

void TarvoWebStoreTables::wipeFiles(std::optional<std::int64_t> ownerUuid) {
    // The underscore ends the owner number: "4_" does not match files of owner 42. Without an
    // owner the bare prefix matches the files of all owners.
    const std::string user = ownerUuid ? std::to_string(*ownerUuid) + "_" : std::string();
    // "x" is a dummy file name, used to learn the folder.
    storeRemoveWithPrefix(std::filesystem::path(Tarvo::Paths::databasePath("x")).parent_path(), kStorePrefix + user);
    storeRemoveWithPrefix(std::filesystem::path(Tarvo::Paths::cachePath("x")).parent_path(), kCachePrefix + user);
}
