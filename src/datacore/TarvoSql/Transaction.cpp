/*
 * Runs SQLite's BEGIN IMMEDIATE, COMMIT and ROLLBACK with the connection's lock held from before
 * the first until after the last. `active_` decides which calls are allowed, and the destructor
 * and a failed commit both end in `rollback`, which does nothing when no transaction is open.
 */
#include "src/datacore/TarvoSql/Transaction.h"

#include <string>

#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqlCipher.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Sql {

Transaction::Transaction(const Sql& session, bool beginNow) : database_(session.database()) {
    if (!database_) throw DatabaseAccessException("SQL session is not connected");
    if (beginNow) begin();
}

Transaction::~Transaction() { rollback(); }

void Transaction::begin() {
    // Tested before locking: the mutex is recursive, so it would not stop the thread that already
    // holds it.
    if (active_) throw DatabaseAccessException("Transaction is open already");
    connectionLock_ = database_->lock();
    if (sqlite3_exec(database_->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied while the lock is still held, since another thread's statement could replace the
        // connection's message.
        const std::string reason = sqlite3_errmsg(database_->handle());
        connectionLock_.unlock();
        throw DatabaseAccessException("Could not begin transaction: " + reason);
    }
    active_ = true;
}

void Transaction::commit() {
    if (!active_) throw DatabaseAccessException("No transaction to commit");
    if (sqlite3_exec(database_->handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Read before `rollback`, whose own SQL would overwrite the message.
        const std::string reason = sqlite3_errmsg(database_->handle());
        rollback();
        throw DatabaseAccessException("Could not commit transaction: " + reason);
    }
    active_ = false;
    connectionLock_.unlock();
}

void Transaction::rollback() noexcept {
    if (!active_) return;
    // Cleared first, so a later call or the destructor does not roll back twice.
    active_ = false;
    // A failed statement may have ended the transaction already; then there is nothing to undo.
    if (sqlite3_get_autocommit(database_->handle()) == 0 &&
        sqlite3_exec(database_->handle(), "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "Could not roll back transaction on '%s': %s",
                    database_->path(), sqlite3_errmsg(database_->handle()));
    }
    if (connectionLock_.owns_lock()) connectionLock_.unlock();
}

}  // namespace Tarvo::Sql
