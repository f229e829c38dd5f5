// The migration level on a signed-in device: the older pad's synced summaries become the stored
// home configuration once, and the pad's welcome shows once per device.
#include "tests/startup/StartupScenario.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Migration/F2MigrationManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "testing/gateway/PreferenceServices.h"
#include "tests/startup/MigrationTestSupport.h"

namespace startup_test {
namespace {

// The home configuration the migration stored for the signed-in user.
std::shared_ptr<F2WidgetConfigurationData> storedHomeConfiguration(F2RunLevelService& service) {
    // Reads back under the same key and context constants the migration stores with, from the
    // key-value store of the signed-in user. The result is null when nothing was stored, which the
    // test with nothing to migrate relies on.
    return F2WidgetConfigurationData::configurationFromKeyValueStore(
        *service.userContext()->keyValueStore(), F2MigrationManager::kF2KeyValueStoreHomeWidgetConfigurationKey,
        F2MigrationManager::kF2KeyValueStoreAppHomeContext);
}

// Runs the migration with the parsers of makeMigrationSlots() in place of the application's own,
// so expected widgets follow from a few fixed mnemonics. The idiom and the slots are set in
// SetUp(), before any test body signs in.
class MigrationLevelTest : public StartupScenario {
protected:
    void SetUp() override {
        StartupScenario::SetUp();
        platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
        slots_->migration = migration_test::makeMigrationSlots();
    }
    // The visible alerts and the current device are process-wide, so both are put back here. An
    // alert left showing would appear in the next test's alertTexts().
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        StartupScenario::TearDown();
        platform::Device::resetForTesting();
    }
    // Dereferences the service level, so call it only once that level exists; the tests first wait
    // for F2RunLevelApplication.
    std::shared_ptr<F2WidgetConfigurationData> storedConfiguration() { return storedHomeConfiguration(*level<F2RunLevelService>()); }
    std::vector<std::string> welcomeWithFlavour(const std::string& flavour);
    // Joins title and message with one space, so "Welcome!" and "Welcome to the new KXA." compare
    // as one string. Matching against a one-element list also proves that no second alert is
    // showing.
    std::vector<std::string> alertTexts() {
        std::vector<std::string> texts;
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) texts.push_back(alert->title() + " " + alert->message());
        return texts;
    }
};

TEST_F(MigrationLevelTest, TheOlderPadsSummariesBecomeTheHomeConfigurationOnceWithOneWelcome) {
    // The summaries are seeded before sign-in so that the first start finds them. They go in with
    // false and no device identifier, unlike the flavour flag in welcomeWithFlavour(), which is
    // tied to this device.
    prefs_->setPreference(kUuid, testgateway::PreferenceServices::kDemoLaunchSummariesName, false, {},
                          testgateway::PreferenceServices::kDemoLaunchSummaries, "Old pad", false);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());

    const auto stored = storedConfiguration();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->widgetsData());
    // Stops the test here on a wrong count, because the next lines index both elements.
    ASSERT_EQ(stored->widgetsData()->size(), 2u);
    EXPECT_EQ((*stored->widgetsData())[0]->app(), "News");
    // The quotation marks inside the title must survive the parsing of the summaries unchanged.
    // MnemonicParser puts the summary's title under "title" and adds no other property.
    EXPECT_EQ((*stored->widgetsData())[0]->properties(), platform::Value::dictionary({{"title", "Top \"World\" News"}}));
    // MnemonicParser uses the command's mnemonic as the key, and of the test parsers only the
    // "Markets" one lists "WEI".
    EXPECT_EQ((*stored->widgetsData())[1]->key(), "WEI");
    ASSERT_TRUE(stored->bannerWidget());
    // The banner is kept apart from the two widgets above and carries the key that the
    // widgetDataForInbox slot gives it.
    EXPECT_EQ(stored->bannerWidget()->key(), "MessageList");
    // The user has synced preferences already: the new layout is announced.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Welcome! Welcome to the new KXA."});
    auto prefs = level<F2RunLevelService>()->userContext()->tarvoPrefManager();
    EXPECT_EQ(prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey("F2iPad.ForcedInWelcomeMessageShown", true)),
              "YES");
    EXPECT_EQ(prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey("F2iPad.UsingNewFlavour", true)),
              "YES-FORCED-IN");
    // Clears the first welcome, so that the check after the restart sees only alerts raised by the
    // second start.
    platform::ui::AlertView::cancelAll();

    // Once a configuration is stored, the next start migrates nothing and welcomes nobody.
    restart();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    // The count spans both starts: one line from the first and none from the second keeps it at 1.
    EXPECT_EQ(countLines("Migrating summaries from TarvoPrefs"), 1u);
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(MigrationLevelTest, WithNothingToMigrateTheWelcomeStillShowsOncePerDevice) {
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    EXPECT_FALSE(storedConfiguration());
    // A user whose only synced preference is the one every user has is new to the application.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Welcome! Welcome to KXA."});
    platform::ui::AlertView::cancelAll();

    restart();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    // Two starts give two lines here, yet the welcome is not repeated. Whether it shows therefore
    // can't depend on a stored configuration alone.
    EXPECT_EQ(countLines("Empty TarvoPrefs, nothing to migrate."), 2u) << "nothing was saved, so it runs again";
    EXPECT_TRUE(alertTexts().empty());
}

