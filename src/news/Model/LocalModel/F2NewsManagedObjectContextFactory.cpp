/*
 * Opens SQLite connections to the news store, brings the file up to the current schema on each
 * open, and can delete or wipe that file. Opening goes through openNewsStore, which turns on
 * foreign keys, creates missing tables, adds missing articleData columns and, when that fails,
 * starts over once with a fresh file. createNewContext gives the connection to the caller and
 * keeps just a weak reference, which liveContextCount and deleteDatabaseFile consult. One
 * non-recursive mutex covers opening, deleting and wiping, so a method that holds it must not call
 * another that locks it.
 */
#include "src/news/Model/LocalModel/F2NewsManagedObjectContextFactory.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// Run in full on each open; IF NOT EXISTS makes that harmless, but it also means that a column
// added to a CREATE statement here does not reach a store that already has the table. New
// articleData columns belong in kArticleDataLaterColumns instead. The two-column primary keys keep
// the same link from being stored twice.
constexpr const char* kNewsStoreSchema =
    "CREATE TABLE IF NOT EXISTS favorite(id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, favorite INTEGER, name TEXT,"
    " ordinal INTEGER, symbol TEXT, contentType TEXT, parentName TEXT, ticl TEXT, isCustomPage INTEGER);"
    "CREATE TABLE IF NOT EXISTS articleData(link TEXT PRIMARY KEY, headline TEXT, read INTEGER DEFAULT 0,"
    " isReadLocally INTEGER DEFAULT 0, isReadLocallyAt REAL, pendingIsReadServerRequest INTEGER DEFAULT 0,"
    " bookmarked INTEGER DEFAULT 0, bookmarkedLocally INTEGER DEFAULT 0, bookmarkedLocallyAt REAL,"
    " bookmarkedOrdinal INTEGER DEFAULT 0, pendingBookmarkServerRequest INTEGER DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS articleHevyweightData(link TEXT PRIMARY KEY REFERENCES articleData(link) ON DELETE CASCADE,"
    " body TEXT, asHTMLString TEXT);"
    // A page's favourites (`children`, inverse `parentPages`) and a category's stories
    // (`savedArticles`, inverse `favoriteCategory`): a row goes with either end.
    "CREATE TABLE IF NOT EXISTS favoritePageChild(pageId INTEGER NOT NULL REFERENCES favorite(id) ON DELETE CASCADE,"
    " favoriteId INTEGER NOT NULL REFERENCES favorite(id) ON DELETE CASCADE, PRIMARY KEY(pageId, favoriteId));"
    "CREATE TABLE IF NOT EXISTS categoryArticle(categoryId INTEGER NOT NULL REFERENCES favorite(id) ON DELETE CASCADE,"
    " link TEXT NOT NULL REFERENCES articleData(link) ON DELETE CASCADE, PRIMARY KEY(categoryId, link));";

// Story header and flags, added after the first stores were written: a store without them gets
// them on open (ALTER TABLE keeps the rows). The large texts stay in articleHevyweightData.
constexpr const char* kArticleDataLaterColumns[][2] = {
    {"header", "TEXT"}, {"publicationDate", "REAL"}, {"wire", "TEXT"}, {"wireNum", "INTEGER"},
    {"docid", "TEXT"}, {"broker", "TEXT"}, {"rating", "TEXT"}, {"analystText", "TEXT"}, {"companyTicker", "TEXT"},
    {"companyName", "TEXT"}, {"ticker", "TEXT"}, {"pageCount", "INTEGER"}, {"isWebWire", "INTEGER"},
    {"isKestrolanNewsExclusive", "INTEGER"}, {"isNSERelease", "INTEGER"}, {"isContentTransferable", "INTEGER"},
    {"isEditSource", "INTEGER"}, {"isClickableHeadline", "INTEGER"}, {"isEmbeddedLinks", "INTEGER"}, {"isKXNews", "INTEGER"},
    {"isServeFromWeb", "INTEGER"}, {"isDisplayControl", "INTEGER"}, {"isDisplayBrowser", "INTEGER"}, {"isEmbargo", "INTEGER"},
    {"isPressRelease", "INTEGER"}, {"isPPV", "INTEGER"},
};

// Kept apart from the factory so that exists() can answer without creating it.
std::atomic<bool> g_factoryMade{false};

// The string may hold several statements: sqlite3_exec runs them in order and stops at the first
// failure, whose reason the caller can then read with sqlite3_errmsg.
bool newsStoreExec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The names are this file's own constants, never outside text.
bool addLaterArticleColumns(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(articleData)", -1, &st, nullptr) != SQLITE_OK) return false;
    // ADD COLUMN has no IF NOT EXISTS form and fails on a name already there, so the existing
    // names are gathered first. A store that has `header` but not `publicationDate` skips the
    // first and is altered for the second.
    std::vector<std::string> present;
    while (sqlite3_step(st) == SQLITE_ROW) present.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    // Finalized before the loop so that no read is still open on the table when it is altered.
    sqlite3_finalize(st);
    for (const auto& [name, type] : kArticleDataLaterColumns) {
        if (std::find(present.begin(), present.end(), name) != present.end()) continue;
        const std::string alter = std::string("ALTER TABLE articleData ADD COLUMN ") + name + " " + type;
        if (!newsStoreExec(db, alter.c_str())) return false;
    }
    return true;
}

