#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/security/KeychainItem.h"
#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"
#include "tests/transport/TransportKeychainFixture.h"

namespace {

using platform::security::KeychainItem;
using transport_keychain_test::TransportKeychainTest;
using ::testing::ElementsAre;
using Text = TarvoTransportKeychain::Text;

class TarvoTransportKeychainTest : public TransportKeychainTest {
protected:
    // An item as earlier versions wrote it: no label, the platform's default accessibility.
    void addOldLayoutItem(const std::string& account, const std::string& key, const std::string& value,
                          const std::string& accessGroup = {}) {
        KeychainItem item;
        item.service = "test.app." + key;
        item.account = account;
        item.accessGroup = accessGroup;
        item.data = platform::Data(value.begin(), value.end());
        ASSERT_EQ(keychain_->add(item), platform::security::KeychainStatus::Success);
    }
};

}  // namespace

TEST_F(TarvoTransportKeychainTest, WritesTheCurrentLayoutAndReadsItBack) {
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "secretKey", "s1"));
    ASSERT_TRUE(TarvoTransportKeychain::storeItemWithKey("deviceUuid", "D", "com.kestrolan.mobile.shared"));

    const auto secret = keychain_->itemsOf("test.app.secretKey");
    ASSERT_EQ(secret.size(), 1u);
    EXPECT_EQ(secret[0].account, "ALICE");
    EXPECT_EQ(secret[0].label, "test.app.secretKey");
    EXPECT_EQ(secret[0].accessibility, platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly);
    EXPECT_EQ(secret[0].accessGroup, "");
    const auto device = keychain_->itemsOf("test.app.deviceUuid");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].account, "");
    EXPECT_EQ(device[0].accessGroup, "TESTPREFIX.com.kestrolan.mobile.shared");

    // A second store replaces the value in place.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "secretKey", "s2"));
    EXPECT_EQ(keychain_->itemsOf("test.app.secretKey").size(), 1u);
    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("ALICE", "secretKey"), Text("s2"));
    EXPECT_EQ(TarvoTransportKeychain::getItemWithKey("deviceUuid"), Text("D"));  // any group is searched
    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("BOB", "secretKey"), std::nullopt);

    EXPECT_TRUE(TarvoTransportKeychain::deleteItemForUser("ALICE", "secretKey"));
    EXPECT_TRUE(keychain_->itemsOf("test.app.secretKey").empty());
}

TEST_F(TarvoTransportKeychainTest, MissingUserKeyOrValueAnswersWithoutTouchingTheKeychain) {
    const std::vector<std::function<bool()>> refused = {
        [] { return TarvoTransportKeychain::storeItemForUser("U", "k", std::nullopt); },
        [] { return TarvoTransportKeychain::storeItemForUser(std::nullopt, "k", "v"); },
        [] { return TarvoTransportKeychain::storeItemForUser("U", std::nullopt, "v", "group"); },
        [] { return TarvoTransportKeychain::storeItemWithKey("k", std::nullopt); },
        [] { return TarvoTransportKeychain::deleteItemForUser(std::nullopt, "k"); },
        [] { return TarvoTransportKeychain::deleteItemWithKey(std::nullopt); },
        [] { return TarvoTransportKeychain::oldStoreItemForUser("U", "k", std::nullopt, std::nullopt); },
        [] { return TarvoTransportKeychain::getItemForUser(std::nullopt, "k").has_value(); },
        [] { return TarvoTransportKeychain::getItemWithKey(std::nullopt).has_value(); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(refused[i]()) << "case " << i;
    EXPECT_EQ(keychain_->calls.load(), 0);
    EXPECT_TRUE(lines().empty());
}

TEST_F(TarvoTransportKeychainTest, ReadsAnItemOfTheOlderLayoutAfterLoggingTheMiss) {
    addOldLayoutItem("ALICE", "secretKey", "old");

    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("ALICE", "secretKey"), Text("old"));
    EXPECT_THAT(lines(), ElementsAre("(not an error) TRANSPORT: getItemForUser failed with error -25300 for account: ALICE "
                                     "service: test.app.secretKey accessGroup: (null)"));
}

// An item never stored is no fault of the keychain: both misses are logged below ERROR (a first
// run reads several such items); a delete that finds nothing still is one.
TEST_F(TarvoTransportKeychainTest, MissingItemLogsBothLayoutsAndAnswersNothing) {
    EXPECT_EQ(TarvoTransportKeychain::getItemWithKey("ttlTimeKey"), std::nullopt);
    EXPECT_FALSE(TarvoTransportKeychain::deleteItemForUser("ALICE", "secretKey"));

    EXPECT_THAT(lines(),
                ElementsAre("(not an error) TRANSPORT: getItemForUser failed with error -25300 for account:  service: "
                            "test.app.ttlTimeKey accessGroup: (null)",
                            "(not an error) TRANSPORT: oldGetItemForUser failed with error -25300 for account:  service: "
                            "test.app.ttlTimeKey accessGroup: (null)",
                            "TRANSPORT: deleteItemForUser failed with error -25300 for account: ALICE service: "
                            "test.app.secretKey accessGroup: (null)",
                            "TRANSPORT: oldDeleteItemForUser Failed to delete key chain item for user ALICE and key "
                            "secretKey, -25300"));
}

TEST_F(TarvoTransportKeychainTest, StoreOverAnOlderItemReplacesItThroughTheOlderWrite) {
    addOldLayoutItem("", "deviceUuid", "old", "TESTPREFIX.com.kestrolan.mobile.shared");

    // The current layout does not find the old item, whose place then refuses the add.
    ASSERT_TRUE(TarvoTransportKeychain::storeItemWithKey("deviceUuid", "new", "com.kestrolan.mobile.shared"));

    const auto items = keychain_->itemsOf("test.app.deviceUuid");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "test.app.deviceUuid");
    EXPECT_EQ(items[0].accessGroup, "TESTPREFIX.com.kestrolan.mobile.shared");
    EXPECT_EQ(items[0].data, platform::Data({'n', 'e', 'w'}));
    const auto logged = lines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "TRANSPORT: storeItemForUser add failed with error -25299 for account:  service: "
                              "test.app.deviceUuid accessGroup: TESTPREFIX.com.kestrolan.mobile.shared");
}

