#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "testing/gateway/GatewayJson.h"
#include "tests/datacore/QueueSyncTestSupport.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using pref_test::PreferenceEar;
using pref_test::waitFor;
using platform::Value;

struct KeyDictCase {
    const char* what;
    Value dict;
    std::optional<KXATarvoPrefPreferenceKeyPair> expected;
};

TEST(PrefKeyDict, ParsesOnlyOneEntryWithAFlag) {
    const KeyDictCase cases[] = {
        {"shared", Value::dictionary({{"enable.alerts", false}}), KXATarvoPrefPreferenceKeyPair("enable.alerts", false)},
        {"device-specific", Value::dictionary({{"alerts.sound", true}}),
         KXATarvoPrefPreferenceKeyPair("alerts.sound", true)},
        {"number flag", Value::dictionary({{"x", 1}}), KXATarvoPrefPreferenceKeyPair("x", true)},
        {"zero flag", Value::dictionary({{"x", 0}}), KXATarvoPrefPreferenceKeyPair("x", false)},
        {"empty name", Value::dictionary({{"", false}}), KXATarvoPrefPreferenceKeyPair("", false)},
        {"two entries", Value::dictionary({{"a", true}, {"b", false}}), std::nullopt},
        {"text flag", Value::dictionary({{"a", "yes"}}), std::nullopt},
        {"empty", Value::dictionary(), std::nullopt},
        {"not a dictionary", Value("a"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto key = KXATarvoPrefPreferenceKeyPair::fromKeyDict(c.dict);
        EXPECT_EQ(key, c.expected) << c.what;
        if (key) {
            EXPECT_EQ(KXATarvoPrefPreferenceKeyPair::fromKeyDict(key->keyDict()), key) << c.what;
        }
    }
}

class PrefManagerTest : public pref_test::PrefGatewayTest {
protected:
    static std::vector<std::string> dataFiles(const std::string& prefix) {
        return queue_test::filesStartingWith(queue_test::dataFolder(), prefix);
    }
};

TEST_F(PrefManagerTest, NothingWorksBeforeSetUp) {
    ASSERT_TRUE(login());
    auto owner = KXATarvoManager::create(kOwner, kUser, transport_);
    auto prefs = KXATarvoPrefManager::create(owner, "u");
    // No queue manager yet (keys not set up): set-up cannot open the queue.
    prefs->setupTarvoPref();
    const KXATarvoPrefPreferenceKeyPair key("display.theme", false);
    EXPECT_FALSE(prefs->isSetUp());
    EXPECT_FALSE(prefs->setValueForKey(key, "light"));
    EXPECT_FALSE(prefs->setValueForKeyDict(key.keyDict(), "light", true));
    EXPECT_FALSE(prefs->deletePreferenceForKey(key));
    EXPECT_FALSE(prefs->deletePreferenceForKeyDict(key.keyDict()));
    EXPECT_EQ(prefs->valueForPrefKey(key), std::nullopt);
    EXPECT_TRUE(prefs->allPreferences().empty());
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), 0u);
}

TEST_F(PrefManagerTest, BackfillOnFirstRunOnlyThenDemoValuesRead) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    EXPECT_EQ(first_.ear->lines().front(), "ready");
    EXPECT_TRUE(first_.ear->heard("sent:1"));
    EXPECT_EQ(first_.ear->count("backfilled"), 1u);
    EXPECT_EQ(first_.ear->count("populated"), 1u);
    EXPECT_EQ(prefs_->valueForPrefKeyDict(Value::dictionary({{"display.theme", false}})), "dark");
    EXPECT_EQ(prefs_->valueForPrefKeyDict(Value::dictionary({{"enable.quote.NewQuoteLineIsDisabled", false}})), "false");
    EXPECT_EQ(prefs_->valueForPrefKeyDict(Value::dictionary({{"enable.quote.PIB", false}})), "true");
    EXPECT_EQ(prefService_->countRequests("backfillPreferences"), 1u);

    // Data present: a later set-up sends nothing and is backfilled at once.
    auto again = KXATarvoPrefManager::create(first_.owner, "user-uuid");
    auto ear = std::make_shared<pref_test::ManagerEar>();
    again->addManagerObserver(ear);
    again->setupTarvoPref();
    EXPECT_TRUE(again->hasBackfilled());
    auto heard = ear->lines();
    heard.resize(std::min<std::size_t>(heard.size(), 3));  // a sync's reports may follow
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "sent:0", "backfilled"}));
    EXPECT_EQ(prefService_->countRequests("backfillPreferences"), 1u);
}

