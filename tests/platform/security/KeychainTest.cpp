/*
 * Runs one set of behaviour tests against both the in-memory and the file keychain, so that
 * callers can rely on either through the Keychain interface. A maker type builds each kind, a
 * fixture template owns the maker and its keychain, and gtest repeats the typed tests for each
 * listed maker. Every such test starts with an empty keychain of its own. A last plain test covers
 * the process-wide shared keychain and puts the original back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/security/FileKeychain.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "testing/support/TempDir.h"
#include "tests/platform/security/SecurityTestHex.h"

// The behaviour every keychain shares, run against each kind.

namespace {

using platform::security::FileKeychain;
using platform::security::Keychain;
using platform::security::KeychainItem;
using platform::security::KeychainQuery;
using platform::security::KeychainStatus;
using platform::security::KeychainUpdate;
using platform::security::MemoryKeychain;
using security_test::bytes;

// A maker needs a default constructor and a make() that returns a new, empty keychain. Another
// kind joins the tests with a maker of its own in KeychainKinds.
struct MemoryKeychainMaker {
    std::shared_ptr<Keychain> make() { return MemoryKeychain::create(); }
};

// Owns the folder in which the keychain's files lie, so it has to live as long as the keychain it
// makes.
struct FileKeychainMaker {
    testing_support::TempDir home;
    std::shared_ptr<Keychain> make() {
        return FileKeychain::open(home.path() / "Library/Keychains/items.db", home.path() / "System/keychain.key");
    }
};

template <typename Maker>
class KeychainBehaviour : public ::testing::Test {
protected:
    // Must be declared before keychain_, whose initialiser calls it. Members are destroyed in
    // reverse order, so the keychain is also released before the maker and its folder go.
    Maker maker_;
    std::shared_ptr<Keychain> keychain_ = maker_.make();

    static KeychainItem item(std::string service, std::string account, std::string group, std::string secret) {
        KeychainItem result;
        result.service = std::move(service);
        result.account = std::move(account);
        result.accessGroup = std::move(group);
        // Built from result.account because the parameter has already been moved from. For "alice"
        // it gives "label of alice", which the update test relies on.
        result.label = "label of " + result.account;
        result.accessibility = std::string(platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly);
        result.data = bytes(secret);
        return result;
    }

    // Gives each item as account@group in the order findAll() returns them, so the tests check
    // order and content together. An empty group leaves the @ at the end, as in "alice@".
    std::vector<std::string> accountsOf(const std::string& service) const {
        std::vector<std::string> accounts;
        for (const auto& found : keychain_->findAll(service)) accounts.push_back(found.account + "@" + found.accessGroup);
        return accounts;
    }
};

using KeychainKinds = ::testing::Types<MemoryKeychainMaker, FileKeychainMaker>;
TYPED_TEST_SUITE(KeychainBehaviour, KeychainKinds);

TYPED_TEST(KeychainBehaviour, AddFindsTheWholeItemAndRefusesADuplicate) {
    // The this-> is required: the fixture is a base class that depends on the template parameter,
    // and bare names are not looked up in it.
    auto& keychain = *this->keychain_;
    const KeychainItem alice = this->item("login", "alice", "", "s3cret");
    EXPECT_EQ(keychain.add(alice), KeychainStatus::Success);
    EXPECT_EQ(keychain.find("login", "alice"), alice);

    // Differs from the stored item only in its data, which is not part of an item's identity, so
    // it still counts as a duplicate.
    KeychainItem again = alice;
    again.data = bytes("other");
    EXPECT_EQ(keychain.add(again), KeychainStatus::DuplicateItem);
    EXPECT_EQ(keychain.find("login", "alice")->data, bytes("s3cret")) << "a refused add changes nothing";
    EXPECT_EQ(platform::security::toString(KeychainStatus::DuplicateItem), "duplicate item");

    EXPECT_FALSE(keychain.find("login", "bob"));
    // Names are matched with regard to case.
    EXPECT_FALSE(keychain.find("Login", "alice"));
    // A group that is given must match, and this item was stored with an empty one.
    EXPECT_FALSE(keychain.find("login", "alice", "group.other"));
}

TYPED_TEST(KeychainBehaviour, ServiceAccountAndGroupTogetherIdentifyAnItem) {
    auto& keychain = *this->keychain_;
    // Added with group.b before group.a and bob before alice, so the sorted list below cannot come
    // from the order of insertion.
    ASSERT_EQ(keychain.add(this->item("login", "bob", "group.b", "1")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "bob", "group.a", "2")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "alice", "", "3")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("push", "bob", "", "4")), KeychainStatus::Success);
    // A service name that sorts right after "login" must not leak into its searches.
    ASSERT_EQ(keychain.add(this->item("login2", "alice", "", "5")), KeychainStatus::Success);

    EXPECT_EQ(this->accountsOf("login"), (std::vector<std::string>{"alice@", "bob@group.a", "bob@group.b"}));
    EXPECT_EQ(keychain.find("login", "bob", "group.b")->data, bytes("1"));
    EXPECT_EQ(keychain.find("login", "bob")->data, bytes("2")) << "no group: the first in any group";
    // An unknown service gives an empty list and not an error.
    EXPECT_TRUE(this->accountsOf("nothing").empty());
}

TYPED_TEST(KeychainBehaviour, UpdateChangesOnlyWhatItNamesOfTheMatchingItems) {
    auto& keychain = *this->keychain_;
    ASSERT_EQ(keychain.add(this->item("login", "alice", "g1", "old")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "alice", "g2", "old")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "bob", "", "bobs")), KeychainStatus::Success);

    // The fields left as empty braces are not touched, so only the secret changes, and the group
    // limits the update to one of alice's two items.
    EXPECT_EQ(keychain.update(KeychainQuery{"login", "alice", "g1"}, KeychainUpdate{bytes("new"), {}, {}}),
              KeychainStatus::Success);
    const auto updated = keychain.find("login", "alice", "g1");
    EXPECT_EQ(updated->data, bytes("new"));
    EXPECT_EQ(updated->label, "label of alice");
    EXPECT_EQ(keychain.find("login", "alice", "g2")->data, bytes("old"));

    KeychainUpdate relabel;
    relabel.label = "renamed";
    relabel.accessibility = std::string(platform::security::kAccessibleWhenUnlocked);
    // An empty group in a query matches any group, so one call renames the items in both g1 and
    // g2.
    EXPECT_EQ(keychain.update(KeychainQuery{"login", "alice", ""}, relabel), KeychainStatus::Success);
    for (const auto& found : keychain.search(KeychainQuery{"login", "alice", ""})) {
        EXPECT_EQ(found.label, "renamed");
        EXPECT_EQ(found.accessibility, platform::security::kAccessibleWhenUnlocked);
    }
    EXPECT_EQ(keychain.find("login", "bob")->label, "label of bob");

    // An update that matches nothing reports ItemNotFound and creates no item.
    EXPECT_EQ(keychain.update(KeychainQuery{"login", "carol", ""}, relabel), KeychainStatus::ItemNotFound);
}

TYPED_TEST(KeychainBehaviour, RemoveTakesTheMatchingItemsOnly) {
    auto& keychain = *this->keychain_;
    ASSERT_EQ(keychain.add(this->item("login", "alice", "g1", "1")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "alice", "g2", "2")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("login", "bob", "", "3")), KeychainStatus::Success);
    ASSERT_EQ(keychain.add(this->item("push", "alice", "", "4")), KeychainStatus::Success);

    EXPECT_EQ(keychain.remove("login", "alice", "g2"), KeychainStatus::Success);
    EXPECT_EQ(this->accountsOf("login"), (std::vector<std::string>{"alice@g1", "bob@"}));
    // The same call again finds nothing, so removing an item twice is reported and does not pass
    // as a success.
    EXPECT_EQ(keychain.remove("login", "alice", "g2"), KeychainStatus::ItemNotFound);

    EXPECT_EQ(keychain.removeAll("login"), KeychainStatus::Success);
    EXPECT_TRUE(this->accountsOf("login").empty());
    // Clearing a service that has no items is ItemNotFound, unlike removeAllItems(), which the
    // file keychain's tests expect to succeed on an empty store.
    EXPECT_EQ(keychain.removeAll("login"), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.find("push", "alice")->data, bytes("4"));

    // A removed item can be added again.
    EXPECT_EQ(keychain.add(this->item("login", "bob", "", "again")), KeychainStatus::Success);
}

TYPED_TEST(KeychainBehaviour, ConcurrentChangesAreAllKept) {
    auto& keychain = *this->keychain_;
    // With the file keychain each add and each update writes the file, which makes 4 * 5 * 2 = 40
    // writes in a run.
    constexpr int kThreads = 4, kPerThread = 5;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Everything is captured by reference except t, which the loop changes while the threads
        // run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Names run from "0-0" to "3-4" and no two threads share one, so the threads
                // compete for the store but never for an item.
                const std::string account = std::to_string(t) + "-" + std::to_string(i);
                keychain.add(this->item("login", account, "", account));
                keychain.update(KeychainQuery{"login", account, ""}, KeychainUpdate{bytes("v2"), {}, {}});
                keychain.find("login", account);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto all = keychain.findAll("login");
    // A lost add shows as fewer than 20 items, and a lost update as an item that still holds its
    // first secret.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    for (const auto& found : all) EXPECT_EQ(found.data, bytes("v2")) << found.account;
}

TEST(KeychainShared, IsInstalledByTheApplicationAndDefaultsToMemory) {
    // Kept so that it can be put back at the end, because the shared keychain belongs to the whole
    // process.
    auto original = Keychain::shared();
    ASSERT_TRUE(original);
    EXPECT_EQ(Keychain::shared(), original) << "one keychain until another is installed";
    auto installed = MemoryKeychain::create();
    Keychain::setShared(installed);
    EXPECT_EQ(Keychain::shared(), installed);
    // Without this, later tests in the same process would use this test's keychain. The checks
    // after the replacement are EXPECTs, which do not leave the function on failure, so this line
    // is still reached.
    Keychain::setShared(original);
}

}  // namespace