TEST_F(TarvoTransportKeychainTest, DeletingAnOlderItemFallsBackToTheOlderDelete) {
    addOldLayoutItem("ALICE", "passwordHashKey", "H");

    EXPECT_TRUE(TarvoTransportKeychain::deleteItemForUser("ALICE", "passwordHashKey"));
    EXPECT_TRUE(keychain_->itemsOf("test.app.passwordHashKey").empty());
    EXPECT_EQ(lines().size(), 1u);  // the miss of the current layout
}

TEST_F(TarvoTransportKeychainTest, RefusedWritesAreLoggedAndAnsweredFalse) {
    ASSERT_TRUE(TarvoTransportKeychain::storeItemForUser("ALICE", "present", "v"));
    keychain_->failWrites = true;

    EXPECT_FALSE(TarvoTransportKeychain::storeItemForUser("ALICE", "absent", "v"));
    EXPECT_FALSE(TarvoTransportKeychain::storeItemForUser("ALICE", "present", "w"));

    const auto logged = lines();
    auto has = [&](const std::string& line) { return std::find(logged.begin(), logged.end(), line) != logged.end(); };
    EXPECT_TRUE(has("TRANSPORT: storeItemForUser add failed with error -36 for account: ALICE service: "
                    "test.app.absent accessGroup: (null)"));
    EXPECT_TRUE(has("TRANSPORT: storeItemForUser update failed with error -36 for account: ALICE service: "
                    "test.app.present accessGroup: (null)"));
    EXPECT_TRUE(has("TRANSPORT: oldStoreItemForUser Failed to store key chain item for user ALICE and key absent, -36"));
    EXPECT_TRUE(has("TRANSPORT: oldStoreItemForUser Failed to store key chain item for user ALICE and key present, -36"));
    for (const auto& line : logged) EXPECT_EQ(line.rfind("TRANSPORT: ", 0), 0u) << line;  // ERROR level, see fixture
    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("ALICE", "present"), Text("v"));
}

TEST_F(TarvoTransportKeychainTest, InstanceForwardsToTheUsersItems) {
    const auto bob = TarvoTransportKeychain::keychainWithUsername("BOB");
    ASSERT_TRUE(bob->storeItem("prefs", "1"));
    ASSERT_TRUE(bob->storeItem("shared", "2", "g"));

    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("BOB", "prefs"), Text("1"));
    EXPECT_EQ(bob->getItem("shared"), Text("2"));
    EXPECT_EQ(keychain_->itemsOf("test.app.shared").at(0).accessGroup, "TESTPREFIX.g");
    EXPECT_TRUE(bob->deleteItemWith("prefs"));
    EXPECT_EQ(TarvoTransportKeychain::getItemForUser("BOB", "prefs"), std::nullopt);
}

TEST_F(TarvoTransportKeychainTest, AccessGroupsCarryTheConfiguredPrefix) {
    EXPECT_EQ(TarvoTransportKeychain::prefixedAccessGroupForGroup("g"), Text("TESTPREFIX.g"));
    EXPECT_EQ(TarvoTransportKeychain::prefixedAccessGroupForGroup(std::nullopt), std::nullopt);
    const auto query = TarvoTransportKeychain::searchQueryWithUser("U", "k", std::nullopt);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->service, "test.app.k");
    EXPECT_EQ(query->label, "test.app.k");
    EXPECT_EQ(query->accessGroup, "");
    EXPECT_FALSE(TarvoTransportKeychain::searchQueryWithUser("U", std::nullopt, "g"));
}
