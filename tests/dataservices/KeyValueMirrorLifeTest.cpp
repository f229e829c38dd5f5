// The key-value store's mirrors over their life: older shared mirrors, removals on either side,
// and writes made before the preferences are loaded. Against the test gateway's preference
// service, with real stores.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using platform::Value;
using pref_test::waitFor;

// The updates an observer heard: "<context>=<compact text of the content>".
class UpdateEar : public F2KeyValueStoreDelegate, public pref_test::Lines {
public:
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& context) override {
        add(context->name() + "=" + F2KeyValueStore::encodeContent(context->dictionary()));
    }
};

class KeyValueMirrorLifeTest : public pref_test::PrefGatewayTest {
protected:
    void SetUp() override {
        PrefGatewayTest::SetUp();
        platform::Device::resetForTesting();
    }
    void TearDown() override {
        store_.reset();
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
        platform::Device::resetForTesting();
    }

    void openStore(bool hookup = true) {
        store_ = F2KeyValueStore::create(first_.owner->keyStore());
        if (hookup) store_->hookupTarvoPref(first_.prefs);
    }
    std::optional<Value> serverContent(const std::string& prefName) const {
        auto held = prefService_->preference(kOwner, prefName, false);
        if (!held) return std::nullopt;
        return F2KeyValueStore::decodeContent(held->value);
    }
    // Another device writes a mirror; true once this device's preferences hold it.
    bool otherDeviceWrites(const std::string& prefName, const Value& content) {
        const std::string text = F2KeyValueStore::encodeContent(content);
        prefService_->setPreference(kOwner, prefName, false, {}, text, "Desk");
        return syncUntil(first_, [&] { return first_.prefs->valueForPrefKey({prefName, false}) == text; });
    }
    // Two complete syncs, then every notice already posted to the main thread has run.
    void settle() {
        for (int round = 0; round < 2; ++round) {
            const auto synched = first_.ear->count("synched");
            first_.prefs->syncQueues();
            ASSERT_TRUE(waitFor([&] { return first_.ear->count("synched") > synched; }));
        }
        auto drained = std::make_shared<std::atomic<bool>>(false);
        platform::dispatch::Queue::main()->async([drained] { *drained = true; });
        ASSERT_TRUE(waitFor([&] { return drained->load(); }));
    }

    std::shared_ptr<F2KeyValueStore> store_;
};

constexpr const char* kOwn = "F2KVS-iPhone.";
constexpr const char* kOlder = "F2KVS.";

// Every context only an older shared mirror holds becomes a synced context mirrored under this
// kind's name; the older mirror stays for older devices; contexts this device or this kind
// already has are left alone, and a second run sends nothing.
TEST_F(KeyValueMirrorLifeTest, MigrationTakesContextsOnlyTheOlderSharedMirrorHolds) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const Value older = Value::dictionary({{"bars", 3}});
    const Value oursOlder = Value::dictionary({{"old", true}});
    const Value kindCopy = Value::dictionary({{"bars", 8}});
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "chart", older));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "local", oursOlder));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "quote", oursOlder));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOwn) + "quote", kindCopy));
    openStore();
    store_->setObject(Value("mine"), "note", "local");

    store_->migrateOldPreferences();
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_EQ(store_->contextWithName("chart"), older);
    ASSERT_TRUE(waitFor([&] { return serverContent(std::string(kOwn) + "chart") == older; }));
    EXPECT_EQ(serverContent(std::string(kOlder) + "chart"), older);
    // This device's own context, and the kind's own mirror, win over the older one.
    EXPECT_FALSE(store_->contextIsServerSynced("local"));
    EXPECT_EQ(store_->contextWithName("local"), Value::dictionary({{"note", "mine"}}));
    EXPECT_FALSE(prefService_->preference(kOwner, std::string(kOwn) + "local", false));
    EXPECT_EQ(store_->contextWithName("quote"), kindCopy);
    EXPECT_EQ(serverContent(std::string(kOwn) + "quote"), kindCopy);

    ASSERT_NO_FATAL_FAILURE(settle());
    const auto writes = prefService_->countRequests("setValueForKey");
    store_->migrateOldPreferences();
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), writes);
}

