/*
 * Checks a keychain whose items live in one encrypted file and whose key lives in another. Tests
 * work in temporary homes and often open the same two paths again to see what reached the disk.
 * Damage is done to the raw files between two openings, and openState() then tells which case was
 * met. A store that cannot be read must come up empty but usable, while a failed write must leave
 * the items as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "platform/security/FileKeychain.h"
#include "testing/support/TempDir.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

namespace fs = std::filesystem;
using platform::Data;
using platform::security::FileKeychain;
using platform::security::KeychainItem;
using platform::security::KeychainStatus;
using security_test::bytes;

// One installation's home: where the application keeps its keychain files.
struct KeychainHome {
    testing_support::TempDir dir;
    fs::path items() const { return dir.path() / "Library/Keychains/items.db"; }
    fs::path key() const { return dir.path() / "System/keychain.key"; }
    // Two calls on one home share the same two paths, which is how the tests stage a restart.
    std::shared_ptr<FileKeychain> open() const { return FileKeychain::open(items(), key()); }
};

// Fills every field that the tests compare, so a whole-item comparison after a restart also covers
// group, label and accessibility.
KeychainItem secretItem(std::string account, std::string secret) {
    KeychainItem item;
    item.service = "com.example.session-service";
    item.account = std::move(account);
    item.accessGroup = "group.example.shared";
    item.label = "session login";
    item.accessibility = std::string(platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly);
    item.data = bytes(secret);
    return item;
}

// A file that cannot be opened gives an empty result, so a test for absent text needs its own
// check that something was read.
Data readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the content in place, so an existing file keeps its permissions.
void writeAll(const fs::path& path, const Data& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Needles should be non-empty ASCII: an empty one is found in any data, and where char is signed a
// needle byte above 0x7f is negative and matches no unsigned byte.
bool contains(const Data& haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Returns 0 when the path cannot be examined, which matches none of the expected modes.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    // Drops the file type and keeps the permission and special bits: a regular file's 0100600
    // becomes 0600.
    return info.st_mode & 07777;
}

TEST(FileKeychain, ItemsSurviveARestart) {
    KeychainHome home;
    {
        auto keychain = home.open();
        EXPECT_EQ(keychain->openState(), FileKeychain::OpenState::New);
        ASSERT_EQ(keychain->add(secretItem("alice", "pa55word")), KeychainStatus::Success);
        // The length is given because the secret starts with a zero byte, where a plain C string
        // would end: 1 + 6 + 1 = 8 bytes.
        ASSERT_EQ(keychain->add(secretItem("bob", std::string("\0binary\xff", 8))), KeychainStatus::Success);
        // Added and removed again, so the restart must show that removals are stored as well as
        // additions.
        ASSERT_EQ(keychain->add(secretItem("carol", "gone soon")), KeychainStatus::Success);
        ASSERT_EQ(keychain->remove("com.example.session-service", "carol"), KeychainStatus::Success);
    }
    auto reopened = home.open();
    EXPECT_EQ(reopened->openState(), FileKeychain::OpenState::Loaded);
    EXPECT_EQ(reopened->find("com.example.session-service", "alice"), secretItem("alice", "pa55word"));
    EXPECT_EQ(reopened->find("com.example.session-service", "bob")->data, bytes(std::string("\0binary\xff", 8)));
    EXPECT_FALSE(reopened->find("com.example.session-service", "carol"));
}

TEST(FileKeychain, RemovingEveryItemLastsAcrossARestart) {
    KeychainHome home;
    {
        auto keychain = home.open();
        ASSERT_EQ(keychain->add(secretItem("alice", "pa55word")), KeychainStatus::Success);
        auto other = secretItem("bob", "x");
        // A second service proves that removeAllItems() is not confined to one.
        other.service = "com.example.other-service";
        ASSERT_EQ(keychain->add(other), KeychainStatus::Success);
        EXPECT_EQ(keychain->removeAllItems(), KeychainStatus::Success);
        EXPECT_EQ(keychain->removeAllItems(), KeychainStatus::Success) << "nothing left is no failure";
    }
    auto reopened = home.open();
    EXPECT_FALSE(reopened->find("com.example.session-service", "alice"));
    EXPECT_FALSE(reopened->find("com.example.other-service", "bob"));
}

TEST(FileKeychain, TheItemFileShowsNothingInTheClear) {
    KeychainHome home;
    auto keychain = home.open();
    ASSERT_EQ(keychain->add(secretItem("alice.account", "TopSecretPassword")), KeychainStatus::Success);
    const Data file = readAll(home.items());
    // Without this an empty file would pass all the searches below.
    ASSERT_FALSE(file.empty());
    // The names count as much as the secret here: account, service, group and label must not be
    // readable either.
    for (std::string_view clear : {"TopSecretPassword", "alice.account", "session-service", "group.example",
                                   "session login", "after first unlock"}) {
        EXPECT_FALSE(contains(file, clear)) << clear;
    }
    // Nor does the key file, which holds only the key.
    EXPECT_FALSE(contains(readAll(home.key()), "TopSecretPassword"));
    EXPECT_EQ(readAll(home.key()).size(), 32u);
}

TEST(FileKeychain, FilesAreTheOwnersOnly) {
    KeychainHome home;
    auto keychain = home.open();
    ASSERT_EQ(keychain->add(secretItem("alice", "x")), KeychainStatus::Success);
    EXPECT_EQ(modeOf(home.items()), 0600u);
    EXPECT_EQ(modeOf(home.key()), 0600u);
    // A folder needs the execute bit to be entered, hence 0700 here and 0600 for the files.
    EXPECT_EQ(modeOf(home.items().parent_path()), 0700u);
    EXPECT_EQ(modeOf(home.key().parent_path()), 0700u);
    // No temporary file is left beside the item file.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.items().parent_path()), fs::directory_iterator()), 1);
}

TEST(FileKeychain, AnotherHomeSeesNoneOfTheItems) {
    KeychainHome first, second;
    ASSERT_EQ(first.open()->add(secretItem("alice", "one")), KeychainStatus::Success);
    auto other = second.open();
    EXPECT_FALSE(other->find("com.example.session-service", "alice"));

    // Even with the first home's item file copied in, the second home's key cannot read it.
    fs::create_directories(second.items().parent_path());
    fs::copy_file(first.items(), second.items(), fs::copy_options::overwrite_existing);
    // Closes the keychain that was opened before the copy, so that the next one starts from the
    // copied file.
    other.reset();
    auto copied = second.open();
    // Unreadable and not KeyMissing: the second home has a valid key of its own, made when it was
    // first opened without any item being added. That key just does not fit this file.
    EXPECT_EQ(copied->openState(), FileKeychain::OpenState::Unreadable);
    EXPECT_TRUE(copied->findAll("com.example.session-service").empty());
}

TEST(FileKeychain, ADamagedItemFileStartsEmptyAndStaysUsable) {
    struct Damage {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*apply)(Data&);
    };
    // The rows cover a change in the middle, a lost last byte, a file cut to its first 5 bytes, no
    // content at all and a changed first byte. Each must give the same state, so none may be taken
    // for a new or valid store.
    const Damage damages[] = {
        {"flipped byte", [](Data& d) { d[d.size() / 2] ^= 0x01; }},
        {"truncated", [](Data& d) { d.pop_back(); }},
        {"header only", [](Data& d) { d.erase(d.begin() + 5, d.end()); }},
        {"empty", [](Data& d) { d.clear(); }},
        {"other format", [](Data& d) { d[0] = 'X'; }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        KeychainHome home;
        // The keychain is a temporary that is released at the end of this statement, so none is
        // held while the file is being damaged.
        ASSERT_EQ(home.open()->add(secretItem("alice", "one")), KeychainStatus::Success);
        Data file = readAll(home.items());
        damage.apply(file);
        writeAll(home.items(), file);

        auto keychain = home.open();
        EXPECT_EQ(keychain->openState(), FileKeychain::OpenState::Unreadable);
        EXPECT_TRUE(keychain->findAll("com.example.session-service").empty());
        // The first write replaces the damaged file with a whole one under the same key, which is
        // why the next opening reports Loaded.
        ASSERT_EQ(keychain->add(secretItem("bob", "two")), KeychainStatus::Success);
        keychain.reset();
        auto reopened = home.open();
        EXPECT_EQ(reopened->openState(), FileKeychain::OpenState::Loaded);
        EXPECT_EQ(reopened->find("com.example.session-service", "bob")->data, bytes("two"));
    }
}

TEST(FileKeychain, ALostKeyLeavesTheItemsUnreadable) {
    for (bool removeKey : {true, false}) {
        SCOPED_TRACE(removeKey ? "key removed" : "key damaged");
        KeychainHome home;
        ASSERT_EQ(home.open()->add(secretItem("alice", "one")), KeychainStatus::Success);
        if (removeKey) {
            fs::remove(home.key());
        } else {
            // A key file of 7 bytes instead of 32 is no usable key and is treated like a missing
            // one.
            writeAll(home.key(), Data(7, 1));
        }
        auto keychain = home.open();
        EXPECT_EQ(keychain->openState(), FileKeychain::OpenState::KeyMissing);
        EXPECT_FALSE(keychain->find("com.example.session-service", "alice"));
        EXPECT_EQ(readAll(home.key()).size(), 32u) << "a new key is made";
        // The replacement key has to be as private as the first, also when it takes the place of a
        // damaged file.
        EXPECT_EQ(modeOf(home.key()), 0600u);
        ASSERT_EQ(keychain->add(secretItem("bob", "two")), KeychainStatus::Success);
        keychain.reset();
        // Proves that the new key was stored and fits the rewritten item file, not merely that it
        // exists.
        EXPECT_EQ(home.open()->find("com.example.session-service", "bob")->data, bytes("two"));
    }
}

TEST(FileKeychain, AFailedWriteChangesNothing) {
    KeychainHome home;
    auto keychain = home.open();
    ASSERT_EQ(keychain->add(secretItem("alice", "one")), KeychainStatus::Success);
    // A folder where the item file should be makes every write fail.
    fs::remove(home.items());
    // The file had to go first, since a directory cannot be created where a regular file stands.
    fs::create_directory(home.items());
    EXPECT_EQ(keychain->add(secretItem("bob", "two")), KeychainStatus::Failure);
    // The failed removal must be undone in memory too, or the keychain would show a state that the
    // disk never had.
    EXPECT_EQ(keychain->remove("com.example.session-service", "alice"), KeychainStatus::Failure);
    EXPECT_FALSE(keychain->find("com.example.session-service", "bob"));
    EXPECT_TRUE(keychain->find("com.example.session-service", "alice"));
}

}  // namespace
