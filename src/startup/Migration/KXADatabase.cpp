/*
 * Reads the old summaries table through one lazily made, shared instance. One mutex guards the
 * making of the instance, another its queries.
 */
#include "src/startup/Migration/KXADatabase.h"

#include <sqlite3.h>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"

namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;  // guards KXADatabase::s_instance
    return mutex;
}

// The column order must match the indexes 0 to 4 that KXASummaryRecord::create reads, and the
// three placeholders the binds in fetchAllSelectedSummaries.
constexpr const char* kSelectSummaries =
    "SELECT command, userTitle, selected, canDelete, sortOrder FROM kxaHomeScreen WHERE (selected = ? OR selected = ?) "
    "AND summaryType = ? ORDER BY sortOrder ASC";

}  // namespace

std::shared_ptr<KXADatabase> KXADatabase::s_instance;

std::shared_ptr<KXADatabase> KXADatabase::createInstance() {
    std::lock_guard guard(instanceMutex());
    // If opening throws, the pointer stays empty and the next call tries again.
    if (!s_instance) s_instance = std::make_shared<KXADatabase>(DatabaseManager::getDatabase(DatabaseManager::KXA_DB));
    return s_instance;
}

void KXADatabase::resetForTesting() {
    std::lock_guard guard(instanceMutex());
    // Holders of the old pointer keep that instance alive; the next createInstance makes a new
    // one.
    s_instance.reset();
}

KXADatabase::KXADatabase(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {}

KXADatabase::~KXADatabase() = default;

void KXADatabase::fetchAllSelectedSummaries(SummaryType type, KXASummaryRecord::Collection& collection) {
    std::lock_guard guard(databaseMutex_);
    // Cleared before the database check, so a caller without a database gets an empty list, not
    // stale rows.
    collection.clear();
    if (!database_) return;
    SqliteStatementHandler statement(*database_, kSelectSummaries);
    // SQLite counts bind parameters from 1, but result columns from 0.
    sqlite3_bind_int(statement, 1, KXASummaryRecord::S);
    sqlite3_bind_int(statement, 2, KXASummaryRecord::SA);
    sqlite3_bind_int(statement, 3, type);
    while (sqlite3_step(statement) == SQLITE_ROW) collection.push_back(KXASummaryRecord::create(statement));
}

void KXADatabase::tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>&) {
    std::lock_guard guard(databaseMutex_);
}