// A user whose other preference is this device's flavour flag (so two keys), signed in afresh:
// the welcome alerts shown and the flavour flag afterwards.
std::vector<std::string> MigrationLevelTest::welcomeWithFlavour(const std::string& flavour) {
    prefs_->setPreference(kUuid, "F2iPad.UsingNewFlavour", true, platform::Device::current().identifierForVendor(),
                          flavour, "Old pad", false);
    signInFresh();
    // EXPECT_TRUE rather than ASSERT_TRUE, because the fatal assertions of GoogleTest return
    // without a value and don't compile in a function that returns one.
    EXPECT_TRUE(waitForTop<F2RunLevelApplication>());
    auto prefs = level<F2RunLevelService>()->userContext()->tarvoPrefManager();
    // Holds for each flavour the tests pass in: "NO", "NO-SKIPPED-FEEDBACK" and "YES" all end as
    // "YES-FORCED-IN", even when no welcome is shown.
    EXPECT_EQ(prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey("F2iPad.UsingNewFlavour", true)),
              "YES-FORCED-IN");
    return alertTexts();
}

TEST_F(MigrationLevelTest, AUserWhoLeftTheNewLayoutIsWelcomedBack) {
    EXPECT_EQ(welcomeWithFlavour("NO"), std::vector<std::string>{"Welcome back! Welcome back to the new KXA."});
}

TEST_F(MigrationLevelTest, AUserWhoSkippedTheFeedbackIsWelcomedBack) {
    EXPECT_EQ(welcomeWithFlavour("NO-SKIPPED-FEEDBACK"),
              std::vector<std::string>{"Welcome back! Welcome back to the new KXA."});
}

// Only the alert differs from the two tests above; the helper still expects the flag to be
// rewritten from "YES".
TEST_F(MigrationLevelTest, AUserAlreadyOnTheNewLayoutIsNotWelcomed) {
    EXPECT_TRUE(welcomeWithFlavour("YES").empty());
}

TEST_F(MigrationLevelTest, AUserOfTheClassicLayoutIsWelcomedToTheNewOneAndTheFlagCleared) {
    // This flag lives in the local user defaults, not in the synced preferences, and must be set
    // before sign-in. No other preference is seeded, so without it the user would get the plain
    // "Welcome to KXA." of a new user.
    platform::UserDefaults::standard().set("F2NeoClassiciPad", true);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Welcome! Welcome to the new KXA."});
    EXPECT_FALSE(platform::UserDefaults::standard().boolValue("F2NeoClassiciPad"));
    auto prefs = level<F2RunLevelService>()->userContext()->tarvoPrefManager();
    // The classic layout leaves its own value, distinct from the "YES-FORCED-IN" that the other
    // routes store.
    EXPECT_EQ(prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey("F2iPad.UsingNewFlavour", true)),
              "YES-FORCED-IN-IOS7");
}

// The composition's own parsers: the demo's older pad summaries become the live market data
// widget on the home and, for the unselected "MONI", the last viewed monitor in the history.
class MigrationWithTheAppsTest : public StartupScenario {
protected:
    // Leaves slots_->migration as the base scenario set it, where MigrationLevelTest replaces it
    // with test parsers.
    void SetUp() override {
        StartupScenario::SetUp();
        platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    }
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        StartupScenario::TearDown();
        platform::Device::resetForTesting();
    }    std::shared_ptr<F2WidgetConfigurationData> storedConfiguration() { return storedHomeConfiguration(*level<F2RunLevelService>()); }
};

