/*
 * Opens named SQLite databases on demand and keeps each connection for later callers. getDatabase
 * goes to the process-wide manager, which looks the name up among its administrators; the first
 * request for a name makes the folder, opens the file, runs the schema script and notes the
 * application version in a separate version database. That database is opened in the constructor,
 * ahead of the others, because their opening reads and writes it. One mutex guards the shared
 * manager pointer, and lock_ guards the manager's own state.
 */
#include "src/foundation/kxcpplib/database/DatabaseManager.h"

#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/kxlib/KXSystemLog.h"
#include "src/foundation/kxlib/KXUIInterface.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

std::mutex& databaseManagerInstanceMutex() {
    static std::mutex mutex;  // guards databaseManagerInstance()
    return mutex;
}

std::shared_ptr<DatabaseManager>& databaseManagerInstance() {
    static std::shared_ptr<DatabaseManager> instance;
    return instance;
}

// Per-user databases live in folders only their owner may enter; a folder that exists keeps its mode.
void databaseManagerEnsureFolder(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) platform::FileManager::createDirectory(folder, true, std::filesystem::perms::owner_all);
}

}  // namespace

// --- DBAdministrator ---

DatabaseManager::DBAdministrator::DBAdministrator(std::string name, const std::string& folder,
                                                  std::string schemaResource)
    : name_(std::move(name)),
      path_(folder + "/" + name_),
      schemaResource_(std::move(schemaResource)),
      schema_(schemaResource_.empty() ? std::string() : DatabaseManager::getFileContents(schemaResource_)) {}

DatabaseManager::DBAdministrator::~DBAdministrator() = default;

bool DatabaseManager::DBAdministrator::migrate(int /*currentVersion*/) {
    // A script that could not be read did not bring the schema anywhere: no version is recorded.
    if (!schemaResource_.empty() && schema_.empty()) return false;
    // An administrator without a script gets here with an empty text, which sqlite3_exec accepts
    // with SQLITE_OK, so its version can be recorded too.
    return DatabaseManager::executeQuery(database_, name_, schema_);
}

void DatabaseManager::DBAdministrator::ensureInitialData() {}

// --- DatabaseManager ---

std::shared_ptr<DatabaseManager> DatabaseManager::instance() {
    // Held while the manager is constructed, so two first callers cannot build two. The
    // constructor must therefore not call instance() or getDatabase, which would lock this mutex
    // again.
    std::lock_guard guard(databaseManagerInstanceMutex());
    auto& instance = databaseManagerInstance();
    if (!instance) instance = std::make_shared<DatabaseManager>();
    return instance;
}

SqliteDatabase::Ptr DatabaseManager::getDatabase(const std::string& name) { return instance()->getDatabaseInstance(name); }

void DatabaseManager::resetForTesting() {
    // Declared outside the locked block so that the old manager, if this was its last owner, is
    // destroyed after the mutex is released.
    std::shared_ptr<DatabaseManager> previous;
    {
        std::lock_guard guard(databaseManagerInstanceMutex());
        previous.swap(databaseManagerInstance());
    }
}

// lock_ has to be re-entrant: getDatabaseInstance holds it while calling getCurrentDatabaseVersion
// and setDatabaseVersion, which take it again.
DatabaseManager::DatabaseManager() : lock_(std::make_unique<CMutex>(true)) {
    const std::string documents = KXFileManager::preferredDocumentLocation();
    const std::string caches = KXFileManager::cachesDirectory();

    registerAdministrator(std::make_shared<DBAdministrator>(PERSISTENT_DB, documents, "persistentDb.sql"));
    registerAdministrator(std::make_shared<DBAdministrator>(CACHE_DB, caches, "cacheSchema.sql"));
    registerAdministrator(std::make_shared<DBAdministrator>(SETTINGS_DB, documents, "settingsSchema.sql"));
    registerAdministrator(std::make_shared<DBAdministrator>(PROFILE_SETTINGS_DB, documents, "profileSettingsSchema.sql"));
    registerAdministrator(std::make_shared<DBAdministrator>(KXA_DB, documents, "kxaSchema.sql"));
    // The read flags of the older news headlines (one table for the device; emptied at log-off).
    registerAdministrator(std::make_shared<DBAdministrator>(READ_NEWS_DB, documents, "readNewsSchema.sql"));
    // The recent-securities store makes its own table in it.
    registerAdministrator(std::make_shared<DBAdministrator>(CONSUMER_APP_DB, documents, ""));

    // The version store stays out of administrators_, so getDatabaseInstance does not find it by
    // name. If opening it throws a KXException, versionDatabase_ stays null and the other
    // databases can still be opened: their version reads as -1 and recording is skipped.
    try {
        versionAdministrator_ = std::make_shared<DBAdministrator>(VERSION_DB, documents, "dbVersion.sql");
        databaseManagerEnsureFolder(versionAdministrator_->path());
        versionAdministrator_->setDatabase(std::make_shared<SqliteDatabase>(versionAdministrator_->path()));
        versionDatabase_ = versionAdministrator_->database();
        KXFileManager::markAsNotBackup(versionAdministrator_->path());

        applicationVersion_ = KXUIInterface::getApplicationVersion();

        // A new installation gives -1 here. migrate has to come next, because the insert that
        // follows needs the table its script makes.
        const int current = getCurrentDatabaseVersion(VERSION_DB);
        versionAdministrator_->migrate(current);
        if (current < applicationVersion_) setDatabaseVersion(VERSION_DB, applicationVersion_);
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Caught exception in DataManager %s", e.what());
    }
}

