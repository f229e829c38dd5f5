#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "src/datacore/TarvoSql/Bound.h"

struct sqlite3_stmt;

namespace Tarvo::Sql {

class Database;

// One prepared statement on a database bridge, which it keeps open. Values enter only as bound
// parameters (1-based, as SQLite counts them). Move-only; one thread at a time.
// Failures throw DatabaseAccessException naming the statement's text, which holds no values.
class Statement {
public:
    struct Passkey;
    // Prepares the first statement of `sql`. Made by `Sql::prepare` and the session's stream.
    Statement(const Passkey&, std::shared_ptr<Database> database, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const Bound& value);
    int parameterCount() const;

    // Runs to the next row: true when a row is current, false when the statement is done (it is
    // then reset, so its read lock goes at once).
    bool step();
    // Steps until done, for statements without rows.
    void run();
    // Back to the start with the bindings cleared, ready to run again.
    void reset();
    // Whether the last step gave a row that can be read.
    bool hasRow() const { return hasRow_; }

    int columnCount() const;
    bool isNull(int column) const;
    // A NULL column reads as the empty text, 0 or no bytes.
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    platform::Data blob(int column) const;

    const std::string& sql() const { return sql_; }

private:
    void checkColumn(int column) const;
    [[noreturn]] void fail(const char* what) const;

    std::shared_ptr<Database> database_;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
    bool hasRow_ = false;
};

class Sql;

struct Statement::Passkey {
private:
    Passkey() = default;
    friend class Sql;
};

}  // namespace Tarvo::Sql