TEST_F(PrefManagerTest, ValueReachesSecondDeviceAndObserversHearItOnce) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    ASSERT_NO_FATAL_FAILURE(startSecondClient());
    ASSERT_NE(first_.prefs->deviceId(), second_.prefs->deviceId());
    const KXATarvoPrefPreferenceKeyPair shared("display.theme", false);
    const KXATarvoPrefPreferenceKeyPair own("display.layout", true);
    auto localEar = std::make_shared<PreferenceEar>();
    auto remoteEar = std::make_shared<PreferenceEar>();
    first_.prefs->addPreferenceObserver(localEar, shared);
    second_.prefs->addPreferenceObserver(remoteEar, shared);
    second_.prefs->addPreferenceObserver(remoteEar, "display.");  // both registrations: still once

    ASSERT_TRUE(first_.prefs->setValueForKey(shared, "light"));
    ASSERT_TRUE(first_.prefs->setValueForKey(own, "compact"));
    // The writer's own observers hear at once.
    EXPECT_EQ(localEar->lines(), std::vector<std::string>{"display.theme=light"});
    EXPECT_EQ(first_.prefs->valueForPrefKey(shared), "light");

    ASSERT_TRUE(syncUntil(second_, [&] { return second_.prefs->valueForPrefKey(shared) == "light"; }));
    ASSERT_TRUE(syncUntil(second_, [&] { return remoteEar->heard("display.theme=light"); }));
    // Settle: the writer's echo and more syncs change nothing.
    ASSERT_TRUE(syncUntil(first_, [&] {
        auto pref = first_.prefs->preferenceForKey(shared);
        return pref && pref->version() > 0;
    }));
    for (int i = 0; i < 3; ++i) {
        const auto synched = second_.ear->count("synched");
        second_.prefs->syncQueues();
        ASSERT_TRUE(waitFor([&] { return second_.ear->count("synched") > synched; }));
    }
    EXPECT_EQ(remoteEar->lines(), std::vector<std::string>{"display.theme=light"});
    EXPECT_EQ(localEar->lines(), std::vector<std::string>{"display.theme=light"});
    // The other device's device-specific value is not this device's.
    EXPECT_EQ(second_.prefs->valueForPrefKey(own), std::nullopt);
    EXPECT_EQ(first_.prefs->valueForPrefKey(own), "compact");
    ASSERT_TRUE(prefService_->preference(kOwner, "display.layout", true, first_.prefs->deviceId()));
}

TEST_F(PrefManagerTest, ConflictIsReadFirstAndHoldsUpdatesUntilForced) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const KXATarvoPrefPreferenceKeyPair key("alerts.sound", false);
    auto ear = std::make_shared<PreferenceEar>();
    prefs_->addPreferenceObserver(ear, key);
    ASSERT_TRUE(prefs_->setValueForKey(key, "chime"));
    ASSERT_TRUE(syncUntil(first_, [&] {
        auto pref = prefs_->preferenceForKey(key);
        return pref && pref->version() == 1;
    }));

    ear->clear();

    // Another device wrote earlier than this one, which writes on the version it saw.
    const double earlier = platform::Date::now().secondsSince1970 - 60;
    prefService_->setPreference(kOwner, key.name, false, {}, "bell", "Desk", false, earlier);
    ASSERT_TRUE(prefs_->setValueForKey(key, "horn"));
    ASSERT_TRUE(waitFor([&] { return ear->heard("conflict:alerts.sound=horn|bell"); }));
    auto conflict = prefs_->conflictForKey(key);
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->local()->prefValue(), "horn");
    EXPECT_EQ(conflict->latest()->prefValue(), "bell");
    EXPECT_EQ(conflict->updatedBy(), "Desk");
    // This device's copy is the newer one: reads give it, although the store holds the server's.
    EXPECT_EQ(prefs_->valueForPrefKey(key), "horn");
    EXPECT_EQ(prefService_->preference(kOwner, key.name, false)->value, "bell");

    // While pending, server changes of the key are no updates (the write itself was heard at once).
    ear->clear();
    prefService_->setPreference(kOwner, key.name, false, {}, "gong", "Desk", true, earlier);
    ASSERT_TRUE(syncUntil(first_, [&] { return prefs_->conflictForKey(key)->latest()->prefValue() == "gong"; }));
    for (const auto& line : ear->lines()) EXPECT_EQ(line.rfind("conflict:", 0), 0u) << line;

    // A forced write resolves it and wins on the server.
    ASSERT_TRUE(prefs_->setValueForKey(key, "horn", true));
    EXPECT_EQ(prefs_->conflictForKey(key), nullptr);
    EXPECT_TRUE(ear->heard("alerts.sound=horn"));
    ASSERT_TRUE(waitFor([&] {
        auto held = prefService_->preference(kOwner, key.name, false);
        return held && held->value == "horn";
    }));
    // A fetch already on its way may first bring back the older "gong"; the next sync settles it.
    EXPECT_TRUE(syncUntil(first_, [&] { return prefs_->valueForPrefKey(key) == "horn"; }));
}

