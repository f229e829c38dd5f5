#pragma once

#include <memory>
#include <string>

#include "src/datacore/TarvoSql/Database.h"

class SqliteDatabase;

namespace Tarvo::Sql {

// Opens or creates a plain (unencrypted) SQLite file, with the same settings as the encrypted
// factory: mode 0600, busy time-out, cache size, backup mark unless `allowBackup`. Throws
// DatabaseAccessException when the file cannot be opened or read (an encrypted file, say).
class SqliteFactory {
public:
    SqliteFactory() = delete;

    static std::shared_ptr<Database> create(const std::string& path, bool allowBackup);
    // A bridge over a plain connection the foundation's database manager opened (with its schema
    // and versions), kept open while the bridge lives. Throws KXInvalidArgumentException
    // "Argument is null: database" for an empty pointer.
    static std::shared_ptr<Database> share(std::shared_ptr<SqliteDatabase> database);
};

}  // namespace Tarvo::Sql
