/*
 * Drives the process-wide accessory manager through connects and disconnects and checks which of
 * them reach the default notification center. The fixture observes both notification names and
 * turns each post into one line of text in heard, which the test compares whole. A post need not
 * have arrived when the call that caused it returns, so the test pumps the main run loop, or waits
 * on it, before it looks at heard.
 */
#include "platform/app/AccessoryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::Accessory;
using platform::AccessoryManager;

class AccessoryManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AccessoryManager::shared().resetForTesting();
        for (const char* name : {AccessoryManager::kDidConnectNotification, AccessoryManager::kDidDisconnectNotification}) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, [this](const platform::Notification& n) {
                const auto& accessory = n.userInfo[AccessoryManager::kAccessoryKey];
                // A dock connected under ID 2 is logged as "EAAccessoryDidConnectNotification
                // Keyboard Dock 2"; the "?" would show up in a failed comparison if the name were
                // missing.
                heard.push_back(n.name + " " + accessory["name"].stringValue("?") + " " + std::to_string(accessory["connectionID"].intValue()));
            }));
        }
    }
    void TearDown() override {
        // Posts still queued run here, while heard exists, and not during the next test.
        platform::RunLoop::main().pump();
        AccessoryManager::shared().resetForTesting();
    }

    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> heard;
};

TEST_F(AccessoryManagerTest, ChangesArePostedOnlyWhileSomeoneRegistered) {
    auto& manager = AccessoryManager::shared();
    const auto reader = manager.connect({0, "Card Reader", "Maker", "R1", "001"});
    platform::RunLoop::main().pump();
    EXPECT_TRUE(heard.empty()) << "nobody registered";

    manager.registerForLocalNotifications();
    manager.registerForLocalNotifications();
    const auto dock = manager.connect({0, "Keyboard Dock", "Dock Maker", "A1", "002"});
    // Both accessories were passed in with 0, so the IDs that tell them apart come from the
    // returned values.
    EXPECT_NE(dock.connectionID, reader.connectionID);
    ASSERT_EQ(manager.connectedAccessories().size(), 2u);
    EXPECT_EQ(manager.connectedAccessories()[1].name, "Keyboard Dock");
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return heard.size() == 1; }, 5));
    EXPECT_EQ(heard[0], "EAAccessoryDidConnectNotification Keyboard Dock " + std::to_string(dock.connectionID));

    manager.unregisterForLocalNotifications();  // one registration is left
    EXPECT_TRUE(manager.disconnect(dock.connectionID));
    EXPECT_FALSE(manager.disconnect(dock.connectionID)) << "gone already";
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return heard.size() == 2; }, 5));
    EXPECT_EQ(heard[1], "EAAccessoryDidDisconnectNotification Keyboard Dock " + std::to_string(dock.connectionID));

    manager.unregisterForLocalNotifications();
    manager.unregisterForLocalNotifications();  // more than registered: stays at none
    EXPECT_FALSE(manager.isRegisteredForLocalNotifications());
    EXPECT_TRUE(manager.disconnect(reader.connectionID));
    // Gives a post for the reader the chance to arrive, so the unchanged count means silence and
    // not lateness.
    platform::RunLoop::main().pump();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(manager.connectedAccessories().empty());
}

}  // namespace
