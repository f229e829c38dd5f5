#include "src/datacore/TarvoSql/SqliteSeeFactory.h"

namespace Tarvo::Sql {

std::shared_ptr<Database> SqliteSeeFactory::create(const std::string& path, const std::string& key, bool allowBackup) {
    return Database::open(Database::Passkey(), path, &key, allowBackup);
}

}  // namespace Tarvo::Sql
