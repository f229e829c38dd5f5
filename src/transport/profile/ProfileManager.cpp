/*
 * Keeps an in-memory copy of two database tables and hands out snapshots of it. Construction opens
 * the database, restricts its file permissions and loads both tables; after that the getters
 * answer from memory. A file-level lock guards the shared instance, and each store's own lock
 * guards its statements and containers.
 */
#include "src/transport/profile/ProfileManager.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <mutex>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// Made at program start, before any thread can ask for the instance.
CMutex profileManagerInitLock(true);  // guards profileManagerInstance
std::shared_ptr<ProfileManager> profileManagerInstance;

std::string profileManagerColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, since sqlite3_column_text may convert the value
    // and so change its length. With the count, text holding a zero byte is kept whole.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The profile settings are the user's own: the file and its companions stay readable by the
// owner only, whatever mode an older installation left them with.
void profileManagerRestrictFile(const std::string& path) {
    if (path.empty() || path == ":memory:") return;
    // The empty suffix stands for the database file itself. The result of chmod is not checked, so
    // a companion that does not exist does not stop the loop.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), S_IRUSR | S_IWUSR);
}

void profileManagerDeleteAll(sqlite3* database, const char* sql) {
    SqliteStatementHandler statement(database, sql);
    // A DELETE yields no rows, so one step finishes it and any other result is a failure.
    if (sqlite3_step(statement) != SQLITE_DONE) throw DatabaseAccessException(sqlite3_errmsg(database));
}

}  // namespace

std::shared_ptr<ProfileManager> ProfileManager::instance() {
    std::lock_guard<CMutex> guard(profileManagerInitLock);
    // Creation happens under the lock, so threads racing on the first call get one store. If
    // create throws, the pointer stays empty and the next call tries again.
    if (!profileManagerInstance) profileManagerInstance = create();
    return profileManagerInstance;
}

void ProfileManager::resetForTesting() {
    std::lock_guard<CMutex> guard(profileManagerInitLock);
    profileManagerInstance.reset();
}

std::shared_ptr<ProfileManager> ProfileManager::create() {
    return std::shared_ptr<ProfileManager>(new ProfileManager());
}

ProfileManager::ProfileManager()
    : mSettings(std::make_shared<Settings>()),
      mChangedValues(std::make_shared<Settings>()),
      mRemovedKeys(std::make_shared<Keys>()),
      mDatabase(DatabaseManager::getDatabase(DatabaseManager::PROFILE_SETTINGS_DB)),
      mDatabaseLock(std::make_unique<CMutex>(true)) {
    if (mDatabase) profileManagerRestrictFile(mDatabase->path());
    readFromDatabase();
}

ProfileManager::~ProfileManager() = default;

void ProfileManager::readFromDatabase() {
    std::lock_guard<CMutex> guard(*mDatabaseLock);
    mSettings->clear();
    mChangedValues->clear();
    mRemovedKeys->clear();
    if (!mDatabase) return;
    try {
        SqliteStatementHandler settings(*mDatabase, "SELECT key, value FROM ProfileSetting");
        while (sqlite3_step(settings) == SQLITE_ROW) {
            (*mSettings)[profileManagerColumnText(settings, 0)] = profileManagerColumnText(settings, 1);
        }
        SqliteStatementHandler changes(*mDatabase, "SELECT key, value, type FROM SettingChange");
        while (sqlite3_step(changes) == SQLITE_ROW) {
            // A row ("a", "1", 0) sets a to 1 in mChangedValues; with type 1 only its key is used,
            // and goes to mRemovedKeys.
            const int type = sqlite3_column_int(changes, 2);
            if (type == 0) {
                (*mChangedValues)[profileManagerColumnText(changes, 0)] = profileManagerColumnText(changes, 1);
            } else if (type == 1) {
                mRemovedKeys->insert(profileManagerColumnText(changes, 0));
            } else {
                // Ends the load through the catch below: rows read before this one stay in memory,
                // later ones are not read.
                throw DatabaseAccessException("unrecognised SettingChange db type");
            }
        }
    } catch (const DatabaseAccessException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "ProfileManager::readFromDatabase DatabaseAccessException: %s", e.reason());
    }
}

void ProfileManager::clearAll() {
    std::lock_guard<CMutex> guard(*mDatabaseLock);
    // Each deletion comes before the clearing of its own copy. If the second one throws, the
    // settings are already cleared, while the changes remain in memory.
    profileManagerDeleteAll(*mDatabase, "DELETE FROM ProfileSetting");
    mSettings->clear();
    profileManagerDeleteAll(*mDatabase, "DELETE FROM SettingChange");
    mChangedValues->clear();
    mRemovedKeys->clear();
}

ProfileManager::Settings ProfileManager::settings() const {
    // The guard is released only after the returned copy is made. The three getters lock
    // separately, so a clearAll may fall between two of them.
    std::lock_guard<CMutex> guard(*mDatabaseLock);
    return *mSettings;
}

ProfileManager::Settings ProfileManager::changedValues() const {
    std::lock_guard<CMutex> guard(*mDatabaseLock);
    return *mChangedValues;
}

ProfileManager::Keys ProfileManager::removedKeys() const {
    std::lock_guard<CMutex> guard(*mDatabaseLock);
    return *mRemovedKeys;
}