// Quick writes of one key, each sent before the service answered the one before: they are all
// based on the same server version, yet none conflicts with this device's own earlier writes.
TEST_F(PrefManagerTest, QuickSuccessiveWritesLastOneWinsWithoutConflict) {
    struct Case {
        const char* what;
        KXATarvoPrefPreferenceKeyPair key;
    };
    const Case cases[] = {
        {"existing shared value", {"display.theme", false}},
        {"new shared value", {"alerts.tone", false}},
        {"device-specific value", {"display.layout", true}},
    };
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ear = std::make_shared<PreferenceEar>();
        prefs_->addPreferenceObserver(ear, c.key);
        for (const char* value : {"a", "b", "c"}) ASSERT_TRUE(prefs_->setValueForKey(c.key, value));
        EXPECT_EQ(prefs_->valueForPrefKey(c.key), "c");

        const auto serviceValue = [&]() -> std::string {
            auto held = prefService_->preference(kOwner, c.key.name, c.key.deviceSpecific, prefs_->deviceId());
            return held ? held->value : std::string("<none>");
        };
        // Settled: the service holds the device's last value, and the device holds that value at
        // the service's version of it (any version would also be an earlier write's echo).
        ASSERT_TRUE(syncUntil(first_, [&] {
            auto pref = prefs_->preferenceForKey(c.key);
            auto held = prefService_->preference(kOwner, c.key.name, c.key.deviceSpecific, prefs_->deviceId());
            return held && held->value == "c" && pref && pref->prefValue() == "c" && pref->version() == held->version &&
                   !prefs_->conflictForKey(c.key);
        })) << "service " << serviceValue() << ", device " << prefs_->valueForPrefKey(c.key).value_or("<none>")
            << (prefs_->conflictForKey(c.key) ? ", conflict pending" : "");
        EXPECT_EQ(prefs_->valueForPrefKey(c.key), "c");
        EXPECT_EQ(prefs_->conflictForKey(c.key), nullptr);
        EXPECT_EQ(prefs_->preferenceForKey(c.key)->version(),
                  prefService_->preference(kOwner, c.key.name, c.key.deviceSpecific, prefs_->deviceId())->version);
        // Each local write heard once; the echoes of the device's own writes are no news.
        EXPECT_EQ(ear->lines(), (std::vector<std::string>{c.key.name + "=a", c.key.name + "=b", c.key.name + "=c"}));
        prefs_->removePreferenceObserver(ear);
    }
}

