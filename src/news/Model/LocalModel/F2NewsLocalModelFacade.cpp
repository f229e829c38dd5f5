/*
 * Keeps favourites, per-story state and large story texts in SQLite, running a statement of its
 * own for each change instead of gathering changes for a commit. Favourites handed out hold weak
 * references to the connection and to a shared failure slot, and their setters update the same
 * table. A failed write lands in that slot, from which saveContext builds an error and then
 * empties it. Construction, destruction and wiping share a mutex and a count of live facades,
 * which decides whether the database file can be deleted or only its contents cleaned.
 */
#include "src/news/Model/LocalModel/F2NewsLocalModelFacade.h"

#include <sqlite3.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/app/Exception.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/news/Model/LocalModel/F2NewsManagedObjectContextFactory.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// Values of the `kind` column. The lookups below spell them out in their SQL as kind = 1 and kind
// = 2, so a change here must be made there too.
constexpr int kPage = 1;
constexpr int kCategory = 2;

// The order matters: StoredFavorite's constructor reads these columns by index, from id at 0 to
// isCustomPage at 8.
constexpr const char* kFavoriteColumns = "id, kind, name, ordinal, symbol, contentType, parentName, ticl, isCustomPage";

// Guards the facades' count and the delete-on-init check.
std::mutex& classLock() {
    // Created on first use and exactly once even with several threads, so it is also ready for a
    // facade built during static initialisation.
    static std::mutex lock;
    return lock;
}
// Number of facades alive; read and changed only while classLock is held.
int g_alive = 0;

// Keeps NULL apart from empty text: the first gives no value, the second an empty string. The type
// is asked first because sqlite3_column_text returns a null pointer for NULL, from which no
// std::string can be built. The text is copied because SQLite's pointer is valid only until the
// statement moves on.
std::optional<std::string> textColumn(sqlite3_stmt* st, int i) {
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so `v` may be a temporary that is gone before the
// step. Parameter positions start at 1, unlike the column positions in textColumn, which start at
// 0.
void bindText(sqlite3_stmt* st, int i, const std::optional<std::string>& v) {
    if (v) sqlite3_bind_text(st, i, v->c_str(), -1, SQLITE_TRANSIENT);
    else sqlite3_bind_null(st, i);
}

using FailedWrite = std::shared_ptr<std::optional<std::string>>;

// Keeps the first failure only: that is the one whose cause the caller needs.
bool noteWrite(const FailedWrite& failed, sqlite3* db, int rc) {
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
    // Copied at once, because the message belongs to the connection and the next SQLite call may
    // replace it. `failed` is null when a favourite has outlived its facade; the failure is then
    // told by the return value alone.
    if (failed && !*failed) *failed = std::string(sqlite3_errmsg(db));
    return false;
}

}  // namespace

// Copies the current row into members, so the object stays usable after the statement moves on or
// is finalized. The weak references keep a favourite that a caller still holds from keeping the
// connection open by itself.
F2NewsLocalModelFacade::StoredFavorite::StoredFavorite(std::weak_ptr<SqliteDatabase> db, std::weak_ptr<std::optional<std::string>> failedWrite,
                                                       sqlite3_stmt* row)
    : m_db(std::move(db)), m_failedWrite(std::move(failedWrite)) {
    m_id = sqlite3_column_int64(row, 0);
    m_kind = sqlite3_column_int(row, 1);
    m_name = textColumn(row, 2);
    m_ordinal = sqlite3_column_int64(row, 3);
    m_symbol = textColumn(row, 4);
    m_contentType = textColumn(row, 5);
    m_parentName = textColumn(row, 6);
    m_ticl = textColumn(row, 7);
    m_isCustomPage = sqlite3_column_int(row, 8) != 0;
}

// The pointer is this object itself and not a copy, so it is valid only as long as the favourite
// lives. A page gives null.
F2NewsOldCoreDataFavourite* F2NewsLocalModelFacade::StoredFavorite::asFavourite() { return m_kind == kCategory ? this : nullptr; }
bool F2NewsLocalModelFacade::StoredFavorite::isPage() const { return m_kind == kPage; }

