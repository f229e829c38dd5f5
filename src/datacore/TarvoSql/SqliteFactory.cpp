/*
 * Makes plain database bridges, either by opening a file through Database::open with no key or by
 * wrapping a connection that is already open.
 */
#include "src/datacore/TarvoSql/SqliteFactory.h"

#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"

namespace Tarvo::Sql {

std::shared_ptr<Database> SqliteFactory::create(const std::string& path, bool allowBackup) {
    return Database::open(Database::Passkey(), path, nullptr, allowBackup);
}

std::shared_ptr<Database> SqliteFactory::share(std::shared_ptr<SqliteDatabase> database) {
    if (!database) throw KXInvalidArgumentException("Argument is null: database");
    // Handle and path are read first, because the pointer is then moved into the bridge as the
    // owner.
    sqlite3* handle = *database;
    std::string path = database->path();
    return std::make_shared<Database>(Database::Passkey(), handle, std::move(path), std::move(database));
}

}  // namespace Tarvo::Sql
