/*
 * Writes settings through SettingsStoreAccessor into a temporary SQLite database, reads them back
 * with another accessor, and provokes failures at several stages. An accessor holds its entries in
 * memory: setting a key changes only that copy until writeSettingsToDatabase is called, and
 * readSettingsFromDatabase brings rows back in. The tests therefore use a second accessor, or
 * count rows by SQL, when they want to know what was stored. Failures show up as two exception
 * types, one for preparing a statement and one for running it.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "src/uihelpers/core/kxlib/DatabaseQueryException.h"
#include "src/uihelpers/core/kxlib/SettingsStoreAccessor.h"
#include "tests/foundation/RecordingDiagnostics.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("settings-store-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        database = SqliteDatabase::createBypassingDatabaseManager((dir / "kxsettingsdb.sqlite").string());
    }
    void TearDown() override {
        database.reset();
        std::filesystem::remove_all(dir);
    }
    // Counts rows by plain SQL, past the accessor's memory. An error from the query is not
    // reported and leaves the count at 0.
    int rows() {
        int count = 0;
        sqlite3_exec(*database, "SELECT COUNT(*) FROM settings", [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        }, &count, nullptr);
        return count;
    }
    std::filesystem::path dir;
    SqliteDatabase::Ptr database;
};

}  // namespace

TEST_F(SettingsStoreTest, WriteChangesAndAddsRowsAndDeletesRemovedKeys) {
    {
        SettingsStoreAccessor store(database);
        // An empty key is refused when set and has no value when asked for.
        EXPECT_FALSE(store.setSettingWithKey("", "x"));
        EXPECT_FALSE(store.getSettingWithKey(""));
        EXPECT_TRUE(store.setSettingWithKey("theme", "dark"));
        EXPECT_TRUE(store.setSettingWithKey("gone", "soon"));
        store.writeSettingsToDatabase();
        EXPECT_EQ(rows(), 2);
        store.setSettingWithKey("theme", "light");
        // Setting no value marks the key for removal; its row goes with the next write, which
        // takes the table from 2 rows to 1.
        store.setSettingWithKey("gone", std::nullopt);
        store.writeSettingsToDatabase();
    }
    SettingsStoreAccessor reloaded(database);
    // Never written, so it exists in memory only: it has to outlast the load, yet the row count
    // below stays at 1.
    reloaded.setSettingWithKey("local", "kept");
    reloaded.readSettingsFromDatabase();
    EXPECT_EQ(reloaded.getSettingWithKey("local"), "kept") << "a load keeps entries of other keys";
    EXPECT_EQ(reloaded.getSettingWithKey("theme"), "light");
    EXPECT_FALSE(reloaded.getSettingWithKey("gone"));
    EXPECT_EQ(rows(), 1);
    // Takes effect on the table at once, with no write call needed.
    reloaded.deleteAllSettings();
    EXPECT_EQ(rows(), 0);
    reloaded.readSettingsFromDatabase();
    EXPECT_FALSE(reloaded.getSettingWithKey("theme"));
}

TEST_F(SettingsStoreTest, RowsThatAreNoTextPairsAreSkippedNotTheRest) {
    SettingsStoreAccessor store(database);
    // The good row 'c' goes in after the odd ones, so finding it shows that the load passed over
    // them and did not stop.
    sqlite3_exec(*database,
                 "INSERT INTO settings VALUES ('a', '1'); INSERT INTO settings VALUES ('b', NULL);"
                 "INSERT INTO settings VALUES (7, 'x'); INSERT INTO settings VALUES ('c', '3');",
                 nullptr, nullptr, nullptr);
    store.readSettingsFromDatabase();
    EXPECT_EQ(store.getSettingWithKey("a"), "1");
    EXPECT_FALSE(store.getSettingWithKey("b"));
    EXPECT_EQ(store.getSettingWithKey("c"), "3");
}

TEST_F(SettingsStoreTest, AFailedStepRaisesWithTheCodeAndWhatWasWrittenStays) {
    // The store's errors on the console, and nothing else.
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"LOG", platform::Value::dictionary({{"stdoutLevel", "ERROR"}, {"logfileLevel", "NONE"}})}}));
    auto console = std::make_shared<logging_test::RecordingConsole>();
    KXLog::setLoggingProvider(console);
    // Without its table a statement cannot be prepared: the statement wrapper's exception.
    SettingsStoreAccessor unprepared(database);
    // The accessor has to exist before the drop, because nothing else in this test has created the
    // table by now.
    ASSERT_EQ(sqlite3_exec(*database, "DROP TABLE settings", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(*database);
    EXPECT_THROW(unprepared.readSettingsFromDatabase(), DatabaseAccessException);

    // A new accessor after the drop; its write below succeeds, so the table is there again.
    SettingsStoreAccessor store(database);
    store.setSettingWithKey("k", "v");
    store.writeSettingsToDatabase();
    auto other = SqliteDatabase::createBypassingDatabaseManager((dir / "kxsettingsdb.sqlite").string());
    // With no busy timeout the locked read fails immediately with code 5, SQLITE_BUSY, and does
    // not wait for the other connection to finish.
    sqlite3_busy_timeout(*database, 0);
    // A second connection to the same file takes the exclusive lock that makes the first one's
    // read fail.
    ASSERT_EQ(sqlite3_exec(*other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store.readSettingsFromDatabase();
        FAIL() << "no exception";
    } catch (const DatabaseQueryException& e) {
        EXPECT_NE(e.reason().find("Error (5) when accessing database"), std::string::npos) << e.reason();
    }
    // The failure is also logged, so the same code and message must appear on the console as in
    // the exception.
    const auto errors = console->lines();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Database Exception Error (5) when accessing database: 'database is locked'"),
              std::string::npos)
        << errors.back();
    // Gives up the lock; the trigger and the writes that follow need the database free.
    sqlite3_exec(*other, "ROLLBACK", nullptr, nullptr, nullptr);

    // The table refuses "m": the write stops there; "k", written before it, keeps its new value.
    sqlite3_exec(*database,
                 "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'm' BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                 nullptr, nullptr, nullptr);
    // Three keys around the refused one show where the write ends: "k" comes before "m" and is
    // stored, "z" comes after and is never reached. Since "k" stays, the write is not undone as a
    // whole.
    store.setSettingWithKey("k", "changed");
    store.setSettingWithKey("m", "refused");
    store.setSettingWithKey("z", "after");
    EXPECT_THROW(store.writeSettingsToDatabase(), DatabaseQueryException);
    // The first accessor still holds all three values in memory, so only a fresh one shows what
    // the table contains.
    SettingsStoreAccessor fresh(database);
    fresh.readSettingsFromDatabase();
    EXPECT_EQ(fresh.getSettingWithKey("k"), "changed");
    EXPECT_FALSE(fresh.getSettingWithKey("m"));
    EXPECT_FALSE(fresh.getSettingWithKey("z"));

    // The logging provider and console settings are global, so they are put back for later tests.
    KXLog::setLoggingProvider(nullptr);
    kxConsole_resetForTesting();
}