// A synced context this kind has no mirror of reads the older shared one, both when it is marked
// synced and when the preferences are hooked up; this kind's own mirror comes first.
TEST_F(KeyValueMirrorLifeTest, SyncedContextWithoutItsKindsMirrorReadsTheOlderSharedOne) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const Value older = Value::dictionary({{"w", 1}});
    const Value kindCopy = Value::dictionary({{"w", 2}});
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "marked", older));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "hooked", older));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOlder) + "both", older));
    ASSERT_TRUE(otherDeviceWrites(std::string(kOwn) + "both", kindCopy));

    openStore(false);
    store_->setContextToBeServerSynced("hooked", true);
    store_->setContextToBeServerSynced("both", true);
    EXPECT_EQ(store_->contextWithName("hooked"), Value::dictionary());
    store_->hookupTarvoPref(first_.prefs);
    EXPECT_EQ(store_->contextWithName("hooked"), older);
    EXPECT_EQ(store_->contextWithName("both"), kindCopy);

    store_->setContextToBeServerSynced("marked", true);
    EXPECT_EQ(store_->contextWithName("marked"), older);
}

// Removing a synced context removes its mirror, and the notice of that removal is no update; a
// mirror another device removes takes the synced context away, and its observers hear it empty.
TEST_F(KeyValueMirrorLifeTest, RemovalOfASyncedContextOnEitherSideRemovesTheOther) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    openStore();
    auto ear = std::make_shared<UpdateEar>();
    for (const char* context : {"mine", "theirs"}) {
        store_->addObserver(ear, context);
        store_->setContextToBeServerSynced(context, true);
        store_->setObject(Value(1), "k", context);
        ASSERT_TRUE(waitFor([&] { return serverContent(kOwn + std::string(context)).has_value(); }));
    }
    store_->setObject(Value(1), "k", "plain");
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(ear->lines().empty());

    store_->removeContext("mine");
    EXPECT_TRUE(store_->objectForKey("k", "mine").isNull());
    EXPECT_FALSE(store_->contextIsServerSynced("mine"));
    ASSERT_TRUE(waitFor([&] { return !serverContent(std::string(kOwn) + "mine"); }));
    store_->removeContext("plain");
    EXPECT_TRUE(store_->objectForKey("k", "plain").isNull());
    EXPECT_TRUE(serverContent(std::string(kOwn) + "theirs"));

    prefService_->removePreference(kOwner, std::string(kOwn) + "theirs", false, {});
    ASSERT_TRUE(syncUntil(first_, [&] { return !store_->contextIsServerSynced("theirs"); }));
    EXPECT_TRUE(store_->objectForKey("k", "theirs").isNull());
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"theirs={}"});

    // Gone for good: a restart brings neither back.
    store_.reset();
    openStore();
    EXPECT_FALSE(store_->contextIsServerSynced("mine"));
    EXPECT_FALSE(store_->contextIsServerSynced("theirs"));
}

// Writes made before the preferences are loaded are kept as pending, across a restart too, and
// sent once they load, over an older version the service held.
TEST_F(KeyValueMirrorLifeTest, WritesBeforeThePreferencesLoadAreSentOnceTheyDo) {
    ASSERT_TRUE(login());
    first_.transport = transport_;
    first_.owner = KXATarvoManager::create(kOwner, kUser, transport_);
    auto keys = std::make_shared<std::atomic<int>>(-1);
    first_.owner->setupKeysWithCallback([keys](bool ok) { *keys = ok ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return *keys != -1; }));
    ASSERT_EQ(*keys, 1);
    prefService_->setPreference(kOwner, std::string(kOwn) + "chart", false, {},
                                F2KeyValueStore::encodeContent(Value::dictionary({{"bars", 1}})), "Desk", false);

    // Not hooked up at all, then a restart: the mark is in the file.
    openStore(false);
    store_->setContextToBeServerSynced("layout", true);
    store_->setObject(Value("wide"), "mode", "layout");
    store_.reset();
    first_.prefs = KXATarvoPrefManager::create(first_.owner, "user-uuid");
    first_.prefs->addManagerObserver(first_.ear);
    prefs_ = first_.prefs;
    openStore();
    // Hooked up to preferences not loaded yet.
    store_->setContextToBeServerSynced("chart", true);
    store_->setObject(Value(5), "bars", "chart");
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), 0u);

    first_.prefs->setupTarvoPref();
    ASSERT_TRUE(waitFor([&] { return serverContent(std::string(kOwn) + "chart") == Value::dictionary({{"bars", 5}}); }));
    ASSERT_TRUE(waitFor([&] {
        return serverContent(std::string(kOwn) + "layout") == Value::dictionary({{"mode", "wide"}});
    }));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(store_->contextWithName("chart"), Value::dictionary({{"bars", 5}}));
    EXPECT_EQ(serverContent(std::string(kOwn) + "chart"), Value::dictionary({{"bars", 5}}));
}

}  // namespace
