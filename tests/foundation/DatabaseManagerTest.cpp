/*
 * Runs the database manager against real SQLite files in a temporary home directory and reads the
 * results back with plain SQL. The fixture puts the schema scripts into the bundle, sets the
 * application version to 400 and drops the manager before and after a test, so that a test begins
 * as a fresh process would. Tests ask for databases through the manager, then check rows, files on
 * disk and counted log lines. A later start is played by changing the version, a script or a file
 * and calling restart(), after which the next request builds a new manager on the files left
 * behind.
 */
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "tests/foundation/TempHomeTestSupport.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// SetUp() copies these afresh, so a test may overwrite or delete one in its bundle without a later
// test noticing.
constexpr const char* kDatabaseTestScripts[] = {"persistentDb.sql", "cacheSchema.sql", "settingsSchema.sql",
                                                "profileSettingsSchema.sql", "kxaSchema.sql", "dbVersion.sql"};

// Every row of a query as texts joined with '|'.
std::vector<std::string> databaseTestRows(const SqliteDatabase::Ptr& database, const std::string& sql,
                                          const std::vector<std::string>& parameters = {}) {
    // Prepares the query on the caller's connection, so the rows show what that connection sees.
    SqliteStatementHandler statement(*database, sql);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite counts parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it take its own
        // copy of the text, so the bound value does not depend on the caller's strings.
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].data(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    }
    std::vector<std::string> rows;
    // Any result but SQLITE_ROW ends the loop, an error as much as the regular end. A failing
    // query therefore gives fewer rows or none, which shows up when the caller compares with the
    // expected rows.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            if (i > 0) row += '|';
            // An SQL NULL comes back as a null pointer, which must not be appended to a string. A
            // row of 1, NULL and 'a' becomes "1|NULL|a".
            const auto* text = sqlite3_column_text(statement, i);
            row += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        rows.push_back(row);
    }
    return rows;
}

// The versions recorded for a name, oldest first, read from the file without the manager.
std::vector<std::string> databaseTestVersionRows(const std::string& name) {
    // A connection of its own means that the rows come from what was written to the store, not
    // from a number the manager may hold in memory.
    auto versions = SqliteDatabase::createBypassingDatabaseManager(
        (fs::path(KXFileManager::preferredDocumentLocation()) / DatabaseManager::VERSION_DB).string());
    return databaseTestRows(versions, "SELECT version FROM DatabaseVersion WHERE name = ? ORDER BY vid", {name});
}

// Gives a test an empty home, the schema scripts and a version, but no manager yet. A test can
// still change any of these before its first request.
class DatabaseManagerTest : public foundation_test::TempHomeTest {
protected:
    // The base class goes first because the scripts and the version are placed in the environment
    // it sets up. The reset drops a manager left over from before, which would still point at
    // other files.
    void SetUp() override {
        TempHomeTest::SetUp();
        DatabaseManager::resetForTesting();
        for (const char* script : kDatabaseTestScripts) copyResources({script});
        setVersion(400);
    }
    // The reverse order of SetUp(): the manager is dropped while the temporary home still stands,
    // then the base class clears up.
    void TearDown() override {
        DatabaseManager::resetForTesting();
        TempHomeTest::TearDown();
    }

    // The version goes in as text, "400" for 400, and the manager answers it as a number. The
    // tests call restart() after a change so that a new manager reads it.
    void setVersion(int version) { setInfo(Value::dictionary({{"KXApplicationVersion", std::to_string(version)}})); }
    // A new process: the next request makes a new manager.
    void restart() { DatabaseManager::resetForTesting(); }

    fs::path documentLocation() const { return home() / "Library" / "Private Documents"; }
};

TEST_F(DatabaseManagerTest, FirstStartCreatesTheVersionStoreAndRecordsTheApplicationVersion) {
    // Asking for the manager is enough to make the version store; no other database has been
    // requested at this point.
    auto manager = DatabaseManager::instance();

    const fs::path file = documentLocation() / "databaseVersion.sqlite";
    ASSERT_TRUE(fs::exists(file));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask strips the file type bits and leaves the permissions. 0600 lets only the owner read
    // and write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The version query of a new installation fails once, before the script makes its table.
    EXPECT_EQ(countLines("Exception caught in DatabaseManager::getCurrentDatabaseVersion"), 1u);
    // The version store is versioned like the others, under its own name.
    EXPECT_EQ(manager->getCurrentDatabaseVersion(DatabaseManager::VERSION_DB), 400);
    EXPECT_EQ(manager->applicationVersion(), 400);

    restart();
    // The line logged by the first start would otherwise be counted again for the second one.
    clearLines();
    DatabaseManager::instance();
    EXPECT_EQ(countLines("Exception caught"), 0u) << "the table exists from now on";
    // The second start ran with the same version, so it must not add another 400.
    EXPECT_EQ(databaseTestVersionRows(DatabaseManager::VERSION_DB), std::vector<std::string>{"400"});
}

