// The rich-text switches of the mail settings and the preferences behind them.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/mail/MSG/UIBackend/KXAPreferenceSettingWatcher.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/KXARteSettingsBridge.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

const KXATarvoPrefPreferenceKeyPair kEnabled(KXARteSettings::kEnabledKey, false);
const KXATarvoPrefPreferenceKeyPair kShowOptions(KXARteSettings::kShowOptionsKey, false);

class RteSettingsBridgeTest : public pref_test::PrefGatewayTest {
protected:
    void SetUp() override {
        PrefGatewayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        kvs_ = F2KeyValueStore::create(first_.owner->keyStore());
        store_ = F2SettingsStore::create(F2MessageApp::kSettingsDescriptionFileName, platform::Bundle::main(), kvs_);
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        store_.reset();
        kvs_.reset();
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
    }

    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2SettingsStore> store_;
};

// The switches take the preferences' values; a switch the user turns is written back to the
// rich-text preference, and one that already matches writes nothing.
TEST_F(RteSettingsBridgeTest, SwitchesMirrorThePreferencesAndTheUsersSwitchIsWrittenBack) {
    prefs_->setValueForKey(kEnabled, "NO");
    prefs_->setValueForKey(kShowOptions, "YES");
    const auto bridge = KXARteSettingsBridge::initWithSetting(store_, prefs_);
    bridge->setRteSettingStoreSettingsFromTarvoPrefValues();
    EXPECT_FALSE(store_->boolForSettingKey(KXARteSettingsBridge::kRteModeEnabled));
    EXPECT_TRUE(store_->boolForSettingKey(KXARteSettingsBridge::kRteModeVisibilityEnabled));

    auto ear = std::make_shared<pref_test::PreferenceEar>();
    prefs_->addPreferenceObserver(ear, kEnabled);
    store_->setBoolForSettingKey(true, KXARteSettingsBridge::kRteModeEnabled);
    ASSERT_TRUE(pref_test::waitFor([&] { return prefs_->valueForPrefKey(kEnabled) == "YES"; }));
    EXPECT_EQ(ear->count(std::string(KXARteSettings::kEnabledKey) + "=YES"), 1u);
    // The same value again, and another key of the same settings context (turned off): the
    // rich-text preference stays as the switch says. A later preference of another key, heard by
    // the same ear, shows that nothing else came before it.
    store_->setBoolForSettingKey(true, KXARteSettingsBridge::kRteModeEnabled);
    store_->setBoolForSettingKey(false, KXARteSettingsBridge::kRteModeVisibilityEnabled);
    EXPECT_EQ(prefs_->valueForPrefKey(kEnabled), "YES");
    prefs_->addPreferenceObserver(ear, kShowOptions);
    prefs_->setValueForKey(kShowOptions, "NO");
    const std::string showOptionsOff = std::string(KXARteSettings::kShowOptionsKey) + "=NO";
    ASSERT_TRUE(pref_test::waitFor([&] { return ear->heard(showOptionsOff); }));
    EXPECT_EQ(ear->lines(), (std::vector<std::string>{std::string(KXARteSettings::kEnabledKey) + "=YES", showOptionsOff}));
    EXPECT_EQ(prefs_->valueForPrefKey(kEnabled), "YES");

    // A preference changed elsewhere reaches the switch at the next mirroring, not before.
    prefs_->setValueForKey(kEnabled, "NO");
    ASSERT_TRUE(pref_test::waitFor([&] { return prefs_->valueForPrefKey(kEnabled) == "NO"; }));
    EXPECT_TRUE(store_->boolForSettingKey(KXARteSettingsBridge::kRteModeEnabled));
    bridge->setRteSettingStoreSettingsFromTarvoPrefValues();
    EXPECT_FALSE(store_->boolForSettingKey(KXARteSettingsBridge::kRteModeEnabled));
    EXPECT_EQ(prefs_->valueForPrefKey(kEnabled), "NO");

    KXARteSettingsBridge::hideRichTextOptions(store_);
    EXPECT_FALSE(store_->boolForSettingKey(KXARteSettingsBridge::kRteModeVisibilityEnabled));
}

class Counter : public KXAPreferenceSettingWatcherDelegate {
public:
    void handlePreferenceValueChanged() override { ++calls; }
    std::atomic<int> calls{0};
};

// A watcher starts from the current value and tells its delegate only of real changes of its
// own key; once gone, later changes reach nobody.
TEST_F(RteSettingsBridgeTest, AWatcherTellsOnlyOfRealChangesOfItsKey) {
    prefs_->setValueForKey({KXARteSettings::kDownloadModeKey, false}, "ALL");
    auto watcher = KXARteSettings::newWatcherForDownloadMode(prefs_);
    EXPECT_EQ(watcher->curValue(), "ALL");
    const auto counter = std::make_shared<Counter>();
    watcher->setDelegate(counter);

    auto ear = std::make_shared<pref_test::PreferenceEar>();
    prefs_->addPreferenceObserver(ear, std::string("enable.msg.rte"));
    prefs_->setValueForKey({KXARteSettings::kDownloadModeKey, false}, "HTML_PREFERRED");
    prefs_->setValueForKey(kEnabled, "NO");
    prefs_->setValueForKey({KXARteSettings::kDownloadModeKey, false}, "HTML_PREFERRED", true);
    ASSERT_TRUE(pref_test::waitFor([&] { return ear->lines().size() >= 3; }));
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(watcher->curValue(), "HTML_PREFERRED");

    watcher.reset();
    prefs_->setValueForKey({KXARteSettings::kDownloadModeKey, false}, "PLAIN_ONLY");
    ASSERT_TRUE(pref_test::waitFor([&] { return ear->lines().size() >= 4; }));
    EXPECT_EQ(counter->calls, 1);
}

}  // namespace
