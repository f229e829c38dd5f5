/*
 * Checks that the manager's hint switch and its stored value follow each other: a value stored
 * earlier is read at attach, disablePopovers() and enablePopovers() write to the store, and a
 * write by the settings page reaches the manager. The base fixture makes the manager without a
 * store, and each test attaches one with setPrefManager() when it needs it.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "tests/home/hints/HintsTestSupport.h"

namespace {

using platform::Value;
constexpr const char* kContext = F2EducationPopoverManager::kSettingsContext;
constexpr const char* kKey = F2EducationPopoverManager::kEnableHintsKey;

// The switch over a real key-value store, changed by the manager, by the hints' settings page
// (its shipped description) and by what is stored at attach.
class EducationSwitchTest : public hints_test::HintsTest {
protected:
    void SetUp() override {
        HintsTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(777);
        // The key store is unlocked before the key-value store is built on it; a failure here ends
        // the setup at once.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    // The manager goes before the store it may still be attached to. The stored data is then
    // wiped, so a switch turned off in one test does not reach the next.
    void TearDown() override {
        manager_.reset();
        store_.reset();
        F2KeyValueStore::wipeData();
        HintsTest::TearDown();
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(EducationSwitchTest, AttachReadsTheStoredSwitchAndMarksItsContextSynced) {
    add("OnA", "*/A");
    push("A");
    store_->setObject(Value(false), kKey, kContext);
    manager_->setPrefManager(nullptr, store_);
    EXPECT_FALSE(manager_->arePopoversEnabled());
    EXPECT_TRUE(store_->contextIsServerSynced(kContext));
    harness_->advance(1);
    EXPECT_EQ(shown(), "-");

    manager_->setPrefManager(nullptr, nullptr);
    EXPECT_TRUE(manager_->arePopoversEnabled()) << "detached: on, and no longer observing";
    store_->setObject(Value(false), kKey, kContext);
    EXPECT_TRUE(manager_->arePopoversEnabled());
    // Context "A" was pushed before the attach and never popped, so the hint comes up once hints
    // are on again, without another push.
    harness_->advance(0.5);
    EXPECT_EQ(shown(), "OnA");
}

TEST_F(EducationSwitchTest, SwitchIsStoredAndTheSettingsPageTurnsHintsBackOnWithFreshCounts) {
    // One showing uses this hint up, so seeing it again at the end of the first part depends on
    // its count being reset.
    auto hint = add("OnA", "*/A", Value::dictionary({{"maxDisplayCount", 1}}));
    manager_->setPrefManager(nullptr, store_);
    push("A");
    harness_->advance(0.5);
    ASSERT_EQ(shown(), "OnA");
    tapPopover();
    ASSERT_EQ(hint->displayCount(), 1);

    manager_->disablePopovers();
    // The fallback is true, the opposite of what is expected, so a missing value cannot pass for a
    // stored false. The check after enablePopovers() below uses false for the same reason.
    EXPECT_FALSE(store_->boolForKey(kKey, kContext, true));
    EXPECT_FALSE(manager_->arePopoversEnabled());

    // The page the hints app describes writes the same key through the settings store.
    auto settings = F2SettingsStore::create("F2EducationSettingsDescription", platform::Bundle::main(), store_);
    EXPECT_FALSE(settings->boolForSettingKey(kKey));
    settings->setBoolForSettingKey(true, kKey);
    harness_->pump();
    EXPECT_TRUE(manager_->arePopoversEnabled());
    EXPECT_EQ(hint->displayCount(), 0) << "turning hints back on resets the counts";
    EXPECT_TRUE(store_->contextIsServerSynced(kContext));
    harness_->advance(0.5);
    EXPECT_EQ(shown(), "OnA");

    // Turned on from code without a reset, counts stay.
    tapPopover();
    manager_->disablePopovers();
    manager_->enablePopovers(false);
    EXPECT_TRUE(store_->boolForKey(kKey, kContext, false));
    EXPECT_EQ(hint->displayCount(), 1);
}

}  // namespace