TEST_F(DatabaseManagerTest, ADatabaseIsOpenedOnceAndItsScriptRunsOncePerProcess) {
    // A script that counts its runs.
    foundation_test::writeText(bundle() / "cacheSchema.sql",
                               "CREATE TABLE IF NOT EXISTS runs (n INTEGER); INSERT INTO runs VALUES (1);");
    // The table survives between runs while each run of the script inserts a row, so count(*) is
    // the number of runs: 1 after these two requests, 2 once a restarted manager has opened the
    // same file.
    auto first = DatabaseManager::getDatabase(DatabaseManager::CACHE_DB);
    auto second = DatabaseManager::getDatabase(DatabaseManager::CACHE_DB);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(fs::exists(home() / "Library" / "Caches" / "cache.sqlite"));
    EXPECT_EQ(databaseTestRows(first, "SELECT count(*) FROM runs"), std::vector<std::string>{"1"});

    restart();
    auto again = DatabaseManager::getDatabase(DatabaseManager::CACHE_DB);
    // The old connection is still held in first, so its address cannot be used again for the new
    // one. That makes the comparison of the two pointers reliable.
    EXPECT_NE(again, first);
    EXPECT_EQ(databaseTestRows(again, "SELECT count(*) FROM runs"), std::vector<std::string>{"2"});
}

// No manager exists when the threads start, so they compete for the manager as well as for the
// connection. A second script run would leave two rows.
TEST_F(DatabaseManagerTest, TwoThreadsAskingAtOnceShareOneConnectionAndOneScriptRun) {
    foundation_test::writeText(bundle() / "settingsSchema.sql",
                               "CREATE TABLE IF NOT EXISTS runs (n INTEGER); INSERT INTO runs VALUES (1);");
    std::vector<SqliteDatabase::Ptr> got(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The vector has its full size before the first thread starts and a thread writes only its
        // own slot, so no lock is needed. The index is captured by value because the loop goes on
        // changing it.
        threads.emplace_back([&got, i] { got[i] = DatabaseManager::getDatabase(DatabaseManager::SETTINGS_DB); });
    }
    // All slots are filled only after the joins, so nothing is compared before them.
    for (auto& thread : threads) thread.join();
    for (const auto& database : got) EXPECT_EQ(database, got[0]);
    EXPECT_EQ(databaseTestRows(got[0], "SELECT count(*) FROM runs"), std::vector<std::string>{"1"});
}

// The steps build on the same files and must stay in this order. The rows for kxa.sqlite go from
// 400 to 400 again, stay at 400 when the script fails under 410, become 400 and 410 once it works,
// and stay so under 405.
TEST_F(DatabaseManagerTest, VersionRowsFollowUpgradesAndFailedScripts) {
    DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    EXPECT_EQ(databaseTestVersionRows(DatabaseManager::KXA_DB), std::vector<std::string>{"400"});

    // The same version again: nothing added.
    restart();
    DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    EXPECT_EQ(databaseTestVersionRows(DatabaseManager::KXA_DB), std::vector<std::string>{"400"});

    // An upgrade whose script fails: the database opens all the same, its version stays.
    setVersion(410);
    restart();
    // Only this database's script is broken, and it is replaced before the first request after the
    // restart, so the upgrade to 410 meets it.
    foundation_test::writeText(bundle() / "kxaSchema.sql", "CREATE TABLE IF NOT EXISTS kxaHomeScreen (;");
    auto failed = DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    ASSERT_TRUE(failed);
    // The table dates from the successful run under 400, so it can be queried although this run
    // failed.
    EXPECT_EQ(databaseTestRows(failed, "SELECT count(*) FROM kxaHomeScreen"), std::vector<std::string>{"0"});
    EXPECT_EQ(countLines("Database script execution failed:\nDatabase name:kxa.sqlite\nscript:CREATE TABLE"), 1u);
    // Had the failed run been recorded as 410, the next start would take the database for
    // upgraded.
    EXPECT_EQ(DatabaseManager::instance()->getCurrentDatabaseVersion(DatabaseManager::KXA_DB), 400);

    // The script mended: the next start records the upgrade.
    copyResources({"kxaSchema.sql"});
    restart();
    DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    EXPECT_EQ(databaseTestVersionRows(DatabaseManager::KXA_DB), (std::vector<std::string>{"400", "410"}));
    // The store keeps its own rows apart from those of kxa.sqlite. Two starts under 410 leave a
    // single 410 here.
    EXPECT_EQ(databaseTestVersionRows(DatabaseManager::VERSION_DB), (std::vector<std::string>{"400", "410"}));

    // An older application never lowers the recorded version.
    setVersion(405);
    restart();
    DatabaseManager::getDatabase(DatabaseManager::KXA_DB);
    EXPECT_EQ(DatabaseManager::instance()->getCurrentDatabaseVersion(DatabaseManager::KXA_DB), 410);
}

