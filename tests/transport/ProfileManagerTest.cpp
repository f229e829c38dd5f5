#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/transport/profile/MonitorSettings.h"
#include "src/transport/profile/ProfileManager.h"
#include "tests/transport/TarvoTransportTestSupport.h"

// The profile settings store over a real profile settings database in a temporary home.

namespace {

class ProfileManagerTest : public transport_test::TransportTestBase {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        DatabaseManager::resetForTesting();
        database_ = DatabaseManager::getDatabase(DatabaseManager::PROFILE_SETTINGS_DB);
    }
    void TearDown() override {
        database_.reset();
        DatabaseManager::resetForTesting();
        TransportTestBase::TearDown();
    }

    // A row written the way the server sync would: values bound, never put into the text.
    void insert(const char* sql, const std::vector<std::optional<std::string>>& values, int type = -1) {
        SqliteStatementHandler statement(*database_, sql);
        int index = 1;
        for (const auto& value : values) {
            if (value) sqlite3_bind_text(statement, index, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
            else sqlite3_bind_null(statement, index);
            ++index;
        }
        if (type >= 0) sqlite3_bind_int(statement, index, type);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(*database_);
    }
    void setting(const std::optional<std::string>& key, const std::optional<std::string>& value) {
        insert("INSERT INTO ProfileSetting (key, value) VALUES (?, ?)", {key, value});
    }
    void change(const std::string& key, const std::optional<std::string>& value, int type) {
        insert("INSERT INTO SettingChange (key, value, type) VALUES (?, ?, ?)", {key, value}, type);
    }
    int rows(const char* table) {
        SqliteStatementHandler statement(*database_, std::string("SELECT COUNT(*) FROM ") + table);
        return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    }

    SqliteDatabase::Ptr database_;
};

TEST_F(ProfileManagerTest, LoadsSettingsAndChangesAndTheySurviveAReopen) {
    const std::string tricky = "x'); DROP TABLE ProfileSetting; --";
    setting(MonitorSettings::DEFAULT_MONITOR_KEY, "M1");
    setting(tricky, "v");
    setting("empty", std::nullopt);
    change("PERSONAL_MONITORS.order", "a,b", 0);
    change("gone", "ignored", 1);

    const ProfileManager::Settings settings = {
        {"PERSONAL_MONITORS.defaultMonitorKey", "M1"}, {tricky, "v"}, {"empty", ""}};
    const ProfileManager::Settings changed = {{"PERSONAL_MONITORS.order", "a,b"}};
    const ProfileManager::Keys removed = {"gone"};

    auto store = ProfileManager::create();
    EXPECT_EQ(store->settings(), settings);
    EXPECT_EQ(store->changedValues(), changed);
    EXPECT_EQ(store->removedKeys(), removed);

    // A new process over the same home.
    store.reset();
    database_.reset();
    DatabaseManager::resetForTesting();
    auto reopened = ProfileManager::create();
    EXPECT_EQ(reopened->settings(), settings);
    EXPECT_EQ(reopened->changedValues(), changed);
    EXPECT_EQ(reopened->removedKeys(), removed);
    EXPECT_EQ(MonitorSettings::DEFAULT_MONITOR_NAME, "PERSONAL_MONITORS.defaultMonitorName");
}

TEST_F(ProfileManagerTest, UnknownChangeTypeStopsTheLoadAtThatRowAndIsLoggedOnce) {
    setting("a", "1");
    setting("b", "2");
    change("first", "x", 0);
    change("bad", "y", 2);
    change("later", "z", 0);

    auto store = ProfileManager::create();
    EXPECT_EQ(store->settings(), (ProfileManager::Settings{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(store->changedValues(), (ProfileManager::Settings{{"first", "x"}}));
    EXPECT_TRUE(store->removedKeys().empty());
    EXPECT_EQ(countLines("ProfileManager::readFromDatabase DatabaseAccessException: unrecognised SettingChange db type"), 1u);
}

TEST_F(ProfileManagerTest, ClearAllEmptiesTablesAndMemoryAndCanRepeat) {
    setting("a", "1");
    change("b", "2", 0);
    change("c", std::nullopt, 1);
    auto store = ProfileManager::create();
    for (int round = 0; round < 2; ++round) {
        store->clearAll();
        EXPECT_TRUE(store->settings().empty());
        EXPECT_TRUE(store->changedValues().empty());
        EXPECT_TRUE(store->removedKeys().empty());
        EXPECT_EQ(rows("ProfileSetting"), 0);
        EXPECT_EQ(rows("SettingChange"), 0);
    }
    store->readFromDatabase();
    EXPECT_TRUE(store->settings().empty());
}

TEST_F(ProfileManagerTest, ClearAllFailureReachesTheCallerAfterEmptyingWhatItCould) {
    setting("a", "1");
    change("b", "2", 0);
    auto store = ProfileManager::create();
    SqliteStatementHandler drop(*database_, "DROP TABLE SettingChange");
    ASSERT_EQ(sqlite3_step(drop), SQLITE_DONE);
    EXPECT_THROW(store->clearAll(), DatabaseAccessException);
    EXPECT_TRUE(store->settings().empty());
    EXPECT_EQ(rows("ProfileSetting"), 0);
    EXPECT_EQ(store->changedValues(), (ProfileManager::Settings{{"b", "2"}}));
}

TEST_F(ProfileManagerTest, DatabaseFileIsReadableByItsOwnerOnly) {
    const std::string path = database_->path();
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    auto store = ProfileManager::create();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProfileManagerTest, InstanceIsMadeOnceWhateverThreadsAsk) {
    setting("k", "v");
    std::shared_ptr<ProfileManager> first;
    std::shared_ptr<ProfileManager> second;
    std::thread one([&] { first = ProfileManager::instance(); });
    std::thread two([&] { second = ProfileManager::instance(); });
    one.join();
    two.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ProfileManager::instance(), first);
}

}  // namespace
