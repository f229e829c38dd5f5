/*
 * Wraps one prepared SQLite statement: the constructor compiles it, bind fills its parameters,
 * step moves through the rows and the column readers copy values out. The hasRow_ flag ties these
 * together: step sets it, and the readers refuse to work without it. A finished or failed step
 * resets the statement, so it can be bound and run again. The shared database pointer keeps the
 * connection open as long as the statement needs it.
 */
#include "src/datacore/TarvoSql/Statement.h"

#include <climits>
#include <type_traits>
#include <utility>

#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqlCipher.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

namespace Tarvo::Sql {

Statement::Statement(const Passkey&, std::shared_ptr<Database> database, std::string_view sql)
    : database_(std::move(database)), sql_(sql) {
    if (!database_) throw KXInvalidArgumentException("Argument is null: database");
    // SQLite takes the length as an int, so a longer text would not survive the cast below.
    if (sql_.size() > static_cast<std::size_t>(INT_MAX)) throw KXInvalidArgumentException("Statement too long");
    // Compiled from the member copy, so that tail points into sql_ and the remaining length can be
    // computed from it.
    const char* tail = nullptr;
    const int result =
        sqlite3_prepare_v2(database_->handle(), sql_.data(), static_cast<int>(sql_.size()), &statement_, &tail);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        fail("Failed to prepare statement");
    }
    // SQLite reports success with a null statement for text that holds only spaces or comments.
    if (statement_ == nullptr) throw DatabaseAccessException("Empty statement: '" + sql_ + "'");
    // A second statement would be left unrun without a word; scripts go through Sql::execute.
    const std::string_view rest(tail, static_cast<std::size_t>(sql_.data() + sql_.size() - tail));
    // "SELECT 1; " leaves one space and passes; "SELECT 1; SELECT 2" leaves " SELECT 2" and
    // throws. A comment after the semicolon is refused too.
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        // The destructor does not run when a constructor throws, so the statement is finalised
        // here.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw KXInvalidArgumentException("More than one statement in: '" + sql_ + "'");
    }
}

// Runs before the members are destroyed, so the connection is still held while the statement is
// finalised.
Statement::~Statement() { sqlite3_finalize(statement_); }

// The source is left with a null statement, which its destructor may finalise harmlessly.
Statement::Statement(Statement&& other) noexcept
    : database_(std::move(other.database_)),
      statement_(std::exchange(other.statement_, nullptr)),
      sql_(std::move(other.sql_)),
      hasRow_(std::exchange(other.hasRow_, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Must come before database_ is replaced: that pointer may be the last one holding the old
        // connection open.
        sqlite3_finalize(statement_);
        database_ = std::move(other.database_);
        statement_ = std::exchange(other.statement_, nullptr);
        sql_ = std::move(other.sql_);
        hasRow_ = std::exchange(other.hasRow_, false);
    }
    return *this;
}

// Indexes start at 1. SQLite refuses a bind while a row is current, so either step to the end or
// call reset() first.
Statement& Statement::bind(int index, const Bound& value) {
    const int result = std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return sqlite3_bind_null(statement_, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return sqlite3_bind_int64(statement_, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement_, index, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the Bound may go away before
                // the statement is stepped.
                return sqlite3_bind_text64(statement_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                // A zero-length blob still binds as a blob, not as NULL.
                static const std::uint8_t none = 0;
                return sqlite3_bind_blob64(statement_, index, v.bytes.empty() ? &none : v.bytes.data(),
                                           v.bytes.size(), SQLITE_TRANSIENT);
            }
        },
        value.value);
    if (result != SQLITE_OK) fail("Failed to bind parameter");
    return *this;
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(statement_); }

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    hasRow_ = false;
    if (result == SQLITE_DONE) {
        // Ends the run but keeps the bound values: a later run reuses each one that is not bound
        // again. Only reset() clears them.
        sqlite3_reset(statement_);
        return false;
    }
    // The reason stays with the connection until the reset; read it first.
    const std::string reason = sqlite3_errmsg(database_->handle());
    sqlite3_reset(statement_);
    throw DatabaseAccessException("Failed to run statement: '" + sql_ + "'; Reason: '" + reason + "'", result);
}

// Steps through and discards the rows; a statement that returns rows does its full work only when
// stepped to the end.
void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    hasRow_ = false;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const { return hasRow_ ? sqlite3_data_count(statement_) : 0; }

// SQLite leaves reads without a row or outside the column range undefined, so the readers check
// here first. With two columns, 0 and 1 pass and 2 throws.
void Statement::checkColumn(int column) const {
    if (!hasRow_) throw DatabaseAccessException("No current row: '" + sql_ + "'");
    if (column < 0 || column >= sqlite3_data_count(statement_)) {
        throw DatabaseAccessException("No column " + std::to_string(column) + ": '" + sql_ + "'");
    }
}

// Ask before reading the value: a converting read such as text() on an integer leaves the reported
// type undefined.
bool Statement::isNull(int column) const {
    checkColumn(column);
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    checkColumn(column);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The size is asked for after the text call, which may convert the value: the integer 1234
    // becomes four bytes of text.
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::int64_t Statement::integer(int column) const {
    checkColumn(column);
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    checkColumn(column);
    return sqlite3_column_double(statement_, column);
}

platform::Data Statement::blob(int column) const {
    checkColumn(column);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite gives a null pointer for an empty blob as well as for NULL; both come back empty, and
    // isNull() tells them apart.
    return bytes != nullptr ? platform::Data(bytes, bytes + size) : platform::Data();
}

// Reads the connection's latest error, so it must be called before another SQLite call replaces
// it.
void Statement::fail(const char* what) const {
    throw DatabaseAccessException(std::string(what) + ": '" + sql_ + "'; Reason: '" +
                                      sqlite3_errmsg(database_->handle()) + "'",
                                  sqlite3_errcode(database_->handle()));
}

}  // namespace Tarvo::Sql
