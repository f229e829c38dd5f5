#include "src/foundation/kxcpplib/database/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// SQLite creates files with a permissive mode; the databases hold the user's data, so the file is
// made here first, readable by its owner only. Journals and WAL files take the mode of the
// database file. Special names (in-memory, URI) are left to SQLite.
void sqliteDatabaseCreatePrivateFile(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
    sqliteDatabaseCreatePrivateFile(path);
    const int result = sqlite3_open(path.c_str(), &handle_);
    if (result != SQLITE_OK) {
        const std::string message = handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(result);
        KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER,
                    "Error: failed to open database '%s' with error %d, message '%s'.", path, result, message);
        close();
        throw DatabaseAccessException(message);
    }

    try {
        SqliteStatementHandler cacheSize(handle_, "PRAGMA cache_size=" + std::to_string(200));
        const int step = sqlite3_step(cacheSize);
        if (step != SQLITE_OK && step != SQLITE_DONE) {
            KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER,
                       "Warning: could not set cache size for database '%s', error %d, message '%s'.", path, step,
                       sqlite3_errmsg(handle_));
        }
    } catch (...) {
        // A file that is no database fails already here; the connection must not outlive the throw.
        close();
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() { close(); }

SqliteDatabase::Ptr SqliteDatabase::createBypassingDatabaseManager(const std::string& path) {
    return std::make_shared<SqliteDatabase>(path);
}

void SqliteDatabase::close() noexcept {
    if (handle_ == nullptr) return;
    if (sqlite3_close(handle_) != SQLITE_OK) {
        KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "Error: failed to close database with message '%s'.",
                    sqlite3_errmsg(handle_));
        // Statements still open: the connection closes itself once the last is finalised.
        sqlite3_close_v2(handle_);
    }
    handle_ = nullptr;
}
