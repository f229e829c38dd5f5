#include "tests/dataservices/KeyValueStoreTestSupport.h"

namespace kvs_test {

// ---- Mirroring over the gateway: a logged-in user whose preference manager is set up. ----

class KeyValueStoreMirrorTest : public pref_test::PrefGatewayTest {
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

    void startStore() {
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        openStore();
    }
    void openStore() {
        store_ = F2KeyValueStore::create(first_.owner->keyStore());
        store_->hookupTarvoPref(prefs_);
    }

    static KXATarvoPrefPreferenceKeyPair mirrorKey(const std::string& context) {
        return {"F2KVS-iPhone." + context, false};
    }
    // The context as the service holds it (none when absent or not decodable).
    std::optional<Value> serverContent(const std::string& context) const {
        auto held = prefService_->preference(kOwner, mirrorKey(context).name, false);
        if (!held) return std::nullopt;
        return F2KeyValueStore::decodeContent(held->value);
    }
    bool serviceHolds(const std::string& context, const Value& content) {
        return waitFor([&] { return serverContent(context) == content; });
    }
    // This device's last mirror write was answered: the manager holds the service's latest
    // version. Any version would not do: the answer to an earlier write carries that write's
    // older text, which the manager holds until the later answers arrive.
    bool acknowledged(const std::string& context) {
        return syncUntil(first_, [&] {
            auto held = prefService_->preference(kOwner, mirrorKey(context).name, false);
            auto pref = prefs_->preferenceForKey(mirrorKey(context));
            return held && pref && pref->version() == held->version;
        });
    }
    // A few complete syncs, then every notice already posted to the main thread has run.
    void settle() {
        for (int round = 0; round < 2; ++round) {
            const auto synched = first_.ear->count("synched");
            prefs_->syncQueues();
            ASSERT_TRUE(waitFor([&] { return first_.ear->count("synched") > synched; }));
        }
        auto drained = std::make_shared<std::atomic<bool>>(false);
        platform::dispatch::Queue::main()->async([drained] { *drained = true; });
        ASSERT_TRUE(waitFor([&] { return drained->load(); }));
    }

    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(KeyValueStoreMirrorTest, SyncedContextIsMirroredSharedAndReadBackAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    store_->setObject(Value("kept here"), "note", "local");
    store_->setContextToBeServerSynced("chart", true);
    store_->setObject(Value(5), "bars", "chart");
    store_->setObject(Value(platform::Date{1700000000.5}), "since", "chart");
    const Value content = Value::dictionary({{"bars", 5}, {"since", Value(platform::Date{1700000000.5})}});
    ASSERT_TRUE(serviceHolds("chart", content));
    EXPECT_FALSE(prefService_->preference(kOwner, mirrorKey("chart").name, true, prefs_->deviceId()));
    EXPECT_FALSE(prefService_->preference(kOwner, mirrorKey("local").name, false));
    ASSERT_TRUE(acknowledged("chart"));
    const auto writes = prefService_->countRequests("setValueForKey");

    // Over the same file: as it was, already in line with the service (nothing sent, nothing heard).
    auto ear = std::make_shared<KvsEar>();
    store_.reset();
    openStore();
    store_->addObserver(ear, "chart");
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_EQ(store_->contextWithName("chart"), content);
    EXPECT_EQ(store_->stringForKey("note", "local"), "kept here");
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), writes);
    EXPECT_TRUE(ear->lines().empty());

    // Without the file: the mirror brings the synced context back, and only it.
    store_.reset();
    F2KeyValueStore::wipeData();
    openStore();
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_EQ(store_->contextWithName("chart"), content);
    EXPECT_TRUE(store_->objectForKey("note", "local").isNull());
}

