// A set of keychain changes is written once, when it ends, and lands whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/security/FileKeychain.h"
#include "testing/support/TempDir.h"
#include "tests/platform/security/SecurityTestHex.h"

namespace {

namespace fs = std::filesystem;
using platform::security::FileKeychain;
using platform::security::Keychain;
using platform::security::KeychainItem;
using platform::security::KeychainStatus;
using security_test::bytes;

// Each open() on one home uses the same two paths, so a second keychain shows what the first one
// has put on disk.
struct ChangeSetHome {
    testing_support::TempDir dir;
    fs::path items() const { return dir.path() / "Library/Keychains/items.db"; }
    fs::path key() const { return dir.path() / "System/keychain.key"; }
    std::shared_ptr<FileKeychain> open() const { return FileKeychain::open(items(), key()); }
};

KeychainItem changeSetItem(const std::string& account, const std::string& secret) {
    KeychainItem item;
    item.service = "com.example.session-service";
    item.account = account;
    item.data = bytes(secret);
    return item;
}

// Returns the raw bytes of the file, which are compared and never parsed. A file that cannot be
// opened gives an empty string.
std::string changeSetFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileKeychainChangeSet, ChangesOfASetAreWrittenOnceWhenItEnds) {
    ChangeSetHome home;
    auto keychain = home.open();
    ASSERT_EQ(keychain->add(changeSetItem("old", "1")), KeychainStatus::Success);
    // The add above ran outside any set and was written at once, so there is already a file to
    // compare with.
    const std::string before = changeSetFile(home.items());
    {
        Keychain::ChangeSet changes(*keychain);
        ASSERT_EQ(keychain->remove("com.example.session-service", "old"), KeychainStatus::Success);
        ASSERT_EQ(keychain->add(changeSetItem("a", "2")), KeychainStatus::Success);
        {
            Keychain::ChangeSet inner(*keychain);  // nested: ends with the outer set
            ASSERT_EQ(keychain->add(changeSetItem("b", "3")), KeychainStatus::Success);
        }
        // The inner set has gone out of scope without a commit() of its own, and its item must
        // still be there for the outer set to write.
        EXPECT_TRUE(keychain->find("com.example.session-service", "b").has_value()) << "the set sees its changes";
        EXPECT_EQ(changeSetFile(home.items()), before) << "nothing written before the set ends";
        EXPECT_EQ(changes.commit(), KeychainStatus::Success);
    }
    // Reads the file afresh, so the checks below concern what was stored and not what the first
    // keychain holds in memory.
    auto reopened = home.open();
    EXPECT_FALSE(reopened->find("com.example.session-service", "old").has_value());
    EXPECT_EQ(reopened->find("com.example.session-service", "a")->data, bytes("2"));
    EXPECT_EQ(reopened->find("com.example.session-service", "b")->data, bytes("3"));
}

TEST(FileKeychainChangeSet, AWriteThatFailsDropsTheWholeSet) {
    ChangeSetHome home;
    auto keychain = home.open();
    ASSERT_EQ(keychain->add(changeSetItem("kept", "1")), KeychainStatus::Success);
    Keychain::ChangeSet changes(*keychain);
    ASSERT_EQ(keychain->add(changeSetItem("a", "2")), KeychainStatus::Success);
    ASSERT_EQ(keychain->remove("com.example.session-service", "kept"), KeychainStatus::Success);
    // The item file can no longer be replaced: a folder with something in it stands in its place.
    fs::remove(home.items());
    // Makes both levels in one call. Since the folder at the item path is not empty, a file cannot
    // be renamed over it.
    fs::create_directories(home.items() / "blocker");
    EXPECT_EQ(changes.commit(), KeychainStatus::Failure);
    // Both directions are undone: the removed item is back and the added one is gone.
    EXPECT_TRUE(keychain->find("com.example.session-service", "kept").has_value());
    EXPECT_FALSE(keychain->find("com.example.session-service", "a").has_value());
    // Changes outside a set are written at once again.
    fs::remove_all(home.items());
    // The set object is still in scope here, so this also shows that commit() itself ends the set,
    // even when it fails, and not only the destructor.
    ASSERT_EQ(keychain->add(changeSetItem("b", "3")), KeychainStatus::Success);
    EXPECT_TRUE(home.open()->find("com.example.session-service", "b").has_value());
}

}  // namespace
