// One home screen on two of the user's tablets, kept in step through the synced preferences of
// the test gateway: each device has its own key-value store mirrored over the preference service.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/ui/App/F2HomePreferencesManager.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/PrefTestSupport.h"
#include "tests/home/ui/HomeFixture.h"

namespace {

using home_test::keys;
using platform::Value;
using Strings = std::vector<std::string>;

// The default widgets' keys (apps "Markets", "News" and "Security").
const Strings kDefaults = {"Market Data Widget", "News Widget", "Quote"};

Strings plus(Strings list, const Strings& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

class HomeSyncTest : public pref_test::PrefGatewayTest {
protected:
    // One tablet's home: its store over its preference manager, its user context and home
    // preferences.
    struct Home {
        std::shared_ptr<F2KeyValueStore> kvs;
        std::shared_ptr<F2UserContext> context;
        std::shared_ptr<F2HomePreferencesManager> manager;
        std::shared_ptr<F2WidgetConfiguration> configuration;
    };

    void TearDown() override {
        for (auto* home : {&b_, &a_}) {
            if (home->manager) home->manager->stop();
            *home = Home{};
        }
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
    }

    static void signIn(const pref_test::PrefClient& client, Home& home) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", Value(kUser));
        defaults.set("uuidKey", Value(4242));
        defaults.set("firmIdKey", Value(7));
        home.kvs = F2KeyValueStore::create(client.owner->keyStore());
        home.kvs->hookupTarvoPref(client.prefs);
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", home.kvs, {}));
        home.context = F2UserContext::create({.userServices = services});
        for (const char* app : {"Grid", "Markets", "News", "Security", "MSG"}) {
            home.context->appRegistry()->registerApp(std::make_shared<home_test::WidgetApp>(home.context, app));
        }
        home.manager = F2HomePreferencesManager::initWithKeyValueStoreContext(kF2KeyValueStoreAppHomeContext, home.context);
        home.configuration = home.manager->importWidgetConfiguration();
    }

    // Moves the shared virtual clock second by second, letting both connections handle each tick
    // (so no heartbeat is missed); the home screens' save timers fire on the way.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            harness_.advance(1);
            const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
            for (const auto* client : {&first_, &second_}) {
                if (!client->transport) continue;
                ASSERT_TRUE(pref_test::waitFor([&] { return client->transport->lastSeen() >= now; }, 5));
            }
        }
    }

    // Until device A's preferences hold no conflict on the home mirror: A's choice (written with
    // force when its save timer fires) settles it. The conflict is offered again for each server
    // change while it is pending, which restarts the timer, so the clock moves a second at a time.
    bool conflictSettledOnA() {
        const auto settled = [&] { return first_.prefs->conflictForKey({mirrorName(), false}) == nullptr; };
        for (int second = 0; second < 30; ++second) {
            if (pref_test::waitFor(settled, 0.2)) return true;
            pass(1);
            if (::testing::Test::HasFatalFailure()) return false;
            first_.prefs->syncQueues();
        }
        return settled();
    }

    static std::string mirrorName() { return std::string("F2KVS-iPad.") + kF2KeyValueStoreAppHomeContext; }
    // The widget keys of the home configuration the service holds; none when it holds none.
    std::optional<Strings> served() const {
        const auto held = prefService_->preference(kOwner, mirrorName(), false);
        if (!held) return std::nullopt;
        const auto content = F2KeyValueStore::decodeContent(held->value);
        if (!content) return std::nullopt;
        const auto data = F2WidgetConfigurationData::configurationFromData(
            (*content)[kF2KeyValueStoreHomeWidgetConfigurationKey]);
        if (!data) return std::nullopt;
        Strings out;
        for (const auto& widget : data->widgetsData().value_or(F2WidgetConfigurationData::WidgetsData{})) {
            out.push_back(widget->key().value_or("?"));
        }
        return out;
    }
    bool serviceHolds(const Strings& widgetKeys) {
        return pref_test::waitFor([&] { return served() == widgetKeys; });
    }

    // Device A first: its default home reaches the service; then device B signs in and shows it.
    void startBothHomes() {
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        signIn(first_, a_);
        ASSERT_NO_FATAL_FAILURE(pass(8));
        ASSERT_TRUE(serviceHolds(kDefaults));
        ASSERT_NO_FATAL_FAILURE(startSecondClient());
        signIn(second_, b_);
        ASSERT_EQ(keys(*b_.configuration), kDefaults);
    }

    // Device A stops fetching, so that another device's write made meanwhile turns A's next write
    // (made on the version A saw) into a conflict.
    auto holdFetchesOfA() {
        auto queue = first_.owner->manager()->findOrCreate(kOwner, "preferences");
        queue->paused(true);
        EXPECT_TRUE(pref_test::waitFor([&] { return !queue->fetching(); }));
        return queue;
    }

    // Appends the widget of app "Grid" keyed `key` to a home.
    static void add(Home& home, const std::string& key) {
        auto widget = std::dynamic_pointer_cast<F2WidgetController>(
            home.context->appRegistry()->appWithName("Grid")->createWidgetController(home_test::data(key), home.context));
        home.configuration->appendHomeWidget(widget);
    }

    // A harness only for the pad's screen, clock steps and dialogs: the gateway scenario owns the
    // device home and moves the clock from today.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
    Home a_;
    Home b_;
};

