/*
 * Tests the news configuration on top of a real key-value store and settings store, with a virtual
 * clock so that delayed writes can be stepped through. Settings are changed either through the
 * configuration or behind its back in the settings store, and ConfigurationEar counts what the
 * observers hear and on which thread. The last fixture replaces the settings store with a
 * preference manager, whose changes reach the configuration through its queues and the main run
 * loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/news/Model/F2NewsAppConstants.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "tests/datacore/DataCoreTestSupport.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using Idiom = F2NewsConfiguration::Idiom;

// offMain latches: one notice delivered on another thread's run loop keeps it true, however many
// correct ones follow.
struct ConfigurationEar : platform::Object, F2NewsConfigurationObserver {
    int heard = 0;
    bool offMain = false;
    void didChangeConfiguration(F2NewsConfigurationProtocol&) override {
        ++heard;
        offMain = offMain || &platform::RunLoop::current() != &platform::RunLoop::main();
    }
};

// Counts the local changes of the key it is registered for. The counter belongs to the test and is
// held as a plain pointer, so it must live longer than this delegate.
struct FontWrites : F2KeyValueStoreDelegate {
    int* count;
    explicit FontWrites(int* c) : count(c) {}
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) override {}
    void keyValueChangedLocally(F2KeyValueStore&, const std::string&) override { ++*count; }
};

class NewsConfigurationTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        // The clock turns virtual before the stores and the configuration exist, so a timer they
        // start runs on it and moves only when a test advances the run loop.
        platform::Clock::useVirtual(platform::Date{1800000000});
        keyStore_ = Tarvo::Key::Store::create(78);
        // The key-value store is built on this key store, so it has to be unlocked first; a
        // failure here ends the set-up.
        ASSERT_TRUE(keyStore_->unlock());
        kvs_ = F2KeyValueStore::create(keyStore_);
        settings_ = F2SettingsStore::create("F2NewsSettingsDescription", platform::Bundle::main(), kvs_);
        configuration_ = F2NewsConfiguration::create(settings_, Idiom::Phone);
        ear_ = std::make_shared<ConfigurationEar>();
        configuration_->observers().addObserver(ear_);
    }
    void TearDown() override {
        // The configuration goes first because its destruction may still write a pending font size
        // through the settings store. Wiping comes after all three are released, so such a late
        // write does not reach the next test.
        configuration_.reset();
        settings_.reset();
        kvs_.reset();
        F2KeyValueStore::wipeData();
        platform::Clock::useReal();
        DataCoreTest::TearDown();
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2SettingsStore> settings_;
    std::shared_ptr<F2NewsConfiguration> configuration_;
    std::shared_ptr<ConfigurationEar> ear_;
};

TEST_F(NewsConfigurationTest, DefaultsOfTheBundleAndTheStoredSettings) {
    EXPECT_DOUBLE_EQ(configuration_->downloadTimeInterval(), 1800.0);
    EXPECT_EQ(configuration_->autoDownloadConnectivity(), 1);
    EXPECT_TRUE(configuration_->downloadAttachments());
    EXPECT_TRUE(configuration_->downloadImages());
    EXPECT_FLOAT_EQ(configuration_->fontSize(), 1.0f);
    EXPECT_EQ(configuration_->maxHeadlineCount(), 50u);

    // The setting is in minutes and the configuration answers in seconds: 15 gives 15 * 60 = 900.
    settings_->setIntegerForSettingKey(15, "DownloadInterval");
    EXPECT_DOUBLE_EQ(configuration_->downloadTimeInterval(), 900.0);
    const struct {
        const char* word;
        int connectivity;
    } words[] = {{"Never", 0}, {"WiFiOnly", 1}, {"All", 2}, {"all", 0}, {"", 0}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        settings_->setObjectForSettingKey(w.word, "DownloadConnectivity");
        EXPECT_EQ(configuration_->autoDownloadConnectivity(), w.connectivity);
    }
    settings_->setBoolForSettingKey(false, "DownloadImages");
    EXPECT_FALSE(configuration_->downloadImages());
}

TEST_F(NewsConfigurationTest, FontChangesWithinASecondMakeOneWriteAndLocalEditsAreHeard) {
    int writes = 0;
    auto counter = std::make_shared<FontWrites>(&writes);
    settings_->addObserver(counter, "ArticleFontSize");
    // Each change restarts the one-second delay. After the loop 1.2 seconds have passed since the
    // first size but only 0.4 since the last, so nothing is written yet, although fontSize()
    // already answers with the new value.
    for (float size : {1.1f, 1.2f, 1.3f}) {
        configuration_->setFontSize(size);
        EXPECT_FLOAT_EQ(configuration_->fontSize(), size);
        platform::RunLoop::main().advance(0.4);
    }
    EXPECT_EQ(writes, 0);
    // Now 1.4 seconds have passed since the last change, so the single write falls due and carries
    // 1.3, the last of the three sizes.
    platform::RunLoop::main().advance(1.0);
    EXPECT_EQ(writes, 1);
    EXPECT_FLOAT_EQ(settings_->floatForSettingKey("ArticleFontSize"), 1.3f);
    EXPECT_EQ(ear_->heard, 0);  // its own write changes nothing it reports

    settings_->setFloatForSettingKey(1.5f, "ArticleFontSize");  // another screen of this device
    EXPECT_FLOAT_EQ(configuration_->fontSize(), 1.5f);
    EXPECT_EQ(ear_->heard, 1);
}

// A size chosen in the last second before the log-off is kept: when the session stops the news
// model (which something may still hold), and when the configuration goes before its write.
TEST_F(NewsConfigurationTest, AFontSizeChosenJustBeforeTheLogOffIsKept) {
    // The model builds its own configuration over the same key-value store, which is why settings_
    // can see its write. Time is not advanced between choosing the size and reading it back, so
    // the value can only come from stop() itself, with the model still held.
    auto model = F2NewsModel::create(1, nullptr, nullptr, nullptr, kvs_);
    ASSERT_TRUE(model->configuration);
    model->configuration->setFontSize(1.6f);
    model->stop();
    EXPECT_FLOAT_EQ(settings_->floatForSettingKey("ArticleFontSize"), 1.6f);

    configuration_->setFontSize(1.7f);
    // Here no stop() is called: releasing the last reference has to write the pending size. The
    // new configuration below then reads it from the store.
    configuration_.reset();
    EXPECT_FLOAT_EQ(settings_->floatForSettingKey("ArticleFontSize"), 1.7f);
    EXPECT_FLOAT_EQ(F2NewsConfiguration::create(settings_, Idiom::Phone)->fontSize(), 1.7f);
}

TEST_F(NewsConfigurationTest, HeadlinesPerSectionAndPreferenceUpdatesOnTheMainThread) {
    EXPECT_EQ(F2NewsConfiguration::newsPageHeadlinesPerSectionKey(Idiom::Phone),
              "default.news.newspage.headlines-per-section-limit.phone");
    EXPECT_EQ(F2NewsConfiguration::newsPageHeadlinesPerSectionKey(Idiom::Pad),
              "default.news.newspage.headlines-per-section-limit.tablet");
    EXPECT_EQ(F2NewsConfiguration::newsPageHeadlinesPerSectionKey(Idiom::Other), "default.news.newspage.headlines-per-section-limit");
    // nullopt in the result means no limit. A value that is missing, not a number, zero or
    // negative falls back to the default of the idiom, 3 on the phone and no limit on the pad. "NO
    // LIMIT" lifts the limit on both, and "5" applies to both.
    const struct {
        std::optional<std::string> value;
        std::optional<std::int64_t> phone, pad;
    } cases[] = {{std::nullopt, 3, std::nullopt}, {"NO LIMIT", std::nullopt, std::nullopt}, {"0", 3, std::nullopt},
                 {"-2", 3, std::nullopt},         {"many", 3, std::nullopt},             {"5", 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(none)"));
        EXPECT_EQ(F2NewsConfiguration::headlinesPerSectionLimit(c.value, Idiom::Phone), c.phone);
        EXPECT_EQ(F2NewsConfiguration::headlinesPerSectionLimit(c.value, Idiom::Pad), c.pad);
    }
    EXPECT_EQ(configuration_->newsPageHeadlinesPerSectionLimit(), std::optional<std::int64_t>(3));  // no preferences yet

    // The update is reported on a worker thread that has ended before the main loop runs. An
    // observer called directly on the worker would have set offMain by then.
    std::thread([&] { configuration_->tarvoPrefPreferenceUpdated(); }).join();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ear_->heard > 0; }, 5.0));
    EXPECT_EQ(ear_->heard, 1);
    EXPECT_FALSE(ear_->offMain);
}

}  // namespace

namespace {

TEST_F(NewsConfigurationTest, DefaultTickerListSortAndTheAppConstants) {
    EXPECT_EQ(F2NewsAppConstants::defaultTiclSort(kvs_), "SRC");
    // Without a store the default answers, just as it does for a store that holds no value yet.
    EXPECT_EQ(F2NewsAppConstants::defaultTiclSort(nullptr), "SRC");
    F2NewsAppConstants::setDefaultTiclSort(kvs_, "DATE");
    EXPECT_EQ(F2NewsAppConstants::defaultTiclSort(kvs_), "DATE");
    EXPECT_EQ(kvs_->stringForKey("F2NewsSearchTiclSort", "F2KeyValueStoreContextNews"), std::optional<std::string>("DATE"));
    EXPECT_EQ(F2NewsAppConstants::kNumberOfRowsInGridWidget, 4);
    EXPECT_EQ(F2NewsAppConstants::kNumberOfHeadlinesPerCompany, 4u);
    EXPECT_DOUBLE_EQ(F2NewsAppConstants::kDelayBetweenDownloadJobs, 0.05);
}

}  // namespace

namespace {

// The configuration over the user's synced preferences, as the news app attaches them.
class NewsConfigurationPrefsTest : public pref_test::PrefGatewayTest {};

TEST_F(NewsConfigurationPrefsTest, TheServersLimitAndNewsPreferenceChangesComeThroughTheManager) {
    // A fatal failure inside a helper only leaves the helper, so the wrapper is needed to stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    // There is no settings store here, so the limits read below can only come from the preference
    // manager or the defaults.
    auto configuration = F2NewsConfiguration::create(nullptr, Idiom::Phone);
    auto ear = std::make_shared<ConfigurationEar>();
    configuration->observers().addObserver(ear);
    configuration->setTarvoPrefManager(prefs_);

    EXPECT_EQ(configuration->newsPageHeadlinesPerSectionLimit(), std::optional<std::int64_t>(3));
    ASSERT_TRUE(prefs_->setValueForKey({"default.news.newspage.headlines-per-section-limit.phone", false}, "5"));
    EXPECT_EQ(configuration->newsPageHeadlinesPerSectionLimit(), std::optional<std::int64_t>(5));
    ASSERT_TRUE(prefs_->setValueForKey({"default.news.newspage.headlines-per-section-limit.phone", false}, "NO LIMIT"));
    EXPECT_EQ(configuration->newsPageHeadlinesPerSectionLimit(), std::nullopt);

    // A news setting changed by background work reaches the observers once, on the main thread;
    // another preference does not.
    ASSERT_TRUE(prefs_->setValueForKey({"display.theme", false}, "light"));
    // Written by the worker and read only after join(), which orders the two accesses.
    bool stored = false;
    std::thread([&] { stored = prefs_->setValueForKey({"NewsLocalUserPrefsContext.DownloadInterval", false}, "30"); }).join();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(syncUntil(first_, [&] {
        platform::RunLoop::main().pump();
        return ear->heard > 0;
    }));
    // Further rounds give a second notice the chance to arrive. Without them, a count of one would
    // only show that the loop above stopped at the first notice.
    for (int i = 0; i < 5; ++i) {
        prefs_->syncQueues();
        platform::RunLoop::main().pump();
    }
    EXPECT_EQ(ear->heard, 1);
    EXPECT_FALSE(ear->offMain);
    const int heard = ear->heard;
    ASSERT_TRUE(prefs_->setValueForKey({"display.theme", false}, "dark"));
    // Silence can only be checked once the queues have been drained and the main loop has run; an
    // immediate comparison would pass even if a notice were on its way.
    for (int i = 0; i < 5; ++i) {
        prefs_->syncQueues();
        platform::RunLoop::main().pump();
    }
    EXPECT_EQ(ear->heard, heard);
}

}  // namespace