// `column` is one of this class's own names, never outside text.
void F2NewsLocalModelFacade::StoredFavorite::write(const char* column, std::optional<std::string>& field, std::optional<std::string> value) {
    // The member changes first, so the getter shows the new value even when the connection is gone
    // or the update fails.
    field = std::move(value);
    auto db = m_db.lock();
    if (!db) return;
    // A column name cannot be bound as a parameter, so it is joined into the SQL, while the value
    // and the id are bound.
    SqliteStatementHandler st(*db, std::string("UPDATE favorite SET ") + column + " = ? WHERE id = ?");
    bindText(st, 1, field);
    sqlite3_bind_int64(st, 2, m_id);
    if (!noteWrite(m_failedWrite.lock(), *db, sqlite3_step(st)))
        KXLOG_WARN(KXConsoleCategory::NEWS, "Could not store a news favourite: %s", sqlite3_errmsg(*db));
}

void F2NewsLocalModelFacade::StoredFavorite::setOrdinal(std::int64_t ordinal) {
    // Same order as in `write`: the member first, then the row. It has its own statement because
    // this column takes an integer and not an optional text.
    m_ordinal = ordinal;
    auto db = m_db.lock();
    if (!db) return;
    SqliteStatementHandler st(*db, "UPDATE favorite SET ordinal = ? WHERE id = ?");
    sqlite3_bind_int64(st, 1, ordinal);
    sqlite3_bind_int64(st, 2, m_id);
    noteWrite(m_failedWrite.lock(), *db, sqlite3_step(st));
}

namespace {

using Stored = F2NewsLocalModelFacade::StoredFavorite;

// The favourites a query selects, in its order; none when the query fails.
std::optional<std::vector<std::shared_ptr<Stored>>> selectFavorites(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed,
                                                                    const std::string& where, const std::vector<std::string>& args) {
    if (!db) return std::nullopt;
    // A DatabaseAccessException and a step that ends with anything but SQLITE_DONE both become an
    // empty optional, which callers can tell from a query that matched nothing.
    try {
        SqliteStatementHandler st(*db, std::string("SELECT ") + kFavoriteColumns + " FROM favorite " + where);
        for (std::size_t i = 0; i < args.size(); ++i) bindText(st, static_cast<int>(i + 1), args[i]);
        std::vector<std::shared_ptr<Stored>> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows.push_back(std::make_shared<Stored>(db, failed, st));
        // Rows gathered before a failing step are dropped, so a partial list is not taken for the
        // whole one.
        if (rc != SQLITE_DONE) return std::nullopt;
        return rows;
    } catch (const DatabaseAccessException&) {
        return std::nullopt;
    }
}

// Needs a non-null `db`: deleteManagedObject checks it, and firstDeletingOthers gets here only
// with rows that were read through it.
void deleteFavoriteRow(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed, std::int64_t id) {
    SqliteStatementHandler st(*db, "DELETE FROM favorite WHERE id = ?");
    sqlite3_bind_int64(st, 1, id);
    noteWrite(failed, *db, sqlite3_step(st));
}

// The first row; the rest are duplicates left by the earlier design and go.
std::shared_ptr<Stored> firstDeletingOthers(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed,
                                            const std::optional<std::vector<std::shared_ptr<Stored>>>& rows) {
    // A failed read and an empty result both give null; a caller that must tell them apart looks
    // at `rows` first, as createNewsFavoritePageWithTicl does. The queries sort by ordinal and id,
    // so of matches at 2, 5 and 5 the one at 2 stays and the other two are deleted.
    if (!rows || rows->empty()) return nullptr;
    for (std::size_t i = 1; i < rows->size(); ++i) deleteFavoriteRow(db, failed, (*rows)[i]->rowId());
    return rows->front();
}

}  // namespace

