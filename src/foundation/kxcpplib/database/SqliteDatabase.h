#pragma once

#include <memory>
#include <string>

struct sqlite3;

// One open connection to a plain (unkeyed) SQLite file. The connection is closed when the object
// goes. It is shared between the threads of its users; the library serialises calls on it.
// Statements are prepared with `SqliteStatementHandler` on the raw connection.
class SqliteDatabase {
public:
    using Ptr = std::shared_ptr<SqliteDatabase>;

    // Opens the file, creating it (mode 0600) when it is missing, and sets the page cache size.
    // Throws DatabaseAccessException when the file cannot be opened or is no database.
    explicit SqliteDatabase(const std::string& path);
    virtual ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Any file path, with no schema, no version bookkeeping and no backup exclusion (for reading
    // an older file that the database manager does not know).
    static Ptr createBypassingDatabaseManager(const std::string& path);

    operator sqlite3*() const { return handle_; }
    const std::string& path() const { return path_; }

private:
    void close() noexcept;

    sqlite3* handle_ = nullptr;
    std::string path_;
};