TEST_F(DatabaseManagerTest, AMissingSchemaResourceRecordsNoVersion) {
    // Removed before the first request, so the script is already gone when the manager looks for
    // it.
    fs::remove(bundle() / "profileSettingsSchema.sql");
    auto database = DatabaseManager::getDatabase(DatabaseManager::PROFILE_SETTINGS_DB);
    ASSERT_TRUE(database);
    EXPECT_EQ(countLines("SYSTEM: Error loading schema profileSettingsSchema.sql"), 1u);
    // The answer is -1 when no version is recorded for a name. The database itself opened, so only
    // the missing script kept the version out.
    EXPECT_EQ(DatabaseManager::instance()->getCurrentDatabaseVersion(DatabaseManager::PROFILE_SETTINGS_DB), -1);
}

TEST_F(DatabaseManagerTest, NamesThatAreNotRegisteredCannotBeOpened) {
    // The last name would lead out of the directory if it were joined to a path. It must fail in
    // the same way as a plain unregistered name.
    for (const char* name : {DatabaseManager::CATEGORY_DB,
                             DatabaseManager::AUTOCOMPLETE_DB, DatabaseManager::MESSAGE_DB, "../elsewhere.sqlite"}) {
        try {
            DatabaseManager::getDatabase(name);
            // Reached only if the call did not throw. It marks the test as failed but lets the
            // loop go on to the remaining names.
            ADD_FAILURE() << name << " opened";
        } catch (const DatabaseAccessException& e) {
            EXPECT_STREQ(e.what(), "Error: failed to open database: Database path not set");
        }
        // The exception's text leaves the name out, but the log line has it. That is why the count
        // is 1 for each name even though the lines of earlier rounds are still there.
        EXPECT_EQ(countLines(std::string("Error: failed to open database '") + name + "': Database path not set"), 1u);
    }
    // The recent-securities store has no script but is placed like the others.
    auto consumer = DatabaseManager::getDatabase(DatabaseManager::CONSUMER_APP_DB);
    ASSERT_TRUE(consumer);
    EXPECT_TRUE(fs::exists(documentLocation() / "consumer.sqlite"));
}

TEST_F(DatabaseManagerTest, ACorruptDatabaseFileFailsToOpenAndIsTriedAgainLater) {
    // A run of 'x' is no database file. It is written before the first request, so the manager
    // finds it when it opens the cache.
    foundation_test::writeText(home() / "Library" / "Caches" / "cache.sqlite", std::string(4096, 'x'));
    EXPECT_THROW(DatabaseManager::getDatabase(DatabaseManager::CACHE_DB), DatabaseAccessException);
    // The others are untouched.
    EXPECT_TRUE(DatabaseManager::getDatabase(DatabaseManager::PERSISTENT_DB));

    fs::remove(home() / "Library" / "Caches" / "cache.sqlite");
    // There is no restart() in between: the same manager must try again instead of remembering the
    // failure. The empty cache table shows that the script ran on the new file.
    auto cache = DatabaseManager::getDatabase(DatabaseManager::CACHE_DB);
    ASSERT_TRUE(cache);
    EXPECT_EQ(databaseTestRows(cache, "SELECT count(*) FROM cache"), std::vector<std::string>{"0"});
}