std::string F2NewsLocalModelFacade::storePath() { return F2NewsManagedObjectContextFactory::storePath(); }

F2NewsLocalModelFacade::F2NewsLocalModelFacade() {
    // Held over the flag check, the deletion, the count and the opening, so neither another facade
    // nor wipeData can step in between.
    std::lock_guard<std::mutex> guard(classLock());
    auto& factory = F2NewsManagedObjectContextFactory::shared();
    auto& defaults = platform::UserDefaults::standard();
    // With no facade alive no connection is open, so the file can go safely.
    if (g_alive == 0 && defaults.boolValue(kDeleteOnInitDefault)) {
        factory.deleteDatabaseFile();
        // Cleared only after the deletion, so an interruption between the two leaves the request
        // standing. Left set, it would delete the new store the next time a facade is made with
        // none open.
        defaults.set(kDeleteOnInitDefault, platform::Value(false));
        defaults.synchronize();
        KXLOG_INFO(KXConsoleCategory::NEWS, "Deleted news database file.");
    }
    ++g_alive;
    // A null connection is allowed for: hasStore reports it, and the other methods then return an
    // empty result or do nothing.
    m_database = factory.createNewContext();
}

F2NewsLocalModelFacade::~F2NewsLocalModelFacade() {
    std::lock_guard<std::mutex> guard(classLock());
    // Closed explicitly, before the count drops and while the lock is held. Left to the member's
    // own destruction, the connection would go only after the guard is released, and a count of
    // zero could be seen while the file is still in use.
    m_database.reset();
    --g_alive;
}

std::optional<F2NewsOldCoreDataModel::Favorites> F2NewsLocalModelFacade::findFavorites() {
    // The id settles ties between equal ordinals, so repeated reads give the same order.
    auto rows = selectFavorites(m_database, m_failedWrite, "ORDER BY ordinal, id", {});
    if (!rows) return std::nullopt;
    return Favorites(rows->begin(), rows->end());
}

std::optional<F2NewsOldCoreDataModel::Favorites> F2NewsLocalModelFacade::findFavoritesToDelete() { return findFavorites(); }

std::shared_ptr<F2NewsOldCoreDataFavourite> F2NewsLocalModelFacade::findNewsFavoriteCategoryForSymbol(const std::string& symbol,
                                                                                                     const std::string& contentType) {
    // This lookup can write: a duplicate that cannot be deleted leaves its message in the failure
    // slot for the next saveContext.
    return firstDeletingOthers(m_database, m_failedWrite,
                               selectFavorites(m_database, m_failedWrite, "WHERE kind = 2 AND symbol = ? AND contentType = ? ORDER BY ordinal, id",
                                               {symbol, contentType}));
}

std::shared_ptr<F2NewsLocalModelFacade::StoredFavorite> F2NewsLocalModelFacade::findNewsFavoritePageForTicl(const std::string& ticl) {
    return firstDeletingOthers(m_database, m_failedWrite, pagesForTicl(ticl));
}

// Leaves duplicates in place and passes a failed read on, so the caller can decide what to do
// before anything is deleted.
std::optional<std::vector<std::shared_ptr<F2NewsLocalModelFacade::StoredFavorite>>> F2NewsLocalModelFacade::pagesForTicl(const std::string& ticl) {
    return selectFavorites(m_database, m_failedWrite, "WHERE kind = 1 AND ticl = ? ORDER BY ordinal, id", {ticl});
}

std::optional<std::int64_t> F2NewsLocalModelFacade::largestFavoriteOrdinal() {
    auto rows = selectFavorites(m_database, m_failedWrite, "ORDER BY ordinal DESC LIMIT 1", {});
    // A failed read and an empty table look alike here. Callers use value_or(0) + 1, so the first
    // favourite gets 1, and with 7 as the largest the next gets 8.
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front()->ordinal();
}