// A server change is applied to the store in one transaction and handed to the manager just
// after. A local removal or write that lands in between (another item of the same batch was
// heard first) keeps its value: the server's copy, which the store no longer holds, neither
// replaces it nor brings a removed value back.
TEST_F(PrefManagerTest, LocalChangeBetweenTheStoreAndItsListenersKeepsItsValue) {
    struct Case {
        const char* what;
        KXATarvoPrefPreferenceKeyPair key;
        std::optional<std::string> local;  // none: removed
    };
    const Case cases[] = {
        {"removed device value", {"msg.window.size", true}, std::nullopt},
        {"written shared value (forced)", {"msg.window.mode", false}, std::string("mine")},
    };
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto queue = first_.owner->manager()->findOrCreate(static_cast<std::int32_t>(first_.owner->userUuid()),
                                                             KXATarvoPrefManager::kQueueName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string trigger = std::string("msg.trigger.") + (c.key.deviceSpecific ? "d" : "s");
        const std::string device = c.key.deviceSpecific ? prefs_->deviceId() : std::string();
        ASSERT_TRUE(prefs_->setValueForKey(c.key, "old"));
        ASSERT_TRUE(syncUntil(first_, [&] {
            auto pref = prefs_->preferenceForKey(c.key);
            return pref && pref->version() > 0;
        }));
        ASSERT_TRUE(waitFor([&] { return isQuiet(); }));

        // When the batch's first item is heard, the device changes the key, whose server copy is
        // already in the store's transaction and waits for its listener. The listeners share their
        // state by value: a batch under way may still call them after their removal.
        struct Seen {
            std::mutex seenMutex;  // guards the two below
            bool changed = false;
            std::optional<std::optional<std::string>> afterBatch;
        };
        const auto seen = std::make_shared<Seen>();
        Tarvo::Q::Store::Listeners listeners;
        listeners.addOrUpdate = [seen, prefs = prefs_, key = c.key, local = c.local, id = "s:" + trigger](
                                    const std::string& changedId, const std::string&, const std::string&) {
            if (changedId != id) return;
            if (local)
                prefs->setValueForKey(key, *local, true);
            else
                prefs->deletePreferenceForKey(key);
            std::lock_guard lock(seen->seenMutex);
            seen->changed = true;
        };
        listeners.contentDone = [seen, prefs = prefs_, key = c.key] {
            std::lock_guard lock(seen->seenMutex);
            if (seen->changed && !seen->afterBatch) seen->afterBatch = prefs->valueForPrefKey(key);
        };
        const auto listening = queue->store()->addListeners(listeners);
        // One fetch brings both: the trigger first (no push), then the key's new copy with the push.
        prefService_->setPreference(kOwner, trigger, false, {}, "go", "Other device", false);
        prefService_->setPreference(kOwner, c.key.name, c.key.deviceSpecific, device, "server");
        const auto afterBatch = [&] {
            std::lock_guard lock(seen->seenMutex);
            return seen->afterBatch;
        };
        const bool heard = waitFor([&] { return afterBatch().has_value(); });
        queue->store()->removeListeners(listening);
        ASSERT_TRUE(heard);
        EXPECT_EQ(*afterBatch(), c.local);
        // The change then reaches the service, and both end with it.
        EXPECT_TRUE(syncUntil(first_, [&] {
            const auto held = prefService_->preference(kOwner, c.key.name, c.key.deviceSpecific, device);
            const auto served = held ? std::optional<std::string>(held->value) : std::nullopt;
            return served == c.local && prefs_->valueForPrefKey(c.key) == c.local;
        }));
    }
}

// The service refuses a plain write only when another device wrote after the version it was based
// on: a run of one device's own writes, all based on the version before the run, is no conflict.
TEST_F(PrefManagerTest, ServiceRefusesOnlyOtherDevicesLaterWrites) {
    struct Step {
        const char* device;
        std::int64_t base;
        bool force;
        std::int64_t version;  // the version given, 0 for a refusal ("conflict")
    };
    const Step steps[] = {
        {"D1", 0, false, 1},  // a new value
        {"D1", 0, false, 2},  // D1's own unconfirmed write since base 0
        {"D2", 0, false, 0},  // D1's writes are later than D2's base
        {"D2", 2, false, 3},
        {"D1", 2, false, 0},  // D2's write is later than D1's base
        {"D1", 0, false, 0},
        {"D1", 3, false, 4},
        {"D1", 3, false, 5},  // own run again, from 3
        {"D1", 2, false, 0},  // the run does not cover D2's version 3
        {"", 5, false, 6},
        {"", 5, false, 0},  // a device without an identifier is nobody's own
        {"D2", 0, true, 7},  // forced always wins
    };
    ASSERT_TRUE(login());
    auto sender = Tarvo::Sender::create(transport_);
    int number = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        Json::Value body(Json::objectValue);
        body["name"] = "rule.key";
        body["deviceSpecific"] = false;
        body["deviceId"] = step.device;
        body["deviceName"] = step.device;
        body["value"] = "v" + std::to_string(number);
        body["updated"] = 1700000000.0;
        body["baseVersion"] = Json::Int64(step.base);
        body["forceOverwrite"] = step.force;
        auto reply = std::make_shared<std::optional<Json::Value>>();
        auto replyMutex = std::make_shared<std::mutex>();
        sender
            ->createWithCallback(
                testgateway::PreferenceServices::kApplicationId, testgateway::GatewayJson::answer("setValueForKey", body),
                [reply, replyMutex](const Json::Value& answer) {
                    std::lock_guard lock(*replyMutex);
                    *reply = answer;
                },
                [reply, replyMutex](Tarvo::Sender::Error) {
                    std::lock_guard lock(*replyMutex);
                    *reply = Json::Value("failed");
                })
            ->send();
        ASSERT_TRUE(waitFor([&] {
            std::lock_guard lock(*replyMutex);
            return reply->has_value();
        }));
        std::lock_guard lock(*replyMutex);
        const Json::Value& answer = **reply;
        if (step.version == 0) {
            EXPECT_EQ(answer.get("error", "").asString(), "conflict") << answer.toStyledString();
        } else {
            EXPECT_EQ(answer["setValueForKey"]["version"].asInt64(), step.version) << answer.toStyledString();
        }
    }
}