TEST_F(HomeSyncTest, TheDefaultIsStoredSevenSecondsAfterFirstSignInAndChangesReachTheOtherTablet) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    signIn(first_, a_);
    ASSERT_EQ(keys(*a_.configuration), kDefaults);
    ASSERT_NO_FATAL_FAILURE(pass(6));
    EXPECT_EQ(served(), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(pass(2));
    ASSERT_TRUE(serviceHolds(kDefaults));

    ASSERT_NO_FATAL_FAILURE(startSecondClient());
    signIn(second_, b_);
    EXPECT_EQ(keys(*b_.configuration), kDefaults);
    EXPECT_FALSE(b_.manager->isSavePending()) << "a stored configuration is not written back";

    // Three quick changes on A make one write; B shows the result.
    const auto writes = prefService_->countRequests("setValueForKey");
    add(a_, "X");
    ASSERT_NO_FATAL_FAILURE(pass(2));
    a_.configuration->moveWidgetFromIndex(3, 0);
    ASSERT_NO_FATAL_FAILURE(pass(2));
    add(a_, "Y");
    ASSERT_NO_FATAL_FAILURE(pass(8));
    const Strings changed = plus({"X"}, plus(kDefaults, {"Y"}));
    ASSERT_TRUE(serviceHolds(changed));
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), writes + 1);
    ASSERT_TRUE(syncUntil(second_, [&] { return keys(*b_.configuration) == changed; }));
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

TEST_F(HomeSyncTest, AConflictAsksAndUseLatestAppliesTheServersCopy) {
    ASSERT_NO_FATAL_FAILURE(startBothHomes());
    auto queue = holdFetchesOfA();

    add(b_, "FromB");
    ASSERT_NO_FATAL_FAILURE(pass(8));
    ASSERT_TRUE(serviceHolds(plus(kDefaults, {"FromB"})));
    add(a_, "FromA");
    ASSERT_NO_FATAL_FAILURE(pass(8));
    ASSERT_TRUE(pref_test::waitFor([&] { return a_.manager->conflictAlertView() != nullptr; }));
    queue->paused(false);
    const auto dialog = a_.manager->conflictAlertView();
    EXPECT_EQ(dialog->title(), "Home Screen Conflict");
    EXPECT_EQ(keys(*a_.configuration), plus(kDefaults, {"FromA"})) << "nothing changes before the choice";

    harness_.tapAlertButton("Use Latest");
    EXPECT_EQ(keys(*a_.configuration), plus(kDefaults, {"FromB"}));
    EXPECT_FALSE(a_.manager->conflictAlertView());
    // The choice is written over the service's copy; B keeps what it has.
    ASSERT_TRUE(conflictSettledOnA());
    EXPECT_EQ(served(), plus(kDefaults, {"FromB"}));
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(keys(*b_.configuration), plus(kDefaults, {"FromB"}));
}

TEST_F(HomeSyncTest, EqualCopiesResolveWithoutADialog) {
    ASSERT_NO_FATAL_FAILURE(startBothHomes());
    auto queue = holdFetchesOfA();

    // Both tablets make the same change; B's write lands first.
    add(b_, "Same");
    ASSERT_NO_FATAL_FAILURE(pass(8));
    ASSERT_TRUE(serviceHolds(plus(kDefaults, {"Same"})));
    add(a_, "Same");
    ASSERT_NO_FATAL_FAILURE(pass(8));
    ASSERT_TRUE(waitForLines("auto-resolving conflict with latest configuration"));
    queue->paused(false);
    harness_.pump();
    EXPECT_FALSE(a_.manager->conflictAlertView());
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(keys(*a_.configuration), plus(kDefaults, {"Same"}));
    ASSERT_TRUE(conflictSettledOnA());
    EXPECT_EQ(served(), plus(kDefaults, {"Same"}));
}

}  // namespace