namespace {

std::shared_ptr<Stored> insertFavorite(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed, int kind, std::int64_t ordinal,
                                       const std::optional<std::string>& symbol, const std::optional<std::string>& contentType,
                                       const std::optional<std::string>& ticl) {
    if (!db) return nullptr;
    // `name` and `parentName` are not listed, so they hold the table's defaults until a setter
    // fills them.
    SqliteStatementHandler st(*db, "INSERT INTO favorite(kind, ordinal, symbol, contentType, ticl, isCustomPage) VALUES(?, ?, ?, ?, ?, 0)");
    sqlite3_bind_int(st, 1, kind);
    sqlite3_bind_int64(st, 2, ordinal);
    bindText(st, 3, symbol);
    bindText(st, 4, contentType);
    bindText(st, 5, ticl);
    if (!noteWrite(failed, *db, sqlite3_step(st))) return nullptr;
    // Read back so that the object carries the id and values the table really holds.
    // sqlite3_last_insert_rowid tells the latest insert on this connection, so no other insert may
    // come between. Null can therefore also mean that the row was written but could not be read.
    auto rows = selectFavorites(db, failed, "WHERE id = ?", {std::to_string(sqlite3_last_insert_rowid(*db))});
    return rows && !rows->empty() ? rows->front() : nullptr;
}

}  // namespace

std::shared_ptr<F2NewsLocalModelFacade::StoredFavorite> F2NewsLocalModelFacade::createNewsFavoritePageWithTicl(const std::string& ticl) {
    auto pages = pagesForTicl(ticl);
    // Without this stop, an unreadable store would pass for a missing page and a second row for
    // the same ticl could be inserted.
    if (!pages) return nullptr;
    // A page asked for again moves behind every other favourite, as a new one would.
    if (auto found = firstDeletingOthers(m_database, m_failedWrite, pages)) {
        // The largest ordinal includes the page's own: with 1, 2 and 3 taken, a page at 3 moves to
        // 4. Gaps may appear, as ordinals serve only for sorting here.
        found->setOrdinal(largestFavoriteOrdinal().value_or(0) + 1);
        return found;
    }
    return insertFavorite(m_database, m_failedWrite, kPage, largestFavoriteOrdinal().value_or(0) + 1, std::nullopt, std::nullopt, ticl);
}

std::shared_ptr<F2NewsLocalModelFacade::StoredFavorite> F2NewsLocalModelFacade::createNewsFavoriteCategoryWithSymbol(
    const std::string& symbol, const std::string& contentType) {
    // A category that cannot be looked up is made anew; one asked for again moves behind the others.
    if (auto found = std::dynamic_pointer_cast<StoredFavorite>(findNewsFavoriteCategoryForSymbol(symbol, contentType))) {
        found->setOrdinal(largestFavoriteOrdinal().value_or(0) + 1);
        return found;
    }
    return insertFavorite(m_database, m_failedWrite, kCategory, largestFavoriteOrdinal().value_or(0) + 1, symbol, contentType, std::nullopt);
}

bool F2NewsLocalModelFacade::createNewsArticlePersistentDataWithLink(const std::string& link) {
    if (!m_database) return false;
    // With OR IGNORE a link that conflicts with an existing row still ends with SQLITE_DONE, so
    // true does not tell a new row from one that was already there.
    SqliteStatementHandler st(*m_database, "INSERT OR IGNORE INTO articleData(link) VALUES(?)");
    bindText(st, 1, link);
    return noteWrite(m_failedWrite, *m_database, sqlite3_step(st));
}

bool F2NewsLocalModelFacade::hasNewsArticlePersistentDataWithLink(const std::string& link) {
    if (!m_database) return false;
    SqliteStatementHandler st(*m_database, "SELECT 1 FROM articleData WHERE link = ?");
    bindText(st, 1, link);
    // Only a returned row counts as found; a step that fails answers false as well.
    return sqlite3_step(st) == SQLITE_ROW;
}

