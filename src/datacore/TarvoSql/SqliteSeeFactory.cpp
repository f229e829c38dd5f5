/*
 * Opens encrypted databases through Database::open and can replace a file that its key does not
 * open.
 */
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"

#include <filesystem>

#include "src/datacore/TarvoSql/CryptoException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Sql {

std::shared_ptr<Database> SqliteSeeFactory::create(const std::string& path, const std::string& key, bool allowBackup) {
    return Database::open(Database::Passkey(), path, &key, allowBackup);
}

std::shared_ptr<Database> SqliteSeeFactory::createOrReplace(const std::string& path, const std::string& key,
                                                            bool allowBackup) {
    // Only CryptoException leads to removal; an empty key or a file that cannot be opened throws
    // other types and leaves the file in place. Database::open has closed its handle before
    // throwing, so the files are no longer held here.
    try {
        return create(path, key, allowBackup);
    } catch (const CryptoException&) {
        KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "%s does not open under its key; made anew",
                   std::filesystem::path(path).filename().c_str());
        Database::removeFiles(path);
        return create(path, key, allowBackup);
    }
}

}  // namespace Tarvo::Sql