// The side files go with the main one (the empty suffix): a journal or write-ahead log left behind
// could be applied to the new database of the same name. Results are ignored, because side files
// are often not there.
void removeNewsStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

// Opens (or makes) the store; an unreadable file is removed and made again empty. Only a store
// that cannot be opened even then is worth an error line: the first failure is recovered.
std::shared_ptr<SqliteDatabase> openNewsStore(const std::string& path) {
    std::string failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            auto db = SqliteDatabase::createBypassingDatabaseManager(path);
            // SQLite keeps foreign_keys per connection, not in the file, so it is set on each
            // open; the ON DELETE CASCADE clauses do nothing without it. The columns come last
            // because they need articleData to exist.
            if (newsStoreExec(*db, "PRAGMA foreign_keys = ON;") && newsStoreExec(*db, kNewsStoreSchema) && addLaterArticleColumns(*db)) {
                KXFileManager::markAsNotBackup(path);
                return db;
            }
            // Copied into a string here because the message belongs to the connection, which is
            // released when this block ends.
            failure = sqlite3_errmsg(*db);
        } catch (const DatabaseAccessException& e) {
            failure = e.what();
        }
        // By now `db` has gone out of scope, so this function no longer holds the connection whose
        // files are removed. After the second failure the files are left as they are and the
        // second message is the one logged.
        if (attempt == 0) removeNewsStoreFiles(path);
    }
    // SQLite errors carry nothing beyond their message.
    KXLOG_INFO(KXConsoleCategory::NEWS, "Unresolved error %s, %s", failure.c_str(), "(null)");
    return nullptr;
}

}  // namespace

F2NewsManagedObjectContextFactory& F2NewsManagedObjectContextFactory::shared() {
    // Never released: facades may still be closing while the process ends.
    static auto* factory = new F2NewsManagedObjectContextFactory();
    // Set only once the factory is built, so a true exists() means that construction is complete.
    g_factoryMade = true;
    return *factory;
}

bool F2NewsManagedObjectContextFactory::exists() { return g_factoryMade.load(); }

std::string F2NewsManagedObjectContextFactory::storePath() { return KXFileManager::preferredDocumentLocation() + "/" + kFileName; }

std::shared_ptr<SqliteDatabase> F2NewsManagedObjectContextFactory::createNewContext() {
    // Held during the open as well, so a connection is not opened halfway through
    // deleteDatabaseFile's removal.
    std::lock_guard guard(factoryMutex_);
    auto context = openNewsStore(storePath());
    if (!context) return nullptr;
    // Entries whose connection is gone are dropped on each successful call, which keeps the list
    // from growing with connections long closed.
    liveContexts_.erase(std::remove_if(liveContexts_.begin(), liveContexts_.end(), [](const auto& weak) { return weak.expired(); }),
                        liveContexts_.end());
    liveContexts_.push_back(context);
    return context;
}

std::size_t F2NewsManagedObjectContextFactory::liveContextCount() {
    std::lock_guard guard(factoryMutex_);
    return static_cast<std::size_t>(
        std::count_if(liveContexts_.begin(), liveContexts_.end(), [](const auto& weak) { return !weak.expired(); }));
}

void F2NewsManagedObjectContextFactory::deleteDatabaseFile() {
    // Counted before the guard below is taken, since liveContextCount locks the same mutex. Live
    // connections lead only to the log line; the removal goes ahead.
    if (liveContextCount() > 0) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "WARNING: deleting the database file while there are still live contexts around.%s"
                                            "This might crash.",
                   std::string(44, ' ').c_str());
    }
    // With the mutex held, the new store is made through openNewsStore and not createNewContext,
    // which would lock again. The connection it returns is dropped at once, so it is not counted
    // as live.
    std::lock_guard guard(factoryMutex_);
    removeNewsStoreFiles(storePath());
    // The next store is there at once, empty.
    openNewsStore(storePath());
}

void F2NewsManagedObjectContextFactory::cleanDatabase() {
    // Opened before the guard, because createNewContext takes the mutex itself. `context` must
    // outlive the raw `db` handle taken from it.
    const auto context = createNewContext();
    if (!context) return;
    std::lock_guard guard(factoryMutex_);
    sqlite3* db = *context;
    // The cascades also empty favoritePageChild and categoryArticle, as their rows refer to
    // favorite; articleData rows are not touched by this statement.
    if (!newsStoreExec(db, "DELETE FROM favorite;")) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "Error deleting %s - error:%s", "F2NewsFavorite", sqlite3_errmsg(db));
    }
    if (!newsStoreExec(db,
                       "UPDATE articleData SET bookmarked = 0, bookmarkedLocally = 0, bookmarkedLocallyAt = NULL, bookmarkedOrdinal = 0,"
                       " isReadLocally = 0, isReadLocallyAt = NULL, pendingBookmarkServerRequest = 0, pendingIsReadServerRequest = 0;")) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "Error cleaning up the news article database:%s", sqlite3_errmsg(db));
        return;
    }
    KXLOG_INFO(KXConsoleCategory::NEWS, "News local facade data wiped.");
}
