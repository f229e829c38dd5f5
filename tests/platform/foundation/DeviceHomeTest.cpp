/*
 * Checks how a device home lays out its folders, restricts access to them, picks its root and is
 * shared as the current home. Most tests construct a home under a temporary folder and inspect the
 * result on disk. The others change environment variables through a guard or switch the static
 * current home, which stays in use until it is replaced or reset.
 */
#include "platform/foundation/DeviceHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "testing/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DeviceHome;

// Sets (or unsets) an environment variable for one test and puts it back afterwards.
class DeviceHomeEnvironmentGuard {
public:
    // The old value is copied into a string because a later setenv may invalidate the pointer from
    // getenv. A null value means unset, which differs from an empty string. The name is kept as a
    // pointer and must outlive the guard.
    DeviceHomeEnvironmentGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~DeviceHomeEnvironmentGuard() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable did not exist before, so that the destructor unsets it and does not
    // leave an empty one.
    std::optional<std::string> old_;
};

// Masks off the set-id and sticky bits, so a bit inherited from a parent folder does not disturb
// the comparison.
fs::perms deviceHomeTestMode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(DeviceHomeTest, MakesItsFoldersAndKeepsTheSecretOnesPrivate) {
    testing_support::TempDir temp;
    DeviceHome home(temp.path() / "device");
    // The two keychain accessors name files, so it is their parent folders that must exist.
    for (const auto& folder : {home.documents(), home.caches(), home.preferences(), home.applicationSupport(),
                               home.temporary(), home.keychainItems().parent_path(), home.keychainKey().parent_path()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    EXPECT_EQ(deviceHomeTestMode(home.keychainKey().parent_path()), fs::perms::owner_all);
    EXPECT_EQ(deviceHomeTestMode(home.keychainItems().parent_path()), fs::perms::owner_all);
    EXPECT_EQ(deviceHomeTestMode(home.root()), fs::perms::owner_all);
    EXPECT_NE(home.keychainKey().parent_path(), home.keychainItems().parent_path())
        << "the key is kept apart from the items it encrypts";

    // Reopening an existing home with a loosened secret folder makes it private again.
    fs::permissions(home.keychainKey().parent_path(), fs::perms::all);
    // Opening the home a second time shows that permissions are applied on construction, even to
    // folders that already exist.
    DeviceHome again(temp.path() / "device");
    EXPECT_EQ(deviceHomeTestMode(again.keychainKey().parent_path()), fs::perms::owner_all);
}

TEST(DeviceHomeTest, UserFoldersStayDirectlyInsideTheUsersFolder) {
    testing_support::TempDir temp;
    DeviceHome home(temp.path() / "device");
    const fs::path users = home.library() / "Users";
    std::set<fs::path> folders;
    // Besides path tricks, the list pairs names that a careless encoding would merge. Since a/b
    // becomes a%2Fb, the literal name a%2Fb needs its percent sign encoded too.
    const std::string names[] = {"alice", "../x", "a/b", ".", "..", "%2E", "a%2Fb", "/etc", "ünï", "x y", "..."};
    for (const auto& name : names) {
        auto folder = home.userFolder(name);
        EXPECT_EQ(folder.parent_path(), users) << name;
        EXPECT_TRUE(fs::is_directory(folder)) << name;
        // The earlier check compares text; this one resolves links and dots on disk.
        EXPECT_EQ(fs::canonical(folder).parent_path(), fs::canonical(users)) << name;
        EXPECT_EQ(deviceHomeTestMode(folder), fs::perms::owner_all) << name;
        folders.insert(folder);
    }
    EXPECT_EQ(folders.size(), std::size(names)) << "two user names share a folder";
    EXPECT_EQ(home.userFolder("alice").filename(), "alice");
    EXPECT_EQ(home.userFolder("a/b").filename(), "a%2Fb");
    // This is where ../x would have landed, starting from Library/Users.
    EXPECT_FALSE(fs::exists(temp.path() / "device" / "Library" / "x"));
    EXPECT_THROW(home.userFolder(""), std::invalid_argument);
    // 200 characters would fit in a usual 255-byte file name, but each slash encodes to three,
    // giving 600.
    EXPECT_THROW(home.userFolder(std::string(200, '/')), std::invalid_argument);
}

TEST(DeviceHomeTest, ResolveRootPrefersArgumentsThenEnvironmentThenDataDirectory) {
    struct Case {
        const char* fromArguments;
        const char* kxaHome;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The columns run from highest to lowest priority. An empty argument or an empty KXA_HOME
    // counts as not given, and dots in the chosen path are normalised away.
    const Case cases[] = {
        {"/from/args", "/from/env", "/xdg", "/user", "/from/args"},
        {"", "/from/env", "/xdg", "/user", "/from/env"},
        {"", nullptr, "/xdg", "/user", "/xdg/kxa"},
        {"", "", "/xdg", "/user", "/xdg/kxa"},
        {"", nullptr, "relative/xdg", "/user", "/user/.local/share/kxa"},  // a relative XDG path is ignored
        {"", nullptr, nullptr, "/user", "/user/.local/share/kxa"},
        {"/a/./b/../c", nullptr, nullptr, "/user", "/a/c"},
    };
    for (const auto& c : cases) {
        // The guards restore the environment at the end of each pass, so no row sees values from
        // the one before.
        DeviceHomeEnvironmentGuard kxaHome("KXA_HOME", c.kxaHome);
        DeviceHomeEnvironmentGuard xdg("XDG_DATA_HOME", c.xdgDataHome);
        DeviceHomeEnvironmentGuard home("HOME", c.home);
        EXPECT_EQ(DeviceHome::resolveRoot(c.fromArguments), fs::path(c.expected)) << c.expected;
    }
    DeviceHomeEnvironmentGuard kxaHome("KXA_HOME", nullptr);
    EXPECT_TRUE(DeviceHome::resolveRoot("relative/home").is_absolute());
}

TEST(DeviceHomeTest, UseSwitchesTheCurrentHomeAndEarlierReferencesStayValid) {
    testing_support::TempDir temp;
    DeviceHome& first = DeviceHome::use(temp.path() / "one");
    EXPECT_EQ(&DeviceHome::current(), &first);
    DeviceHome& second = DeviceHome::use(temp.path() / "two");
    EXPECT_EQ(&DeviceHome::current(), &second);
    EXPECT_EQ(first.root(), temp.path() / "one");
    EXPECT_TRUE(fs::is_directory(second.documents()));
    // Returning to an earlier root yields the same object, so references compare equal by address.
    EXPECT_EQ(&DeviceHome::use(temp.path() / "one"), &first);
}

TEST(DeviceHomeTest, ResetForgetsTheHomeInUseSoTheEnvironmentDecidesAgain) {
    testing_support::TempDir temp;
    DeviceHome& used = DeviceHome::use(temp.path() / "used");
    // The temporary path lives until this statement ends, which is long enough because setenv
    // copies the value.
    DeviceHomeEnvironmentGuard kxaHome("KXA_HOME", (temp.path() / "fresh").c_str());
    // A changed environment has no effect while a home is in use.
    EXPECT_EQ(&DeviceHome::current(), &used);

    DeviceHome::resetForTesting();
    EXPECT_EQ(DeviceHome::current().root(), temp.path() / "fresh");
    EXPECT_TRUE(fs::is_directory(DeviceHome::current().documents()));
    EXPECT_EQ(used.root(), temp.path() / "used") << "a home handed out stays valid";
    // Drops the temporary home, so the next use of the current home resolves its root with the
    // environment the guard has restored by then.
    DeviceHome::resetForTesting();
}

}  // namespace
