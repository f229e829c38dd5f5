/*
 * Compiles SQL text into a prepared statement and owns it until the next reset or destruction.
 * Construction goes through reset, so a text that does not prepare leaves no object; a failed
 * reset on an existing one leaves it with the new text but no statement.
 */
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"

#include <sqlcipher/sqlite3.h>

#include <climits>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/logging/KXConsole.h"

SqliteStatementHandler::SqliteStatementHandler(sqlite3* database, const std::string& sql) { reset(database, sql); }

SqliteStatementHandler::~SqliteStatementHandler() { finalize(); }

void SqliteStatementHandler::reset(sqlite3* database, const std::string& sql) {
    // The old statement goes first, because the prepare call overwrites the pointer and would leak
    // it.
    finalize();
    text_ = sql;
    int result = SQLITE_MISUSE;
    // The length is passed as an int, so a text of INT_MAX bytes or more is refused before the
    // cast; it keeps SQLITE_MISUSE, as a null connection does, and ends in the throw.
    if (database != nullptr && sql.size() < static_cast<std::size_t>(INT_MAX)) {
        result = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    if (result == SQLITE_OK) return;

    // A failed prepare leaves no statement behind, but finalising a null one is harmless.
    finalize();
    const char* message = database != nullptr ? sqlite3_errmsg(database) : "no database connection";
    const std::string reason =
        "Failed to prepare sqlite3 statement: '" + sql + "'; Reason: '" + (message ? message : "") + "'";
    KXLOG_ERROR(KXConsoleCategory::LOG, "Throwing DatabaseAccessException(%s)", reason);
    throw DatabaseAccessException(reason);
}

void SqliteStatementHandler::finalize() noexcept {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}
