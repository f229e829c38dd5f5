/*
 * Stores recent securities as rows ranked by securityorder, running prepared statements that are
 * kept in the object's slots. Each operation fetches its statement through statement(), binds
 * values, steps it and resets it. addNewSecurity works out the next order, tries an update and
 * inserts only if no row matched; the reads turn rows into Security objects through
 * securityFromRow. Because the statements are shared between calls, two operations must not
 * overlap.
 */
#include "src/uihelpers/core/SecurityArea/SecurityAreaDbImp.h"

#include <sqlcipher/sqlite3.h>

#include <string>

#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaCallback.h"

namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS recentsecurities (parsekeyable TEXT NOT NULL, name TEXT NULL, country TEXT NULL, "
    "type TEXT NULL, industry TEXT NULL, securityorder INTEGER UNSIGNED NOT NULL, PRIMARY KEY(parsekeyable) );"
    "CREATE INDEX IF NOT EXISTS order_idx ON recentsecurities (securityorder);";
// Rows are read by position, so the column order in kCreateSql matters: 0 is parsekeyable, 1 name,
// 2 country, 3 type, 4 industry and 5 securityorder.
constexpr const char* kListSql = "SELECT * FROM recentsecurities ORDER BY securityorder DESC";
constexpr const char* kNextOrderSql = "select max(securityorder) from recentsecurities";
constexpr const char* kMoveToFrontSql =
    "UPDATE recentsecurities SET name=?, country = ?, type = ?, industry = ?, securityorder = ? WHERE parsekeyable = ?";
constexpr const char* kAddSql =
    "INSERT INTO recentsecurities (parsekeyable, name, country, type, industry, securityorder) values (?, ?, ?, ?, ?, ?)";
constexpr const char* kClearSql = "DELETE from recentsecurities";

// The type column marks the ticker form, not the record's integer type.
constexpr const char* kKestrolanMarker = "Kestrolan";

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the text need not outlive
    // it. The length is passed explicitly, so no terminator is needed.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column gives a null pointer, which must not reach the std::string constructor; it
    // reads as empty text.
    if (!bytes) return {};
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::shared_ptr<Security> securityFromRow(sqlite3_stmt* statement) {
    // The integer type is not stored, so a security read back has type Other whatever it had when
    // it was recorded.
    auto security = Security::create(textColumn(statement, 0), textColumn(statement, 1), textColumn(statement, 2),
                                     Security::Other, textColumn(statement, 4));
    if (sqlite3_column_type(statement, 3) == SQLITE_TEXT && textColumn(statement, 3) == kKestrolanMarker) {
        security->setIsKestrolanTicker(true);
    }
    return security;
}

}  // namespace

std::shared_ptr<SecurityAreaDbImp> SecurityAreaDbImp::getInstance() {
    // If opening the database throws, the static stays uninitialised and the next call tries
    // again.
    static const std::shared_ptr<SecurityAreaDbImp> instance =
        std::make_shared<SecurityAreaDbImp>(DatabaseManager::getDatabase(DatabaseManager::CONSUMER_APP_DB));
    return instance;
}

SecurityAreaDbImp::SecurityAreaDbImp(SqliteDatabase::Ptr database) : database_(std::move(database)) {
    sqlite3_exec(*database_, kCreateSql, nullptr, nullptr, nullptr);
}

SecurityAreaDbImp::~SecurityAreaDbImp() = default;

// Prepares the statement the first time its slot is used. Later calls rewind it and set its
// bindings to NULL, as a reset alone keeps the values of the previous run.
SqliteStatementHandler& SecurityAreaDbImp::statement(std::unique_ptr<SqliteStatementHandler>& slot, const char* sql) {
    if (!slot) {
        slot = std::make_unique<SqliteStatementHandler>(*database_, sql);
    } else {
        sqlite3_reset(*slot);
        sqlite3_clear_bindings(*slot);
    }
    return *slot;
}

std::shared_ptr<Security> SecurityAreaDbImp::getMostRecentSecurity() {
    auto& list = statement(list_, kListSql);
    std::shared_ptr<Security> security;
    if (sqlite3_step(list) == SQLITE_ROW) security = securityFromRow(list);
    // Only the first row is wanted, so the reset ends the query early instead of leaving a read
    // open on the table.
    sqlite3_reset(list);
    return security;
}

void SecurityAreaDbImp::addNewSecurity(const Security& security) {
    auto& nextOrder = statement(nextOrder_, kNextOrderSql);
    std::int32_t order = 0;
    // max() over an empty table still yields one row, holding NULL, which reads as 0, so the first
    // security gets order 1. With a highest order of 7 the next is 8.
    if (sqlite3_step(nextOrder) == SQLITE_ROW) order = sqlite3_column_int(nextOrder, 0) + 1;
    sqlite3_reset(nextOrder);

    const std::string marker = security.isKestrolanTicker() ? kKestrolanMarker : "";
    // Absent texts are written as empty strings, not as NULL.
    const std::string name = security.name().value_or("");
    const std::string country = security.country().value_or("");
    const std::string industry = security.industry().value_or("");

    auto& update = statement(moveToFront_, kMoveToFrontSql);
    bindText(update, 1, name);
    bindText(update, 2, country);
    bindText(update, 3, marker);
    bindText(update, 4, industry);
    sqlite3_bind_int(update, 5, order);
    bindText(update, 6, security.parsekeyable());
    const int updated = sqlite3_step(update);
    // Counts the rows matched by the update, even if their values stay the same. It has to be read
    // before another statement changes rows.
    const int changed = sqlite3_changes(*database_);
    sqlite3_reset(update);
    // The count means something only when the step finished, since a failed step may leave the
    // number of an earlier statement. A finished update with 0 rows means the parse key is new and
    // falls through to the insert.
    if (updated != SQLITE_DONE || changed != 0) return;

    auto& add = statement(add_, kAddSql);
    // The parse key is parameter 1 here but 6 in the update, which shifts the other texts by one.
    bindText(add, 1, security.parsekeyable());
    bindText(add, 2, name);
    bindText(add, 3, country);
    bindText(add, 4, marker);
    bindText(add, 5, industry);
    sqlite3_bind_int(add, 6, order);
    sqlite3_step(add);
    sqlite3_reset(add);
}

void SecurityAreaDbImp::getRecentSecurities(SecurityAreaCallback& target) {
    auto& list = statement(list_, kListSql);
    // Read every row before calling out, so that a target that uses the store meanwhile does not
    // reset the listing under it.
    std::vector<std::shared_ptr<Security>> securities;
    while (sqlite3_step(list) == SQLITE_ROW) securities.push_back(securityFromRow(list));
    sqlite3_reset(list);
    for (const auto& security : securities) target.addRecentSecurity(security);
}

void SecurityAreaDbImp::clearRecentSecurities() {
    auto& clear = statement(clear_, kClearSql);
    // Deletes the rows but keeps the table, so the next security recorded starts again at order 1.
    sqlite3_step(clear);
    sqlite3_reset(clear);
}
