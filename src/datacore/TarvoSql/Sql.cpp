/*
 * Gathers SQL text and bound values through the stream operators, runs them as one Statement at
 * the end marker, then reads the current row column by column. Text and values stay in step
 * because a bound value also adds its question mark. The column cursor starts at 0 for a new row
 * and moves on only after a successful read. Scripts and prepared statements bypass this stream
 * state.
 */
#include "src/datacore/TarvoSql/Sql.h"

#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqlCipher.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"

namespace Tarvo::Sql {

Sql::Sql() = default;

Sql::Sql(std::shared_ptr<Database> database) : database_(std::move(database)) {}

// Only the connection is shared. The running statement has a single owner, so the copy starts with
// nothing pending and no row.
Sql::Sql(const Sql& other) : database_(other.database_) {}

Sql& Sql::operator=(const Sql& other) {
    if (this != &other) {
        disconnect();
        database_ = other.database_;
    }
    return *this;
}

Sql::Sql(Sql&& other) noexcept = default;
Sql& Sql::operator=(Sql&& other) noexcept = default;
Sql::~Sql() = default;

// The parameter holds its own reference, so a session may be reconnected to the database it
// already uses.
void Sql::connect(std::shared_ptr<Database> database) {
    disconnect();
    database_ = std::move(database);
}

void Sql::disconnect() {
    current_.reset();
    pendingText_.clear();
    pendingValues_.clear();
    column_ = 0;
    database_.reset();
}

const std::shared_ptr<Database>& Sql::requireDatabase() const {
    if (!database_) throw DatabaseAccessException("SQL session is not connected");
    return database_;
}

void Sql::appendText(std::string_view text) { pendingText_.append(text); }

Sql& Sql::operator<<(Fragment text) {
    appendText(text.text());
    return *this;
}

Sql& Sql::operator<<(const Bound& value) {
    appendText("?");
    pendingValues_.push_back(value);
    return *this;
}

Sql& Sql::operator<<(EndMarkerType) {
    // Whatever happens, the next statement starts from nothing.
    const std::string text = std::move(pendingText_);
    const std::vector<Bound> values = std::move(pendingValues_);
    pendingText_.clear();
    pendingValues_.clear();
    // Finalising the old statement before the new one is prepared ends any read it still had open.
    current_.reset();
    column_ = 0;

    auto statement = std::make_unique<Statement>(Statement::Passkey(), requireDatabase(), text);
    // SQLite numbers parameters from 1, so values[0] goes to index 1.
    for (std::size_t i = 0; i < values.size(); ++i) statement->bind(static_cast<int>(i + 1), values[i]);
    statement->step();
    // Kept only once the first step has succeeded; after a failure the session has no statement
    // and tests false.
    current_ = std::move(statement);
    return *this;
}

Sql::operator bool() const { return current_ && current_->hasRow(); }

Sql& Sql::operator>>(std::string& out) {
    if (!current_) throw DatabaseAccessException("No statement has been run");
    out = current_->text(column_);
    ++column_;
    return *this;
}

std::int64_t Sql::readInteger() {
    if (!current_) throw DatabaseAccessException("No statement has been run");
    const std::int64_t value = current_->integer(column_);
    ++column_;
    return value;
}

Sql& Sql::operator>>(int& out) {
    out = static_cast<int>(readInteger());
    return *this;
}

Sql& Sql::operator>>(long& out) {
    out = static_cast<long>(readInteger());
    return *this;
}

Sql& Sql::operator>>(long long& out) {
    out = static_cast<long long>(readInteger());
    return *this;
}

Sql& Sql::operator>>(NextMarkerType) {
    column_ = 0;
    // The row check matters: Statement::step() resets a finished statement, so one more step would
    // run it from the start.
    if (current_ && current_->hasRow()) current_->step();
    return *this;
}

void Sql::execute(Fragment script) {
    const auto& database = requireDatabase();
    const std::string text(script.text());
    char* message = nullptr;
    // Execution stops at the first failing statement; earlier ones keep their effect unless the
    // script opened a transaction.
    const int result = sqlite3_exec(database->handle(), text.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(database->handle());
        sqlite3_free(message);
        throw DatabaseAccessException("Failed to run statements: '" + text + "'; Reason: '" + reason + "'", result);
    }
}

Statement Sql::prepare(Fragment sql) const { return Statement(Statement::Passkey(), requireDatabase(), sql.text()); }

// This and changes() ask the connection, not the session. Another session's insert on the same
// bridge replaces the value, so hold Database::lock() from the statement to this read.
std::int64_t Sql::lastInsertRowId() const { return sqlite3_last_insert_rowid(requireDatabase()->handle()); }

int Sql::changes() const { return sqlite3_changes(requireDatabase()->handle()); }

}  // namespace Tarvo::Sql