TEST_F(PrefManagerTest, SubstringObserversHearMatchingNamesOnly) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    auto ear = std::make_shared<PreferenceEar>();
    auto gone = std::make_shared<PreferenceEar>();
    prefs_->addPreferenceObserver(ear, "alerts.");
    prefs_->addPreferenceObserver(gone, "alerts.");
    gone.reset();  // held weakly: a released observer is skipped

    ASSERT_TRUE(prefs_->setValueForKeyDict(Value::dictionary({{"alerts.sound", false}}), "bell", false));
    ASSERT_TRUE(prefs_->setValueForKeyDict(Value::dictionary({{"display.mode", false}}), "dark", false));
    // Server changes come when the sync completes.
    prefService_->setPreference(kOwner, "alerts.volume", false, {}, "7");
    ASSERT_TRUE(syncUntil(first_, [&] { return ear->heard("alerts.volume=7"); }));
    EXPECT_EQ(ear->lines(), (std::vector<std::string>{"alerts.sound=bell", "alerts.volume=7"}));

    prefs_->removePreferenceObserver(ear, "alerts.");
    ASSERT_TRUE(prefs_->setValueForKey({"alerts.sound", false}, "horn"));
    EXPECT_EQ(ear->count("alerts.sound=horn"), 0u);
}

TEST_F(PrefManagerTest, DeleteReachesTheService) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const KXATarvoPrefPreferenceKeyPair key("display.theme", false);
    auto ear = std::make_shared<PreferenceEar>();
    prefs_->addPreferenceObserver(ear, key);
    ASSERT_TRUE(prefs_->deletePreferenceForKeyDict(key.keyDict()));
    EXPECT_EQ(prefs_->valueForPrefKey(key), std::nullopt);
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"display.theme=<none>"});
    ASSERT_TRUE(waitFor([&] { return !prefService_->preference(kOwner, key.name, false); }));
    const auto keys = prefs_->allPreferenceKeys();
    EXPECT_EQ(std::find(keys.begin(), keys.end(), key), keys.end());
}

TEST_F(PrefManagerTest, EmptyNamesAreWarnedAndStored) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const KXATarvoPrefPreferenceKeyPair key("", false);
    ASSERT_TRUE(prefs_->setValueForKey(key, "v"));
    EXPECT_EQ(prefs_->valueForPrefKey(key), "v");
    EXPECT_EQ(countLines("Empty key is being provided to TarvoPref in setValueForKey"), 1u);
    ASSERT_TRUE(prefs_->deletePreferenceForKey(key));
    EXPECT_EQ(countLines("Empty key is being provided to TarvoPref in deletePreferenceForKey"), 1u);
}

TEST_F(PrefManagerTest, ModeReportingFollowsThePreference) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    auto queues = first_.owner->manager();
    ASSERT_FALSE(queues->modeReporting());
    // The demo preference is "true": applied at hook-up.
    first_.owner->setPrefManager(prefs_);
    EXPECT_TRUE(queues->modeReporting());

    prefService_->setPreference(kOwner, "enable.tarvoq.modeReporting", false, {}, "0");
    ASSERT_TRUE(syncUntil(first_, [&] { return !queues->modeReporting(); }));
    ASSERT_TRUE(prefs_->setValueForKey({"enable.tarvoq.modeReporting", false}, "YES"));
    EXPECT_TRUE(queues->modeReporting());

    // None stops following.
    first_.owner->setPrefManager(nullptr);
    ASSERT_TRUE(prefs_->setValueForKey({"enable.tarvoq.modeReporting", false}, "false"));
    EXPECT_TRUE(queues->modeReporting());
}

TEST_F(PrefManagerTest, LogOffClosesAndTheWipeLeavesNoFile) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const KXATarvoPrefPreferenceKeyPair key("display.theme", false);
    ASSERT_TRUE(prefs_->setValueForKey(key, "secret-layout"));
    EXPECT_FALSE(dataFiles("TarvoQ_").empty());

    prefs_->userDidLogOut();
    EXPECT_TRUE(first_.ear->heard("loggedOut"));
    EXPECT_FALSE(prefs_->isSetUp());
    EXPECT_EQ(prefs_->valueForPrefKey(key), std::nullopt);
    EXPECT_FALSE(prefs_->setValueForKey(key, "x"));

    first_.prefs.reset();
    prefs_.reset();
    first_.owner.reset();
    KXATarvoManager::wipeAllFiles();
    EXPECT_TRUE(dataFiles("TarvoQ_").empty());
    EXPECT_TRUE(dataFiles("TarvoKeyStore_").empty());
}

}  // namespace