namespace {

// Decides which values a column accepts when written and which type its content becomes when read.
enum class ColumnKind { Text, Integer, Boolean, Date };

// The story columns a caller may read or set by name; only these names ever reach the SQL.
const std::pair<const char*, ColumnKind>* articleColumn(const std::string& name) {
    using K = ColumnKind;
    // The result points into this static table and stays valid for the whole run. Callers put the
    // table's own name into the SQL, not the string they were given. The key `link` is not listed,
    // so setArticleDataValue cannot change it. A new column needs an entry here before it can be
    // read or set.
    static const std::pair<const char*, ColumnKind> kColumns[] = {
        {"headline", K::Text}, {"header", K::Text}, {"publicationDate", K::Date}, {"wire", K::Text}, {"wireNum", K::Integer},
        {"docid", K::Text}, {"broker", K::Text}, {"rating", K::Text}, {"analystText", K::Text}, {"companyTicker", K::Text},
        {"companyName", K::Text}, {"ticker", K::Text}, {"pageCount", K::Integer}, {"isWebWire", K::Boolean},
        {"isKestrolanNewsExclusive", K::Boolean}, {"isNSERelease", K::Boolean}, {"isContentTransferable", K::Boolean},
        {"isEditSource", K::Boolean}, {"isClickableHeadline", K::Boolean}, {"isEmbeddedLinks", K::Boolean}, {"isKXNews", K::Boolean},
        {"isServeFromWeb", K::Boolean}, {"isDisplayControl", K::Boolean}, {"isDisplayBrowser", K::Boolean}, {"isEmbargo", K::Boolean},
        {"isPressRelease", K::Boolean}, {"isPPV", K::Boolean}, {"read", K::Boolean}, {"isReadLocally", K::Boolean},
        {"isReadLocallyAt", K::Date}, {"pendingIsReadServerRequest", K::Boolean}, {"bookmarked", K::Boolean},
        {"bookmarkedLocally", K::Boolean}, {"bookmarkedLocallyAt", K::Date}, {"bookmarkedOrdinal", K::Integer},
        {"pendingBookmarkServerRequest", K::Boolean},
    };
    for (const auto& column : kColumns)
        if (name == column.first) return &column;
    return nullptr;
}

bool fitsColumn(const platform::Value& value, ColumnKind kind) {
    // Null fits each kind, since writing it clears the column. There is no default case, so the
    // compiler can warn when a new kind is not handled.
    switch (kind) {
        case ColumnKind::Text: return value.isNull() || value.isString();
        case ColumnKind::Integer: return value.isNull() || value.isInteger();
        case ColumnKind::Boolean: return value.isNull() || value.isBool();
        case ColumnKind::Date: return value.isNull() || value.isDate();
    }
    return false;
}

// The links a fixed query selects (no outside text in the SQL), with `rowId` bound to its one
// parameter when given; none when it fails.
std::optional<std::vector<std::string>> selectLinks(const std::shared_ptr<SqliteDatabase>& db, const char* sql,
                                                    std::optional<sqlite3_int64> rowId = std::nullopt) {
    if (!db) return std::nullopt;
    try {
        SqliteStatementHandler st(*db, sql);
        if (rowId) sqlite3_bind_int64(st, 1, *rowId);
        std::vector<std::string> links;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) links.push_back(textColumn(st, 0).value_or(""));
        // As in selectFavorites, an incomplete read gives no list at all rather than a short one.
        if (rc != SQLITE_DONE) return std::nullopt;
        return links;
    } catch (const DatabaseAccessException&) {
        return std::nullopt;
    }
}

// `column` is "body" or "asHTMLString", never outside text.
std::optional<std::string> heavyText(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed, const std::string& link,
                                     const char* column) {
    if (!db) return std::nullopt;
    // Taking the link from articleData makes a row only for a story that exists: for an unknown
    // link the SELECT yields nothing, nothing is inserted and the read below finds no row. OR
    // IGNORE leaves a row that is already there, with its texts, untouched.
    SqliteStatementHandler make(*db, "INSERT OR IGNORE INTO articleHevyweightData(link) SELECT link FROM articleData WHERE link = ?");
    bindText(make, 1, link);
    noteWrite(failed, *db, sqlite3_step(make));
    SqliteStatementHandler st(*db, std::string("SELECT ") + column + " FROM articleHevyweightData WHERE link = ?");
    bindText(st, 1, link);
    // No value stands both for a missing row and for a text that was never set.
    return sqlite3_step(st) == SQLITE_ROW ? textColumn(st, 0) : std::nullopt;
}

