#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised when the holder goes or is reset to another text. Only the
// first statement of a text is compiled. Callers bind, step and read columns with the SQLite
// functions on the raw statement; values always go in through bindings, never into the text.
class SqliteStatementHandler {
public:
    // Throws DatabaseAccessException ("Failed to prepare sqlite3 statement: '<sql>'; Reason:
    // '<SQLite's message>'") when the text does not prepare.
    SqliteStatementHandler(sqlite3* database, const std::string& sql);
    ~SqliteStatementHandler();
    SqliteStatementHandler(const SqliteStatementHandler&) = delete;
    SqliteStatementHandler& operator=(const SqliteStatementHandler&) = delete;

    // Finalises the statement held, then prepares `sql` (throwing as the constructor does; the
    // holder is then empty).
    void reset(sqlite3* database, const std::string& sql);

    operator sqlite3_stmt*() const { return statement_; }
    const std::string& text() const { return text_; }

private:
    void finalize() noexcept;

    sqlite3_stmt* statement_ = nullptr;
    std::string text_;
};
