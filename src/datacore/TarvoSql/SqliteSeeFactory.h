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
};

}  // namespace Tarvo::Sql