TEST_F(DatabaseManagerTest, ACorruptVersionStoreLeavesTheDatabasesUsableWithoutVersions) {
    // The store has to be broken before the manager is made, because it is opened at that moment.
    foundation_test::writeText(documentLocation() / "databaseVersion.sqlite", std::string(4096, 'x'));
    auto manager = DatabaseManager::instance();
    EXPECT_EQ(countLines("Caught exception in DataManager"), 1u);

    auto persistent = DatabaseManager::getDatabase(DatabaseManager::PERSISTENT_DB);
    ASSERT_TRUE(persistent);
    EXPECT_EQ(databaseTestRows(persistent, "SELECT count(*) FROM persistentRequest"), std::vector<std::string>{"0"});
    // With no usable store this call must neither throw nor have an effect, so the version asked
    // for next is still -1.
    manager->setDatabaseVersion(DatabaseManager::PERSISTENT_DB, 400);
    EXPECT_EQ(manager->getCurrentDatabaseVersion(DatabaseManager::PERSISTENT_DB), -1);
}

TEST_F(DatabaseManagerTest, TheBundledScriptsMakeTheTablesTheirUsersRead) {
    // One table and its columns in the order they are declared, so a reordered column fails as
    // well as a missing one. inCaches picks the directory in which the file is expected.
    struct Case {
        const char* database;
        const char* table;
        std::vector<std::string> columns;
        bool inCaches;
    };
    const Case cases[] = {
        {DatabaseManager::CACHE_DB, "cache",
         {"request", "response", "readTimeStamp", "updateTimeStamp", "version", "source"}, true},
        {DatabaseManager::PERSISTENT_DB, "persistentRequest",
         {"requestKey", "createTimeStamp", "requestData", "isCachable", "version", "source", "serverRequestData",
          "type", "cookie"},
         false},
        {DatabaseManager::SETTINGS_DB, "settings", {"key", "value"}, false},
        {DatabaseManager::PROFILE_SETTINGS_DB, "ProfileSetting", {"key", "value"}, false},
        {DatabaseManager::PROFILE_SETTINGS_DB, "SettingChange", {"key", "value", "type"}, false},
        {DatabaseManager::KXA_DB, "kxaHomeScreen",
         {"summaryType", "command", "userTitle", "selected", "canDelete", "sortOrder"}, false},
        {DatabaseManager::VERSION_DB, "DatabaseVersion", {"vid", "name", "version"}, false},
    };
    // Makes the version store first, since its case below opens the file by path and not through
    // getDatabase().
    DatabaseManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path file = (c.inCaches ? home() / "Library" / "Caches" : documentLocation()) / c.database;
        // Turning the name into a string makes this compare the characters and not the two
        // pointers.
        auto database = std::string(c.database) == DatabaseManager::VERSION_DB
                            ? SqliteDatabase::createBypassingDatabaseManager(file.string())
                            : DatabaseManager::getDatabase(c.database);
        EXPECT_TRUE(fs::exists(file));
        std::vector<std::string> columns;
        for (const std::string& row : databaseTestRows(database, std::string("PRAGMA table_info(") + c.table + ")")) {
            // The column name stands between the first and second bar. In "0|key|TEXT|0|NULL|1"
            // the bars are at 1 and 5, so substr(2, 3) gives "key".
            const auto first = row.find('|');
            columns.push_back(row.substr(first + 1, row.find('|', first + 1) - first - 1));
        }
        EXPECT_EQ(columns, c.columns);
    }
    EXPECT_EQ(countLines("Database script execution failed"), 0u);

    // REPLACE keeps one row per key where the users rely on it.
    auto cache = DatabaseManager::getDatabase(DatabaseManager::CACHE_DB);
    for (int i = 0; i < 2; ++i) {
        // The second round writes the same request again. REPLACE removes the old row only if the
        // table has a unique constraint on that column; without one it would act as a plain INSERT
        // and leave two rows.
        ASSERT_TRUE(DatabaseManager::executeQuery(cache, DatabaseManager::CACHE_DB,
                                                  "REPLACE INTO cache (request, response) VALUES ('k', x'01')"));
    }
    EXPECT_EQ(databaseTestRows(cache, "SELECT count(*) FROM cache"), std::vector<std::string>{"1"});
}

}  // namespace
