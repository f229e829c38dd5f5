#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "testing/support/ChildTest.h"
#include "testing/support/TempDir.h"

namespace {

using platform::UserDefaults;
using platform::Value;

class UserDefaultsTest : public ::testing::Test {
protected:
    testing_support::TempDir temp;
    std::filesystem::path path = temp.path() / "Preferences" / "defaults.plist";
};

TEST_F(UserDefaultsTest, EveryTypeSurvivesARestartOnTheSamePath) {
    const platform::Date date{1700000000.25};
    const platform::Data bytes{0x00, 0xff, 0x10};
    {
        UserDefaults defaults(path);
        defaults.set("string", "text");
        defaults.set("integer", 42);
        defaults.set("double", 2.5);
        defaults.set("bool", true);
        defaults.set("data", bytes);
        defaults.set("date", date);
        defaults.set("array", Value::array({1, "two"}));
        defaults.set("dictionary", Value::dictionary({{"k", "v"}}));
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults restarted(path);
    EXPECT_EQ(restarted.string("string"), "text");
    EXPECT_EQ(restarted.integer("integer"), 42);
    EXPECT_EQ(restarted.doubleValue("double"), 2.5);
    EXPECT_TRUE(restarted.boolValue("bool"));
    EXPECT_EQ(restarted.data("data"), bytes);
    EXPECT_EQ(restarted.object("date"), Value(date));
    EXPECT_EQ(Value(*restarted.array("array")), Value::array({1, "two"}));
    EXPECT_EQ(Value(*restarted.dictionary("dictionary")), Value::dictionary({{"k", "v"}}));
}

// Reads the file at `path` until `pred` holds of what a fresh object sees (real time, pumped).
bool userDefaultsFileShows(const std::filesystem::path& path, const std::function<bool(const UserDefaults&)>& pred) {
    return platform::RunLoop::main().runUntil([&] { return pred(UserDefaults(path)); }, 10);
}

TEST_F(UserDefaultsTest, ChangesReachTheFileSoonAfterABurstWithoutSynchronize) {
    std::filesystem::create_directories(path.parent_path());
    UserDefaults defaults(path);
    for (int i = 0; i < 10; ++i) defaults.set("k" + std::to_string(i), i);
    EXPECT_EQ(defaults.integer("k9"), 9);  // the object itself sees them at once
    EXPECT_TRUE(userDefaultsFileShows(path, [](const UserDefaults& file) { return file.integer("k9") == 9; }));
    EXPECT_EQ(UserDefaults(path).dictionaryRepresentation().size(), 10u);
    defaults.remove("k9");
    EXPECT_TRUE(userDefaultsFileShows(path, [](const UserDefaults& file) { return file.object("k9").isNull(); }));
}

TEST_F(UserDefaultsTest, SynchronizeSoonWritesOnTheWritingThreadAndMakesItsFolder) {
    // The file's folder does not exist: the deferred write of a change would make nothing; a flushed
    // one makes it (inside a folder that is there).
    UserDefaults defaults(path);
    defaults.set("ttl", 1700000000);
    defaults.synchronizeSoon();
    EXPECT_EQ(defaults.integer("ttl"), 1700000000);
    EXPECT_TRUE(userDefaultsFileShows(path, [](const UserDefaults& file) { return file.integer("ttl") == 1700000000; }));
    EXPECT_TRUE(defaults.synchronize()) << "nothing left to flush";
}

TEST_F(UserDefaultsTest, ChangesStillPendingAreWrittenWhenTheProcessExits) {
    if (const char* childPath = std::getenv("KXA_DEFAULTS_CHILD_PATH")) {
        static UserDefaults* leftOpen = new UserDefaults(childPath);  // never destroyed, never synchronized
        leftOpen->set("atExit", "written");
        std::exit(0);
    }
    std::filesystem::create_directories(path.parent_path());
    const auto output = temp.path() / "child.txt";
    const pid_t child = testing_support::spawnChildTest(
        "UserDefaultsTest.ChangesStillPendingAreWrittenWhenTheProcessExits",
        {"KXA_DEFAULTS_CHILD_PATH=" + path.string()}, output);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << testing_support::readTextFile(output);
    EXPECT_EQ(UserDefaults(path).string("atExit"), "written");
}

TEST_F(UserDefaultsTest, TypedReadsConvertAsThePlatformDoes) {
    UserDefaults defaults(path);
    defaults.set("number", 12);
    defaults.set("numericText", "7");
    defaults.set("list", Value::array({1}));
    EXPECT_EQ(defaults.string("number"), "12");
    EXPECT_EQ(defaults.integer("numericText"), 7);
    EXPECT_EQ(defaults.string("list"), std::nullopt);
    EXPECT_EQ(defaults.dictionary("list"), std::nullopt);
    EXPECT_EQ(defaults.data("number"), std::nullopt);
    EXPECT_EQ(defaults.string("missing"), std::nullopt);
    EXPECT_EQ(defaults.integer("missing"), 0);
    EXPECT_FALSE(defaults.boolValue("missing"));
    EXPECT_TRUE(defaults.object("missing").isNull());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAreUsedButNeverPersisted) {
    {
        UserDefaults defaults(path);
        defaults.registerDefaults({{"fallback", "registered"}, {"shadowed", 1}});
        defaults.registerDefaults({{"later", true}});  // merged, not replacing
        defaults.set("shadowed", 2);
        EXPECT_EQ(defaults.string("fallback"), "registered");
        EXPECT_TRUE(defaults.boolValue("later"));
        EXPECT_EQ(defaults.integer("shadowed"), 2);
        EXPECT_EQ(Value(defaults.dictionaryRepresentation()),
                  Value::dictionary({{"fallback", "registered"}, {"later", true}, {"shadowed", 2}}));
        defaults.remove("shadowed");
        EXPECT_EQ(defaults.integer("shadowed"), 1) << "removing falls back to the registered value";
        defaults.set("kept", "yes");
        defaults.synchronize();
    }
    UserDefaults restarted(path);
    EXPECT_EQ(Value(restarted.dictionaryRepresentation()), Value::dictionary({{"kept", "yes"}}));
}

TEST_F(UserDefaultsTest, NullRemovesAndNullInsideIsRefused) {
    UserDefaults defaults(path);
    defaults.set("a", 1);
    defaults.set("a", nullptr);
    EXPECT_TRUE(defaults.object("a").isNull());
    defaults.set("b", 1);
    EXPECT_THROW(defaults.set("b", Value::array({1, Value()})), std::invalid_argument);
    EXPECT_EQ(defaults.integer("b"), 1);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(path).integer("b"), 1) << "later changes must still be written";
}

TEST_F(UserDefaultsTest, PostsChangedNotificationOnlyForRealChangesAndOutsideItsLock) {
    UserDefaults defaults(path);
    int posts = 0;
    std::int64_t seenInHandler = -1;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        UserDefaults::didChangeNotification, [&](const platform::Notification&) {
            ++posts;
            seenInHandler = defaults.integer("a");  // would deadlock if posted under the lock
        });
    defaults.set("a", 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(seenInHandler, 1);
    defaults.set("a", 1);  // same value
    defaults.remove("missing");
    defaults.registerDefaults({{"r", 1}});
    EXPECT_EQ(posts, 1);
    defaults.set("a", 2);
    defaults.remove("a");
    EXPECT_EQ(posts, 3);
}

TEST_F(UserDefaultsTest, WritingLeavesOnlyThePropertyListPrivateToTheUser) {
    UserDefaults defaults(path);
    for (int i = 0; i < 5; ++i) defaults.set("k" + std::to_string(i), i);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(platform::FileManager::contentsOfDirectory(path.parent_path()),
              std::vector<std::string>{"defaults.plist"});
    auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(UserDefaultsTest, DamagedFileStartsEmptyAndIsReplacedByTheNextChange) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<plist><dict><key>broken";
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    defaults.set("a", 1);
    EXPECT_TRUE(userDefaultsFileShows(path, [](const UserDefaults& file) { return file.integer("a") == 1; }));
}

TEST_F(UserDefaultsTest, ConcurrentWritersAllLand) {
    UserDefaults defaults(path);
    constexpr int kThreads = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int k = 0; k < kKeys; ++k) defaults.set("t" + std::to_string(t) + "k" + std::to_string(k), k);
        });
    }
    for (auto& writer : writers) writer.join();
    ASSERT_TRUE(defaults.synchronize());
    UserDefaults restarted(path);
    EXPECT_EQ(restarted.dictionaryRepresentation().size(), static_cast<std::size_t>(kThreads * kKeys));
    EXPECT_EQ(restarted.integer("t3k24"), 24);
}

TEST_F(UserDefaultsTest, StandardFollowsTheCurrentDeviceHome) {
    auto& home = platform::DeviceHome::use(temp.path() / "home");
    auto& standard = UserDefaults::standard();
    EXPECT_EQ(standard.path(), home.preferences() / "defaults.plist");
    EXPECT_EQ(&standard, &UserDefaults::standard());
    standard.set("launched", true);
    ASSERT_TRUE(standard.synchronize());
    EXPECT_TRUE(UserDefaults(home.preferences() / "defaults.plist").boolValue("launched"));
}

}  // namespace
