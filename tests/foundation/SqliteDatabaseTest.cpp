/*
 * Runs the database wrapper and its statement handler against real files in a temporary folder. A
 * database is opened first, handlers compile SQL on it, and the handler is then passed straight to
 * the sqlite3 C functions, which step, bind and read. Failures are checked twice: as a
 * DatabaseAccessException and, for opening and preparing, as a line in the log.
 */
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "tests/foundation/TempHomeTestSupport.h"

namespace fs = std::filesystem;

namespace {

using SqliteDatabaseTest = foundation_test::TempHomeTest;

TEST_F(SqliteDatabaseTest, ANewFileIsPrivateToItsOwnerAndKeepsWhatIsWritten) {
    const fs::path file = dir_.path() / "plain.sqlite";
    {
        // The inner scope closes the file before it is opened again below. The handlers are
        // declared after the database, so they are destroyed before it.
        auto database = SqliteDatabase::createBypassingDatabaseManager(file.string());
        EXPECT_EQ(database->path(), file.string());
        SqliteStatementHandler create(*database, "CREATE TABLE t (k TEXT, v BLOB)");
        ASSERT_EQ(sqlite3_step(create), SQLITE_DONE);

        // A value that looks like SQL stays a value.
        const std::string hostile = "x'); DROP TABLE t; --";
        SqliteStatementHandler insert(*database, "INSERT INTO t (k, v) VALUES (?, ?)");
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the buffer need not outlive the
        // call.
        sqlite3_bind_text(insert, 1, hostile.data(), static_cast<int>(hostile.size()), SQLITE_TRANSIENT);
        // The blob begins with a zero byte, so its length is given explicitly; reading back a
        // length of 2 shows that it was not cut there.
        sqlite3_bind_blob(insert, 2, "\0\1", 2, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    SqliteDatabase reopened(file.string());
    SqliteStatementHandler select(reopened, "SELECT k, length(v) FROM t");
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "x'); DROP TABLE t; --");
    EXPECT_EQ(sqlite3_column_int(select, 1), 2);
}

TEST_F(SqliteDatabaseTest, FilesThatCannotBeOpenedThrowAndAreLogged) {
    const struct {
        const char* name;
        fs::path path;
        const char* contents;
    } cases[] = {
        {"missing folder", dir_.path() / "absent" / "db.sqlite", nullptr},
        {"not a database", dir_.path() / "garbage.sqlite", "this is no database file, only text that goes on long enough"},
        {"a folder", dir_.path(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file needs real content, because SQLite accepts an empty file as a new database.
        if (c.contents) foundation_test::writeText(c.path, std::string(c.contents) + std::string(2048, '.'));
        // SQLite normally reads a file's header at first use, not on opening, so the garbage case
        // also shows that the constructor touches the contents.
        EXPECT_THROW(SqliteDatabase database(c.path.string()), DatabaseAccessException);
    }
    EXPECT_EQ(countLines("Error: failed to open database '" + (dir_.path() / "absent" / "db.sqlite").string() +
                         "' with error "),
              1u);
    // A failed open must not create the missing folder as a side effect.
    EXPECT_FALSE(fs::exists(dir_.path() / "absent"));
}

TEST_F(SqliteDatabaseTest, AStatementThatDoesNotPrepareNamesItsTextAndTheReason) {
    SqliteDatabase database((dir_.path() / "s.sqlite").string());
    const std::string sql = "SELEC nothing FROM nowhere";
    // EXPECT_THROW would discard the exception, and its message is what is tested here.
    try {
        SqliteStatementHandler statement(database, sql);
        FAIL() << "prepared";
    } catch (const DatabaseAccessException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to prepare sqlite3 statement: 'SELEC nothing FROM nowhere'; Reason: 'near \"SELEC\": syntax error'");
    }
    EXPECT_EQ(countLines("LOG: Throwing DatabaseAccessException(Failed to prepare sqlite3 statement: 'SELEC"), 1u);
}

TEST_F(SqliteDatabaseTest, ResetReplacesTheStatementAndAFailedResetLeavesNone) {
    SqliteDatabase database((dir_.path() / "r.sqlite").string());
    SqliteStatementHandler statement(database, "SELECT 1");
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);

    // The old statement has returned a row but has not finished; it can be replaced in that state.
    statement.reset(database, "SELECT 2; SELECT 3");  // only the first statement is compiled
    EXPECT_EQ(statement.text(), "SELECT 2; SELECT 3");
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    // Done after one row shows that SELECT 3 never runs, although text() still returns the whole
    // string.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);

    EXPECT_THROW(statement.reset(database, "NOT SQL"), DatabaseAccessException);
    // A failed reset does not keep the previous statement, so a caller who catches the exception
    // must reset successfully before stepping again.
    EXPECT_EQ(static_cast<sqlite3_stmt*>(statement), nullptr);
    EXPECT_THROW(SqliteStatementHandler(nullptr, "SELECT 1"), DatabaseAccessException);
}

}  // namespace
