#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/datacore/TarvoSql/Sql.h"

namespace Tarvo::Key {
class Store;
}

// The two private tables of texts a web package keeps per user: the store (in the user data
// folder) and the cache (in the caches folder, which the system may purge). Each is an encrypted
// database "TarvoWebPackage_{store|cache}_<uuid>_<package name in hex>.sqlite" under the key
// "TarvoWeb{Store|Cache}:<package name>" of the user's key store, opened on first use and kept
// open. The name's hex takes every UTF-8 byte, so two names never share files.
//
// A file the key does not open is removed and made anew, empty (once per opening); a locked key
// store leaves the files alone and the tables closed, to be tried again at the next call. Values
// are bound, never written into the SQL. Main thread (the page bridge's).
class TarvoWebStoreTables {
public:
    enum class Table { Store, Cache };
    static constexpr const char* kStorePrefix = "TarvoWebPackage_store_";
    static constexpr const char* kCachePrefix = "TarvoWebPackage_cache_";

    TarvoWebStoreTables(std::int64_t ownerUuid, std::string packageName, std::shared_ptr<Tarvo::Key::Store> keyStore);
    ~TarvoWebStoreTables();

    // Opens whichever table is closed; true when both are open.
    bool setupDatabases();
    std::string storeDatabaseName() const;
    std::string cacheDatabaseName() const;
    std::string storeKeyName() const;
    std::string cacheKeyName() const;

    // An empty value deletes the key's row; otherwise the row is written (replacing).
    void storeKey(const std::string& key, const std::string& value, Table table);
    std::optional<std::string> fetchKey(const std::string& key, Table table);

    // The page's call: "storesave", "cachesave", "storefetch", "cachefetch" (any case) with the
    // parameter {"key": text, "value": text} (non-texts count as ""). The fetched text, or none.
    std::optional<std::string> handle(const std::string& action, const std::optional<std::string>& parameter);

    // Removes the store and cache files of every package of that user (of every user: none).
    static void wipeFiles(std::optional<std::int64_t> ownerUuid);

private:
    bool open(Tarvo::Sql::Sql& sql, const std::string& path, const std::string& keyName);

    const std::int64_t ownerUuid_;
    const std::string packageName_;
    const std::shared_ptr<Tarvo::Key::Store> keyStore_;
    Tarvo::Sql::Sql store_;
    Tarvo::Sql::Sql cache_;
};
