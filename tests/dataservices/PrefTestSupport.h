#pragma once

// Over-the-gateway scaffolding for the synced preferences: a test gateway with the queue and the
// preference services, a transport logged in as a user who owns the demo user's preferences
// (owner 1000), the synced-queue owner with its keys set up, and a preference manager set up and
// backfilled. Usable by every test that needs a working KXATarvoPrefManager.
//
//     class MyTest : public pref_test::PrefGatewayTest {};
//     TEST_F(MyTest, Something) {
//         ASSERT_NO_FATAL_FAILURE(startPrefs());
//         prefs_->setValueForKey({"display.theme", false}, "light");
//     }

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace pref_test {

using transport_test::waitFor;

// Thread-safe list of short lines heard by an observer.
class Lines {
public:
    void add(std::string line) {
        std::lock_guard lock(linesMutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }
    std::size_t count(const std::string& line) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
    }
    bool heard(const std::string& line) const { return count(line) > 0; }
    void clear() {
        std::lock_guard lock(linesMutex_);
        lines_.clear();
    }

private:
    mutable std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

// A manager observer: "ready", "populated", "synched", "backfilled", "sent:1"/"sent:0", "loggedOut".
class ManagerEar : public KXATPManagerObserverInterface, public Lines {
public:
    void tarvoPrefManagerIsReady(KXATarvoPrefManager&) override { add("ready"); }
    void tarvoPrefManagerUserDidLogOut(KXATarvoPrefManager&) override { add("loggedOut"); }
    void tarvoPrefManagerHasSynched(KXATarvoPrefManager&) override { add("synched"); }
    void tarvoPrefManagerIsPopulated(KXATarvoPrefManager&) override { add("populated"); }
    void tarvoPrefManagerHasBackfilled(KXATarvoPrefManager&) override { add("backfilled"); }
    void tarvoPrefBackfillRequestSent(KXATarvoPrefManager&, bool sent) override {
        add(sent ? "sent:1" : "sent:0");
    }
};

// A preference observer: "<name>=<value>" ("<name>=<none>" for a removal) per update and
// "conflict:<name>=<local>|<latest>" per conflict.
class PreferenceEar : public KXATPPreferenceObserverInterface, public Lines {
public:
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override {
        add(preference->prefKey().name + "=" + preference->prefValue().value_or("<none>"));
    }
    void tarvoPrefPreferenceConflict(
        const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict) override {
        add("conflict:" + conflict->prefKey().name + "=" + conflict->local()->prefValue().value_or("<none>") + "|" +
            conflict->latest()->prefValue().value_or("<none>"));
    }
};

// One device of the user: its transport, synced-queue owner and preference manager.
struct PrefClient {
    std::shared_ptr<TarvoTransport> transport;
    std::shared_ptr<KXATarvoManager> owner;
    std::shared_ptr<KXATarvoPrefManager> prefs;
    std::shared_ptr<ManagerEar> ear = std::make_shared<ManagerEar>();
};

class PrefGatewayTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int32_t kOwner = testgateway::QueueServices::kDemoOwner;

    void SetUp() override {
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        prefService_ = testgateway::PreferenceServices::install(*gateway_, queues_);
        queues_->addUser(kUser, kOwner);
        prefService_->addUser(kUser, kOwner);
    }

    void TearDown() override {
        for (auto* client : {&second_, &first_}) {
            client->prefs.reset();
            client->owner.reset();
            if (client != &first_ && client->transport) client->transport->stop();
            client->transport.reset();
        }
        prefs_.reset();
        GatewayScenario::TearDown();
    }

    // Logs the scenario's transport in and makes the first client ready (`prefs_`).
    void startPrefs() {
        ASSERT_TRUE(login());
        first_.transport = transport_;
        ASSERT_NO_FATAL_FAILURE(makeClient(first_));
        prefs_ = first_.prefs;
    }

    // A second device of the same user, in a device home of its own (its own identifier and
    // files), with its own transport logged in to the same gateway. The process stays in that
    // home afterwards.
    void startSecondClient() {
        platform::DeviceHome::use(dir_.path() / "home2");
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(gateway_->port()));
        second_.transport = TarvoTransport::create(nullptr, false);
        second_.transport->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
        second_.transport->moveToState(
            TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, kVfob));
        ASSERT_TRUE(waitFor([&] { return second_.transport->isReadyForRequests(); }));
        ASSERT_NO_FATAL_FAILURE(makeClient(second_));
    }

    void makeClient(PrefClient& client) {
        client.owner = KXATarvoManager::create(kOwner, kUser, client.transport);
        auto keys = std::make_shared<std::atomic<int>>(-1);
        client.owner->setupKeysWithCallback([keys](bool ok) { *keys = ok ? 1 : 0; });
        ASSERT_TRUE(waitFor([&] { return *keys != -1; }));
        ASSERT_EQ(*keys, 1);
        client.prefs = KXATarvoPrefManager::create(client.owner, "user-uuid");
        client.prefs->addManagerObserver(client.ear);
        client.prefs->setupTarvoPref();
        ASSERT_TRUE(client.prefs->isSetUp());
        ASSERT_TRUE(waitFor([&] {
            return client.ear->heard("backfilled") && client.ear->heard("populated") && client.ear->heard("synched");
        }));
    }

    // Syncs the client's preference queue until `pred` holds.
    bool syncUntil(const PrefClient& client, const std::function<bool()>& pred) {
        return waitFor([&] {
            if (pred()) return true;
            client.prefs->syncQueues();
            return pred();
        });
    }

    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::PreferenceServices> prefService_;
    PrefClient first_;
    PrefClient second_;
    std::shared_ptr<KXATarvoPrefManager> prefs_;
};

}  // namespace pref_test