void setHeavyText(const std::shared_ptr<SqliteDatabase>& db, const FailedWrite& failed, const std::string& link, const char* column,
                  const std::string& text) {
    // The read does two jobs: it makes the row that the UPDATE needs, and it lets an unchanged
    // text return without a write. An unset text differs from an empty one, so setting "" on a new
    // row still writes.
    if (!db || heavyText(db, failed, link, column) == std::optional<std::string>(text)) return;
    SqliteStatementHandler st(*db, std::string("UPDATE articleHevyweightData SET ") + column + " = ? WHERE link = ?");
    bindText(st, 1, text);
    bindText(st, 2, link);
    noteWrite(failed, *db, sqlite3_step(st));
}

}  // namespace

std::optional<platform::Value> F2NewsLocalModelFacade::articleDataValue(const std::string& link, const std::string& column) {
    const auto* known = articleColumn(column);
    if (!m_database || !known) return std::nullopt;
    SqliteStatementHandler st(*m_database, std::string("SELECT ") + known->first + " FROM articleData WHERE link = ?");
    bindText(st, 1, link);
    if (sqlite3_step(st) != SQLITE_ROW) return std::nullopt;
    // Must come before the switch: SQLite's number getters turn NULL into 0, which would read as
    // false, or as a date at the start of 1970.
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) return platform::Value();
    switch (known->second) {
        case ColumnKind::Text: return platform::Value(textColumn(st, 0).value_or(""));
        case ColumnKind::Integer: return platform::Value(sqlite3_column_int64(st, 0));
        case ColumnKind::Boolean: return platform::Value(sqlite3_column_int64(st, 0) != 0);
        case ColumnKind::Date: return platform::Value(platform::Date{sqlite3_column_double(st, 0)});
    }
    return std::nullopt;
}

