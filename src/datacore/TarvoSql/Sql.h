#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "src/datacore/TarvoSql/Bound.h"
#include "src/datacore/TarvoSql/Fragment.h"
#include "src/datacore/TarvoSql/Statement.h"

namespace Tarvo::Sql {

class Database;

// Stream markers: `<< EndMarker` runs the statement built so far, `>> NextMarker` moves to the
// next row of its result.
struct EndMarkerType {};
inline constexpr EndMarkerType EndMarker{};
struct NextMarkerType {};
inline constexpr NextMarkerType NextMarker{};

template <typename T>
concept SqlNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                    !std::same_as<T, wchar_t>;

// An SQL session over a database bridge. Created unconnected; copies share the connection but
// not the statement being built or read. One thread at a time per session; sessions on several
// threads that share a bridge take `Database::lock()` around work of several calls.
//
// The stream builds one statement from fixed SQL (`Fragment`: literal text only), whole numbers
// (written in decimal) and bound values (`Tarvo::Sql::bind(x)`, written as "?"):
//     sql << "SELECT value FROM Store WHERE key = " << bind(key) << EndMarker;
//     while (sql) { sql >> value >> NextMarker; }
// Failures throw DatabaseAccessException: a failing statement, reading without a row or past the
// last column, using an unconnected session.
class Sql {
public:
    Sql();
    explicit Sql(std::shared_ptr<Database> database);
    Sql(const Sql& other);
    Sql& operator=(const Sql& other);
    Sql(Sql&& other) noexcept;
    Sql& operator=(Sql&& other) noexcept;
    ~Sql();

    void connect(std::shared_ptr<Database> database);
    void disconnect();
    bool connected() const { return database_ != nullptr; }
    const std::shared_ptr<Database>& database() const { return database_; }

    Sql& operator<<(Fragment text);
    Sql& operator<<(const Bound& value);
    template <SqlNumber T>
    Sql& operator<<(T number) {
        appendText(std::to_string(number));
        return *this;
    }
    // Runs the statement: its first row, if any, is current.
    Sql& operator<<(EndMarkerType);

    // True while the last statement has a current row.
    explicit operator bool() const;
    // The next column of the current row; a NULL column reads as the empty text or 0.
    Sql& operator>>(std::string& out);
    Sql& operator>>(int& out);
    Sql& operator>>(long& out);
    Sql& operator>>(long long& out);
    Sql& operator>>(NextMarkerType);

    // Runs fixed SQL of one or more statements separated by ";" (schemas, pragmas).
    void execute(Fragment script);
    // A statement to run many times with different bound values.
    Statement prepare(Fragment sql) const;

    std::int64_t lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

private:
    const std::shared_ptr<Database>& requireDatabase() const;
    void appendText(std::string_view text);
    std::int64_t readInteger();

    std::shared_ptr<Database> database_;
    std::string pendingText_;
    std::vector<Bound> pendingValues_;
    std::unique_ptr<Statement> current_;
    int column_ = 0;
};

}  // namespace Tarvo::Sql
