#pragma once

#include <memory>
#include <string>

#include "src/datacore/TarvoSql/Database.h"

namespace Tarvo::Sql {

// Opens or creates an SQLite file whose pages are encrypted under a key.
class SqliteSeeFactory {
public:
    SqliteSeeFactory() = delete;

    // `key` is taken byte for byte (it may hold NUL bytes); a key of `Database::kRawKeySize` bytes
    // is the cipher key itself, as the key store hands them out. Unless `allowBackup`, the file is
    // marked as excluded from backups (callers pass false). Throws CryptoException with "Could not
    // run statements on db, database may be corrupt or encrypted" for a wrong key or a damaged
    // file; see `Database::open` for the other failures.
    static std::shared_ptr<Database> create(const std::string& path, const std::string& key, bool allowBackup);

    // The same, for a file that only holds what can be had again (copies of server data, caches):
    // a file the key does not open (the key store was made anew, or the file is damaged) is
    // removed with its journals and made anew, empty. Other failures throw as `create` does.
    static std::shared_ptr<Database> createOrReplace(const std::string& path, const std::string& key,
                                                     bool allowBackup);
};

}  // namespace Tarvo::Sql