bool F2NewsLocalModelFacade::setArticleDataValue(const std::string& link, const std::string& column, const platform::Value& value) {
    const auto* known = articleColumn(column);
    // Checked before any SQL is built, so a refused name or value leaves the failure slot alone
    // and the next saveContext does not report it.
    if (!m_database || !known || !fitsColumn(value, known->second)) return false;
    SqliteStatementHandler st(*m_database, std::string("UPDATE articleData SET ") + known->first + " = ? WHERE link = ?");
    // fitsColumn has already matched the value to the column, so text, date and null are picked
    // off here and only integers and booleans are left for the last branch.
    if (value.isNull()) sqlite3_bind_null(st, 1);
    else if (value.isString()) bindText(st, 1, *value.string());
    else if (value.isDate()) sqlite3_bind_double(st, 1, value.date()->secondsSince1970);
    else sqlite3_bind_int64(st, 1, value.intValue());  // integers, and booleans as 0 or 1
    bindText(st, 2, link);
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is what
    // reveals an unknown link. SQLite counts matched rows, so writing the value a column already
    // has still gives true. The count is read only after a successful step, as otherwise it would
    // belong to an earlier statement.
    return noteWrite(m_failedWrite, *m_database, sqlite3_step(st)) && sqlite3_changes(*m_database) > 0;
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsArticlePersistentData() {
    return selectLinks(m_database, "SELECT link FROM articleData ORDER BY link");
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsArticlePersistentDataForBookmarkedArticles() {
    // SQLite sorts NULL lowest, so bookmarks without an ordinal come first and, among equal
    // ordinals, those without a local date come last.
    return selectLinks(m_database,
                       "SELECT link FROM articleData WHERE bookmarked IS NOT NULL AND bookmarked != 0"
                       " ORDER BY bookmarkedOrdinal ASC, bookmarkedLocallyAt DESC");
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsArticlePersistentDataWithBookmarkFlags() {
    return selectLinks(m_database,
                       "SELECT link FROM articleData WHERE pendingBookmarkServerRequest IS NOT NULL AND pendingBookmarkServerRequest != 0"
                       " ORDER BY link");
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsArticlePersistentDataWithNoPendingServerRequests() {
    // NULL = 0 is not true in SQL, so the IS NULL tests are needed to include stories whose flags
    // were never set. NOT IN relies on categoryArticle holding no NULL link; a single one would
    // leave the result empty.
    return selectLinks(m_database,
                       "SELECT link FROM articleData WHERE (pendingBookmarkServerRequest IS NULL OR pendingBookmarkServerRequest = 0)"
                       " AND (pendingIsReadServerRequest IS NULL OR pendingIsReadServerRequest = 0)"
                       " AND (bookmarked IS NULL OR bookmarked = 0) AND link NOT IN (SELECT link FROM categoryArticle) ORDER BY link");
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsArticlePersistentDataInCategory(const StoredFavorite& category) {
    return selectLinks(m_database, "SELECT link FROM categoryArticle WHERE categoryId = ? ORDER BY link", category.rowId());
}

std::optional<std::vector<std::shared_ptr<F2NewsLocalModelFacade::StoredFavorite>>> F2NewsLocalModelFacade::findNewsFavoritesInPage(
    const StoredFavorite& page) {
    // The order is the favourites' overall ordinal, not a position within this page.
    return selectFavorites(m_database, m_failedWrite, "WHERE id IN (SELECT favoriteId FROM favoritePageChild WHERE pageId = ?) ORDER BY ordinal, id",
                           {std::to_string(page.rowId())});
}

std::optional<std::vector<std::string>> F2NewsLocalModelFacade::findNewsOrphanArticleHevyweightData() {
    return selectLinks(m_database, "SELECT link FROM articleHevyweightData WHERE link NOT IN (SELECT link FROM articleData) ORDER BY link");
}

void F2NewsLocalModelFacade::addFavoriteCategoryObject(const std::string& link, const StoredFavorite& category) {
    if (!m_database || category.isPage()) return;
    // The SELECT yields a row only when the story exists and the favourite is still in its table,
    // which may no longer hold for an object whose row was deleted. OR IGNORE does not cover
    // foreign key violations, so with those enforced a vanished category would otherwise be noted
    // as a failed write.
    SqliteStatementHandler st(*m_database,
                              "INSERT OR IGNORE INTO categoryArticle(categoryId, link) SELECT ?, link FROM articleData WHERE link = ?"
                              " AND EXISTS (SELECT 1 FROM favorite WHERE id = ?)");
    sqlite3_bind_int64(st, 1, category.rowId());
    bindText(st, 2, link);
    sqlite3_bind_int64(st, 3, category.rowId());
    noteWrite(m_failedWrite, *m_database, sqlite3_step(st));
}

void F2NewsLocalModelFacade::removeFavoriteCategoryObject(const std::string& link, const StoredFavorite& category) {
    if (!m_database) return;
    // A pair that is not filed deletes no rows and still ends with SQLITE_DONE, so it is not noted
    // as a failure.
    SqliteStatementHandler st(*m_database, "DELETE FROM categoryArticle WHERE categoryId = ? AND link = ?");
    sqlite3_bind_int64(st, 1, category.rowId());
    bindText(st, 2, link);
    noteWrite(m_failedWrite, *m_database, sqlite3_step(st));
}

void F2NewsLocalModelFacade::addFavoriteCategory(const std::string& link, const std::vector<std::shared_ptr<StoredFavorite>>& categories) {
    // Each category gets its own statement and no transaction is opened here, so a failure midway
    // keeps the earlier entries and the loop goes on.
    for (const auto& category : categories)
        if (category) addFavoriteCategoryObject(link, *category);
}

void F2NewsLocalModelFacade::removeFavoriteCategory(const std::string& link, const std::vector<std::shared_ptr<StoredFavorite>>& categories) {
    for (const auto& category : categories)
        if (category) removeFavoriteCategoryObject(link, *category);
}

// This read can write, because heavyText may first insert the row; a failure there is reported by
// the next saveContext.
std::optional<std::string> F2NewsLocalModelFacade::body(const std::string& link) { return heavyText(m_database, m_failedWrite, link, "body"); }

void F2NewsLocalModelFacade::setBody(const std::string& link, const std::string& text) {
    setHeavyText(m_database, m_failedWrite, link, "body", text);
}

std::optional<std::string> F2NewsLocalModelFacade::asHTMLString(const std::string& link) {
    return heavyText(m_database, m_failedWrite, link, "asHTMLString");
}

void F2NewsLocalModelFacade::setAsHTMLString(const std::string& link, const std::string& text) {
    setHeavyText(m_database, m_failedWrite, link, "asHTMLString", text);
}

void F2NewsLocalModelFacade::deleteManagedObject(const std::shared_ptr<Favorite>& object) {
    if (isInvalid() || !m_database) return;
    // The cast gives null for a null object and for another implementation of Favorite, and then
    // nothing is deleted.
    if (auto stored = std::dynamic_pointer_cast<StoredFavorite>(object)) deleteFavoriteRow(m_database, m_failedWrite, stored->rowId());
}

std::optional<platform::Error> F2NewsLocalModelFacade::saveContext() {
    // The refusal leaves the failure slot as it is, so a facade made valid again can still report
    // an earlier failed write.
    if (isInvalid()) {
        std::string stack;
        for (const auto& frame : platform::Exception::currentCallStack(1)) stack += frame + "\n";
        KXLOG_INFO(KXConsoleCategory::NEWS, "Tried to save an invalid news facade from:%s", stack.c_str());
        return std::nullopt;
    }
    // Changes are written as they are made; what is left to tell is a write that failed.
    if (!*m_failedWrite) return std::nullopt;
    const platform::Error cause("SQLite", 0, platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), **m_failedWrite}}));
    // Empties the optional and not the shared pointer, so the favourites' weak references stay
    // connected to the slot. `cause` already holds the message, and the next failure can now be
    // recorded.
    m_failedWrite->reset();
    // SQLite errors carry no further information than their message.
    const std::string userInfo = "(null)";
    KXLOG_INFO(KXConsoleCategory::NEWS, "Unresolved error %s, %s", cause.description().c_str(), userInfo.c_str());
    // For the message "disk is full" the text has three lines: "line:123 ", "disk is full," and
    // "(null)". The same 123 is the code of the returned error.
    const std::string text = "line:123 \n" + cause.localizedDescription() + ",\n" + userInfo;
    return platform::Error(kErrorDomain, 123, platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), text}}));
}

void F2NewsLocalModelFacade::wipeData() {
    auto& defaults = platform::UserDefaults::standard();
    {
        // Keeps a facade from opening between the count check and the removal of the files.
        std::lock_guard<std::mutex> guard(classLock());
        // No facade open: no connection either, so the file can go now.
        if (g_alive == 0) {
            // Beside the main file SQLite may keep a rollback journal, or a write-ahead log with
            // its shared-memory index, under these suffixes. One left behind could be applied to a
            // new database of the same name. A file that does not exist just makes std::remove
            // fail, and the loop goes on.
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((storePath() + suffix).c_str());
            // Also settles a deletion asked for earlier, which would otherwise hit the store the
            // next facade creates.
            defaults.set(kDeleteOnInitDefault, platform::Value(false));
            defaults.synchronize();
            return;
        }
    }
    // A facade is open: its data goes now, the file when the next facade opens with none open.
    defaults.set(kDeleteOnInitDefault, platform::Value(true));
    defaults.synchronize();
    F2NewsManagedObjectContextFactory::shared().cleanDatabase();
}