DatabaseManager::~DatabaseManager() = default;

void DatabaseManager::registerAdministrator(const DBAdministrator::Ptr& administrator) {
    administrators_[administrator->name()] = administrator;
}

SqliteDatabase::Ptr DatabaseManager::getDatabaseInstance(const std::string& name) {
    // Held through opening and migration, so a second thread asking for the same name waits and
    // then gets the finished connection.
    std::lock_guard guard(*lock_);
    const auto found = administrators_.find(name);
    if (found == administrators_.end()) {
        KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "Error: failed to open database '%s': Database path not set",
                    name);
        throw DatabaseAccessException("Error: failed to open database: Database path not set");
    }
    const DBAdministrator::Ptr& administrator = found->second;
    if (auto open = administrator->database()) return open;

    databaseManagerEnsureFolder(administrator->path());
    auto database = std::make_shared<SqliteDatabase>(administrator->path());
    // Stored before the migration, so later calls return this connection even when the script
    // fails. If opening the file throws, nothing is stored and the next call tries again.
    administrator->setDatabase(database);

    const int current = getCurrentDatabaseVersion(name);
    // With application version 7, a recorded 5 or -1 adds a row with 7, and a recorded 7 adds
    // none. The script runs in all three cases, since migrate comes first in the condition.
    if (administrator->migrate(current) && current < applicationVersion_) setDatabaseVersion(name, applicationVersion_);
    administrator->ensureInitialData();
    KXFileManager::markAsNotBackup(administrator->path());
    return database;
}

int DatabaseManager::getCurrentDatabaseVersion(const std::string& name) {
    std::lock_guard guard(*lock_);
    if (!versionDatabase_) return -1;
    try {
        // A new installation has no version table until its script runs: preparing the query then
        // fails, which is logged once below and read as "no version yet".
        SqliteStatementHandler statement(*versionDatabase_,
                                         "SELECT version from DatabaseVersion where name = ? ORDER BY vid DESC LIMIT 1");
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        // Versions are added as new rows, not updated, so the query takes the highest vid; a name
        // with no row ends in -1.
        if (sqlite3_step(statement) == SQLITE_ROW) return sqlite3_column_int(statement, 0);
        return -1;
    } catch (const DatabaseAccessException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Exception caught in DatabaseManager::getCurrentDatabaseVersion: %s",
                    e.what());
        return -1;
    }
}

void DatabaseManager::setDatabaseVersion(const std::string& name, int version) {
    std::lock_guard guard(*lock_);
    if (!versionDatabase_) return;
    try {
        SqliteStatementHandler statement(*versionDatabase_, "INSERT INTO DatabaseVersion (name, version) VALUES (?, ?)");
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, version);
        if (sqlite3_step(statement) != SQLITE_DONE) throw DatabaseAccessException("INSERT statement failed.");
    } catch (const DatabaseAccessException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not update database version for db %s : %s", name, e.what());
    }
}

bool DatabaseManager::executeQuery(const SqliteDatabase::Ptr& database, const std::string& name,
                                   const std::string& script) {
    char* message = nullptr;
    // A null database counts as SQLITE_MISUSE and takes the failure path. sqlite3_exec stops at
    // the first failing statement, so earlier ones may already have taken effect.
    const int result = database ? sqlite3_exec(*database, script.c_str(), nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (result == SQLITE_OK) return true;
    KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "Database script execution failed:\nDatabase name:%s\nscript:%s",
               name, script);
    // sqlite3_exec allocates the message, so it is freed here; a null pointer is accepted, as in
    // the case without a database.
    sqlite3_free(message);
    return false;
}

std::string DatabaseManager::getFileContents(const std::string& resource) {
    const platform::Bundle bundle = platform::Bundle::main();
    const auto path = bundle.pathForResource(resource);
    const auto bytes = path ? platform::FileManager::readFile(*path) : std::nullopt;
    // Missing and unreadable files both end here; the empty text is what makes migrate return
    // false for a named script.
    if (!bytes) {
        KXSystemLog::write("Error loading schema " + resource + ": no readable file at " +
                           (bundle.path() / resource).string());
        return {};
    }
    return std::string(bytes->begin(), bytes->end());
}