TEST_F(MigrationWithTheAppsTest, TheDemoPadsMarketAndMonitorSummariesBecomeWidgetsOfTheHome) {
    prefs_->setPreference(kUuid, testgateway::PreferenceServices::kDemoLaunchSummariesName, false, {},
                          testgateway::PreferenceServices::kDemoLaunchSummaries, "Old pad", false);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto stored = storedConfiguration();
    ASSERT_TRUE(stored && stored->widgetsData());
    std::vector<std::string> keys;
    // Builds entries such as "Markets:Market Data Widget". A missing app or key becomes "?", so
    // the list can still be printed when the search below fails.
    for (const auto& data : *stored->widgetsData()) keys.push_back(data->app().value_or("?") + ":" + data->key().value_or("?"));
    // Searches instead of indexing, so the widget's position and its neighbours don't matter.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Markets:Market Data Widget"), keys.end()) << ::testing::PrintToString(keys);
    bool lastViewedInHistory = false;
    // One matching entry anywhere in the history is enough. The data pointer is tested first,
    // since an entry without data has no key to compare.
    for (const auto& previous : stored->widgetsHistory()->previousWidgets())
        lastViewedInHistory |= previous->data() && previous->data()->key() == std::optional<std::string>(kLastViewedMonitorWidgetReuseIdentifier);
    EXPECT_TRUE(lastViewedInHistory);

    // The home made the tile widget from it.
    auto home = std::dynamic_pointer_cast<F2HomeApp>(level<F2RunLevelService>()->userContext()->appWithName(kF2AppNameHome));
    // The cast gives null if the home app is absent or of another type, and the lambda below
    // dereferences it.
    ASSERT_TRUE(home);
    // Reaching the application level doesn't mean the widgets are built, so this polls. A null
    // configuration counts as not ready yet, and the first F2MarketDataWidget found ends the wait.
    ASSERT_TRUE(waitWhileTimePasses([&] {
        if (!home->widgetConfiguration()) return false;
        for (const auto& widget : home->widgetConfiguration()->widgets())
            if (std::dynamic_pointer_cast<F2MarketDataWidget>(widget)) return true;
        return false;
    }));
}

// An older pad's news page and news search summaries become news grids: the news commands are
// read in the migration, before any app of the session is set up. The process starts as a fresh
// one would, with nothing bound by an earlier session's apps.
class MigrationOfNewsSummariesTest : public MigrationWithTheAppsTest {
protected:
    // These slots are static and would otherwise keep what an earlier test in the process bound.
    // They are cleared before the base SetUp(), so anything bound there is kept.
    void SetUp() override {
        F2NewsArticleListIdSlots::setParsingBlackBox(nullptr);
        F2NewsArticleListIdSlots::setNewsCategories(nullptr);
        MigrationWithTheAppsTest::SetUp();
    }
};

TEST_F(MigrationOfNewsSummariesTest, TheOlderPadsNewsPageAndNewsSearchBecomeNewsGrids) {
    // "TOPW" should become the top news page for "WW", and "NI OIL" a saved search. The search
    // takes its name from the title "Oil", not from the command text.
    prefs_->setPreference(kUuid, testgateway::PreferenceServices::kDemoLaunchSummariesName, false, {},
                          R"({"summaries":[{"c":"TOPW","uT":"World","sT":"S"},{"c":"NI OIL","uT":"Oil","sT":"S"}]})",
                          "Old pad", false);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto stored = storedConfiguration();
    ASSERT_TRUE(stored && stored->widgetsData());
    // The two grids are expected in the order of the summaries, so index 0 is the page and index 1
    // the search.
    ASSERT_EQ(stored->widgetsData()->size(), 2u);
    const auto& page = (*stored->widgetsData())[0];
    EXPECT_EQ(F2NewsHeadlineGridWidget::articleListIdFromWidgetData(page),
              std::optional<platform::Value>(F2NewsArticleListId::F2ArticleListIdForTopCategory("WW")));
    const auto search = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData((*stored->widgetsData())[1]);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->name(), std::optional<std::string>("Oil"));
}

}  // namespace
}  // namespace startup_test
