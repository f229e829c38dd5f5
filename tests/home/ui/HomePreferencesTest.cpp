// The home preferences: the default configuration, buffered saving, configurations from the
// user's other devices and the conflict dialog.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "tests/home/ui/HomeStoreFixture.h"

namespace {

using home_test::keys;
using Strings = std::vector<std::string>;

// Exercises the preferences manager through a real key-value store and the harness clock. A test
// that needs saved widgets stores them before start(), which then yields the live configuration.
// Changes to that configuration reach the store only after a quiet period of seven seconds,
// whereas copies from other devices are handed straight to the manager as updates or conflicts.
// The tests compare widget keys in the live configuration with those parsed back from the stored
// text.
struct HomePreferencesTest : ::testing::Test, home_test::HomeStoreFixture {
    // Stores a configuration as if it had been saved before this session.
    void storeBefore(const std::string& text) {
        kvs->setObject(platform::Value(text), kF2KeyValueStoreHomeWidgetConfigurationKey, kF2KeyValueStoreAppHomeContext);
    }
    std::shared_ptr<const F2KeyValueStoreContextConflict> conflict(const std::string& current, const std::string& latest) {
        return F2KeyValueStoreContextConflict::create(contextWith(current), contextWith(latest), nullptr);
    }
};

TEST_F(HomePreferencesTest, FirstStartBuildsTheDefaultWidgetsAndStoresThemSevenSecondsLater) {
    auto configuration = start();
    ASSERT_EQ(configuration->count(), 3);
    EXPECT_EQ(configuration->widgetAtIndex(0)->widgetData()->app(), "Markets");
    EXPECT_EQ(configuration->widgetAtIndex(1)->widgetData()->app(), "News");
    EXPECT_EQ(configuration->widgetAtIndex(2)->widgetData()->app(), "Security");
    EXPECT_FALSE(configuration->bannerWidget());
    EXPECT_FALSE(configuration->bannerEnabled());

    // 6.9 and then 0.2 seconds put the save between 6.9 and 7.1 seconds after the start.
    harness.advance(6.9);
    EXPECT_EQ(stored(), "");
    harness.advance(0.2);
    // The stored text is parsed and built into a second configuration, so the comparison covers
    // the whole round trip and not the wording of the text.
    const auto saved = F2WidgetConfigurationData::configurationFromData(platform::Value(stored()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isValid());
    EXPECT_EQ(keys(*F2WidgetConfiguration::initWithWidgetConfigurationData(saved, context)),
              keys(*configuration));
    EXPECT_TRUE(kvs->contextIsServerSynced(kF2KeyValueStoreAppHomeContext));

    // Saving the unchanged configuration again writes nothing.
    struct Writes : F2KeyValueStoreDelegate {
        void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) override {}
        // Counts local writes to the home context only, since the observer is added for that
        // context.
        void keyValueChangedLocally(F2KeyValueStore&, const std::string&) override { ++count; }
        int count = 0;
    };
    // Added after the first save, so that save is not counted.
    auto writes = std::make_shared<Writes>();
    kvs->addObserver(writes, kF2KeyValueStoreAppHomeContext);
    // Without force, a configuration equal to the stored one is skipped; with force it is written
    // regardless. Hence the count stays 0 and then becomes 1.
    manager->actualSaveOfWidgetConfiguration(false);
    EXPECT_EQ(writes->count, 0);
    manager->actualSaveOfWidgetConfiguration(true);
    EXPECT_EQ(writes->count, 1);
}

TEST_F(HomePreferencesTest, ABurstOfChangesMakesOneSaveSevenSecondsAfterTheLast) {
    storeBefore(text({"A", "B", "C"}));
    auto configuration = start();
    EXPECT_EQ(keys(*configuration), (Strings{"A", "B", "C"}));
    // Loading a stored configuration is not a change, so nothing waits to be saved.
    EXPECT_FALSE(manager->isSavePending());

    // A, B, C becomes B, C, A. The removal below then takes B at index 0 and leaves C, A.
    configuration->moveWidgetFromIndex(0, 2);
    harness.advance(2);
    configuration->removeHomeWidget(configuration->widgetAtIndex(0));
    harness.advance(2);
    configuration->setBannerEnabled(true);
    // The changes fall at 0, 2 and 4 seconds. This reaches 10.9, well past seven seconds from the
    // first change but just short of seven from the last, so the old text must still be stored.
    harness.advance(6.9);
    EXPECT_EQ(stored(), text({"A", "B", "C"}));
    harness.advance(0.2);
    const auto saved = F2WidgetConfigurationData::configurationFromData(platform::Value(stored()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(keys(*F2WidgetConfiguration::initWithWidgetConfigurationData(saved, context)), (Strings{"C", "A"}));
    // The one widget in the history is the removed B.
    EXPECT_EQ(saved->widgetsHistory()->widgetsCount(), 1u);
    EXPECT_TRUE(saved->bannerEnabled());
    EXPECT_FALSE(manager->isSavePending());
}

TEST_F(HomePreferencesTest, AConfigurationFromAnotherDeviceIsAppliedUnlessALocalSaveWaits) {
    storeBefore(text({"A", "B", "C"}));
    auto configuration = start();

    // The live configuration object is updated in place, so the pointer obtained from start()
    // shows the new widgets.
    manager->keyValueUpdated(*kvs, contextWith(text({"B", "A", "D"})));
    EXPECT_EQ(keys(*configuration), (Strings{"B", "A", "D"}));

    // Unreadable or another context: nothing changes.
    manager->keyValueUpdated(*kvs, contextWith("not json"));
    manager->keyValueUpdated(*kvs, F2KeyValueStoreContext::create("F2KeyValueStoreContextOther",
                                                                  platform::Value::dictionary({{kF2KeyValueStoreHomeWidgetConfigurationKey, text({"Z"})}})));
    EXPECT_EQ(keys(*configuration), (Strings{"B", "A", "D"}));

    // The local change waits to be saved: the received copy is dropped and the local one written.
    harness.advance(8);
    // B, A, D becomes A, B, D. The eight seconds before this outlast the save delay, so the save
    // now pending belongs to this move alone.
    configuration->moveWidgetFromIndex(0, 1);
    manager->keyValueUpdated(*kvs, contextWith(text({"Q"})));
    EXPECT_EQ(keys(*configuration), (Strings{"A", "B", "D"}));
    // Past the delay, the store holds the local order and nothing of the dropped Q.
    harness.advance(8);
    EXPECT_EQ(keys(*F2WidgetConfiguration::initWithWidgetConfigurationData(
                  F2WidgetConfigurationData::configurationFromData(platform::Value(stored())), context)),
              (Strings{"A", "B", "D"}));
}

TEST_F(HomePreferencesTest, EqualCopiesSettleWithoutADialog) {
    storeBefore(text({"A"}));
    auto configuration = start();
    // True tells the store that the conflict is settled. With both copies equal there is nothing
    // to ask, but the copy is still applied: A becomes A, B.
    EXPECT_TRUE(manager->keyValueConflict(*kvs, conflict(text({"A", "B"}), text({"A", "B"}))));
    harness.pump();
    EXPECT_FALSE(manager->conflictAlertView());
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(keys(*configuration), (Strings{"A", "B"}));
}

// Two conflicts arrive while the dialog is up; the dialog's button applies the second one's copy.
TEST_F(HomePreferencesTest, TheConflictDialogAppliesTheChosenCopyOfTheConflictItShows) {
    struct Case {
        const char* button;
        Strings after;
    };
    // Each case starts over with its own stored text and manager, because the first choice changes
    // both.
    for (const auto& test : {Case{"Use Latest", {"L2"}}, Case{"Keep Current", {"C2"}}}) {
        SCOPED_TRACE(test.button);
        storeBefore(text({"A"}));
        auto configuration = start();
        manager->keyValueConflict(*kvs, conflict(text({"C1"}), text({"L1"})));
        harness.pump();
        const auto dialog = manager->conflictAlertView();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title(), "Home Screen Conflict");

        // The second conflict reuses the open dialog instead of stacking another one. From here
        // on, the buttons stand for C2 and L2 and no longer for C1 and L1.
        manager->keyValueConflict(*kvs, conflict(text({"C2"}), text({"L2"})));
        harness.pump();
        EXPECT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(manager->conflictAlertView(), dialog);
        // Until a button is pressed, the live configuration keeps A.
        EXPECT_EQ(keys(*configuration), (Strings{"A"}));

        // "Keep Current" also applies a copy: the conflict's current one, C2, and not the A that
        // was live before.
        harness.tapAlertButton(test.button);
        EXPECT_EQ(keys(*configuration), test.after);
        EXPECT_FALSE(manager->conflictAlertView());
        // The choice is written over the server's copy at the next save; the same conflict offered
        // again before then is answered by that save, not asked again.
        EXPECT_TRUE(manager->isSavePending());
        manager->keyValueConflict(*kvs, conflict(text({"C2"}), text({"L2"})));
        harness.pump();
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
        EXPECT_EQ(keys(*configuration), test.after);
        // The manager is stopped while its save is still pending and then released, so that it
        // cannot act during the next case.
        manager->stop();
        manager.reset();
    }
}

TEST(HomeConflictMessageTest, SaysWhoChangedTheHomeScreenAndWhen) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());  // 2019-03-14 09:30 UTC
    // 09:00 UTC on the harness's day, half an hour before its clock. The same day gives "today at"
    // with the time.
    const platform::Date nineToday{1552554000};
    const platform::Date yesterday{1552554000 - 86400};
    // Exactly 24 hours earlier. Another day gives the date without a time.
    EXPECT_EQ(F2HomePreferencesManager::conflictMessage("Alice's iPad", nineToday),
              "Your home screen was modified by Alice's iPad today at 9:00\u202F" "AM.\n\nDo you wish to keep what you're "
              "currently using, or use the latest version available?");
    // An empty device name reads as "an unknown device".
    EXPECT_EQ(F2HomePreferencesManager::conflictMessage("", yesterday),
              "Your home screen was modified by an unknown device on Mar 13, 2019.\n\nDo you wish to keep what you're "
              "currently using, or use the latest version available?");
}

}  // namespace
