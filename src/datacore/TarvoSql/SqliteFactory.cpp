#include "src/datacore/TarvoSql/SqliteFactory.h"

namespace Tarvo::Sql {

std::shared_ptr<Database> SqliteFactory::create(const std::string& path, bool allowBackup) {
    return Database::open(Database::Passkey(), path, nullptr, allowBackup);
}

}  // namespace Tarvo::Sql