TEST_F(KeyValueStoreMirrorTest, AnotherDevicesVersionIsHeardOnceOnTheMainThreadOwnWritesNever) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    auto ear = std::make_shared<KvsEar>();
    store_->addObserver(ear, "quote");
    store_->setContextToBeServerSynced("quote", true);
    store_->setObject(Value(1), "a", "quote");
    ASSERT_TRUE(serviceHolds("quote", Value::dictionary({{"a", 1}})));
    ASSERT_TRUE(acknowledged("quote"));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"local:quote"});

    ear->clear();
    const Value theirs = Value::dictionary({{"a", 2}, {"b", "x"}});
    prefService_->setPreference(kOwner, mirrorKey("quote").name, false, {}, F2KeyValueStore::encodeContent(theirs),
                                "Desk");
    ASSERT_TRUE(syncUntil(first_, [&] { return store_->contextWithName("quote") == theirs; }));
    ASSERT_TRUE(waitFor([&] { return !ear->lines().empty(); }));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"updated:quote"});
    EXPECT_TRUE(ear->updatesOnMain());
    ASSERT_TRUE(ear->lastUpdate());
    EXPECT_EQ(ear->lastUpdate()->dictionary(), theirs);

    // This device's next write, on top of theirs: its notices give no update.
    ear->clear();
    store_->setObject(Value(3), "a", "quote");
    const Value ours = Value::dictionary({{"a", 3}, {"b", "x"}});
    ASSERT_TRUE(serviceHolds("quote", ours));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"local:quote"});
    EXPECT_EQ(store_->contextWithName("quote"), ours);
}

TEST_F(KeyValueStoreMirrorTest, ConflictNoObserverTakesIsForcedOneTakenIsLeftToIt) {
    struct Case {
        const char* context;
        bool observerTakesIt;
    };
    const Case cases[] = {{"layout.untaken", false}, {"layout.taken", true}};
    ASSERT_NO_FATAL_FAILURE(startStore());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        auto ear = std::make_shared<KvsEar>();
        ear->setTakesConflicts(c.observerTakesIt);
        store_->addObserver(ear, c.context);
        store_->setContextToBeServerSynced(c.context, true);
        store_->setObject(Value(1), "w", c.context);
        ASSERT_TRUE(acknowledged(c.context));
        ASSERT_NO_FATAL_FAILURE(settle());
        // No fetch until this device has written: its next write is made on version 1.
        auto queue = first_.owner->manager()->findOrCreate(kOwner, "preferences");
        queue->paused(true);
        ASSERT_TRUE(waitFor([&] { return !queue->fetching(); }));

        // Another device wrote before this device's next write, which is made on the version it saw.
        const Value theirs = Value::dictionary({{"w", 9}});
        const double earlier = platform::Date::now().secondsSince1970 - 60;
        prefService_->setPreference(kOwner, mirrorKey(c.context).name, false, {},
                                    F2KeyValueStore::encodeContent(theirs), "Desk", false, earlier);
        store_->setObject(Value(2), "w", c.context);
        const Value ours = Value::dictionary({{"w", 2}});
        ASSERT_TRUE(waitFor([&] { return ear->lastConflict() != nullptr; }));
        queue->paused(false);
        EXPECT_EQ(ear->lastConflict()->currentContext()->dictionary(), ours);
        EXPECT_EQ(ear->lastConflict()->latestContext()->dictionary(), theirs);

        if (c.observerTakesIt) {
            ASSERT_NO_FATAL_FAILURE(settle());
            EXPECT_EQ(serverContent(c.context), theirs);
            EXPECT_NE(prefs_->conflictForKey(mirrorKey(c.context)), nullptr);
        } else {
            ASSERT_TRUE(serviceHolds(c.context, ours));
            ASSERT_TRUE(syncUntil(first_, [&] { return prefs_->conflictForKey(mirrorKey(c.context)) == nullptr; }));
            ASSERT_NO_FATAL_FAILURE(settle());
            EXPECT_EQ(serverContent(c.context), ours);
        }
        // Either way this device keeps its own copy, and hears no update for it.
        EXPECT_EQ(store_->contextWithName(c.context), ours);
        for (const auto& line : ear->lines()) EXPECT_NE(line.rfind("updated:", 0), 0u) << line;
    }
}

}  // namespace kvs_test
