#pragma once

#include <memory>

#include "src/foundation/kxcpplib/database/SqliteDatabase.h"

class Security;
class SecurityAreaCallback;
class SqliteStatementHandler;

// The SQL of the recent-securities store: the table "recentsecurities" of the consumer database,
// one row per parse key (exact text), ranked by a growing order (larger is more recent). The
// statements are prepared on first use and kept; every value is bound. A statement that does not
// prepare throws DatabaseAccessException; a failed step ends that operation quietly (a read stops,
// a record skips its insert). Not locked: SecurityArea serialises every call.
class SecurityAreaDbImp {
public:
    // The store of the process over the consumer database, made on first call (thread-safe) and
    // kept. Throws DatabaseAccessException when the database cannot be opened.
    static std::shared_ptr<SecurityAreaDbImp> getInstance();

    // Creates the table and its index when missing.
    explicit SecurityAreaDbImp(SqliteDatabase::Ptr database);
    ~SecurityAreaDbImp();
    SecurityAreaDbImp(const SecurityAreaDbImp&) = delete;
    SecurityAreaDbImp& operator=(const SecurityAreaDbImp&) = delete;

    // The row with the highest order; null when the table is empty.
    std::shared_ptr<Security> getMostRecentSecurity();
    // Moves the parse key's row to the front, refreshing its texts, or inserts it at the front.
    void addNewSecurity(const Security& security);
    // One addRecentSecurity per row, most recent first.
    void getRecentSecurities(SecurityAreaCallback& target);
    void clearRecentSecurities();

private:
    SqliteStatementHandler& statement(std::unique_ptr<SqliteStatementHandler>& slot, const char* sql);

    SqliteDatabase::Ptr database_;
    std::unique_ptr<SqliteStatementHandler> list_, nextOrder_, moveToFront_, add_, clear_;
};
