#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "QueueSyncTestSupport.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Gestures.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/Activity.h"
#include "src/datacore/TarvoQ/Backfill.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace {

using queue_test::QueueGatewayTest;
using queue_test::StoreEar;
using testgateway::QueueServices;
using transport_test::waitFor;

constexpr const char* kUnread = R"({"subject":"Quarterly figures","read":false})";
constexpr const char* kRead = R"({"subject":"Quarterly figures","read":true})";

class QueueSyncTest : public QueueGatewayTest {};

// "listUsersQueues" goes at most once while one younger than 60 s is outstanding.
TEST_F(QueueSyncTest, ListingWaitsWhileOneYoungerThanSixtySecondsIsOutstanding) {
    startOwner();
    services_->setSilent("listUsersQueues", true);
    manager_->syncQueues();
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") == 1; }));
    manager_->syncQueues();
    passSeconds(30);
    manager_->syncQueues();
    // One request answered end to end after the calls: anything they sent has arrived by then.
    const auto keysBefore = services_->countRequests("fetchQueueKeys");
    auto answered = std::make_shared<std::atomic<bool>>(false);
    owner_->sender()
        ->createWithCallback(QueueServices::kApplicationId, R"({"fetchQueueKeys":{}})",
                             [answered](const Json::Value&) { *answered = true; }, {})
        ->send();
    ASSERT_TRUE(waitFor([&] { return answered->load(); }));
    EXPECT_EQ(services_->countRequests("fetchQueueKeys"), keysBefore + 1);
    EXPECT_EQ(services_->countRequests("listUsersQueues"), 1u);

    passSeconds(31);
    services_->setSilent("listUsersQueues", false);
    manager_->syncQueues();
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") == 2; }));
    // Answered: the next call lists at once.
    ASSERT_TRUE(waitFor([&] {
        manager_->syncQueues();
        return services_->countRequests("listUsersQueues") >= 3;
    }));
}

// The owner's timer lists every 60 s, and every 30 s after recent user activity.
TEST_F(QueueSyncTest, TimerListsEverySixtySecondsAndThirtyAfterUserActivity) {
    startOwner();
    owner_->start();
    ASSERT_TRUE(owner_->timersRunning());
    const auto before = services_->countRequests("listUsersQueues");
    passSeconds(59);
    EXPECT_EQ(services_->countRequests("listUsersQueues"), before);
    passSeconds(1);
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") == before + 1; }));
    // The listing records its time (the platform clock's, which the test moves).
    ASSERT_TRUE(owner_->lastSyncTime());
    EXPECT_LT(platform::Date::now().timeIntervalSince(*owner_->lastSyncTime()), 1.0);

    // A person touches the screen: the next listing comes 30 s after the touch.
    auto window = platform::ui::Window::create({0, 0, 320, 480});
    window->makeKeyAndVisible();
    platform::ui::input::Gestures().tapAt({160, 240});
    passSeconds(29);
    EXPECT_EQ(services_->countRequests("listUsersQueues"), before + 1);
    passSeconds(1);
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") == before + 2; }));
    owner_->stop();
    EXPECT_FALSE(owner_->timersRunning());
}

// Started before the session runs, the owner's timer waits for the running state; it stops when
// the connection is lost. An owner that was never started keeps no timer.
TEST_F(QueueSyncTest, TimerWaitsForTheRunningStateAndStopsWithIt) {
    auto started = KXATarvoManager::create(kOwner, kUser, transport_);
    auto idle = KXATarvoManager::create(kOwner, kUser, transport_);
    started->start();
    EXPECT_FALSE(started->timersRunning());
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return started->timersRunning(); }));
    EXPECT_FALSE(idle->timersRunning());

    gateway_->setRefuseConnections(true);
    gateway_->closeSessions();
    ASSERT_TRUE(waitFor([&] { return !started->timersRunning(); }));
    EXPECT_FALSE(idle->timersRunning());
    started->stop();
}

// A "syncQueue" push fetches the new events; the store's listeners hear each, ids stay exactly as
// sent, and the new position is acknowledged.
TEST_F(QueueSyncTest, SyncQueuePushFetchesNewContentAndListenersHearIt) {
    services_->putItem(kOwner, "inbox", "m0", kUnread);
    startOwner();
    auto core = openSynced("inbox");
    EXPECT_TRUE(core->store()->hasEnrichment("m0"));
    auto ear = StoreEar::listen(core->store());

    services_->putItem(kOwner, "inbox", "1", kUnread, {{"body", "first body"}});
    services_->putItem(kOwner, "inbox", "100", kRead);
    services_->eraseItem(kOwner, "inbox", "m0");
    services_->pushSyncQueue(kOwner, "inbox");

    ASSERT_TRUE(waitFor([&] { return ear->heard("erase:m0") && ear->heard("done"); }));
    EXPECT_TRUE(ear->heard("add:1"));
    EXPECT_TRUE(ear->heard("add:100"));
    EXPECT_EQ(enrichmentOf(core, "1"), kUnread);
    EXPECT_EQ(enrichmentOf(core, "100"), kRead);
    std::string body;
    EXPECT_TRUE(core->store()->fetchContent("1", "body", body));
    EXPECT_EQ(body, "first body");
    EXPECT_FALSE(core->store()->hasEnrichment("m0"));
    ASSERT_TRUE(waitFor([&] { return services_->acknowledged(kOwner, "inbox") == services_->sequence(kOwner, "inbox"); }));
}

// A queue the server makes just after answering a listing (a backfill fills it and pushes) is
// opened while that answer is still on its way: the push's listing, asked for meanwhile, is not
// lost behind the outstanding one but follows its answer, and the queue comes in.
TEST_F(QueueSyncTest, AListingAskedForWhileAnOlderOneIsOutstandingFollowsItsAnswer) {
    startOwner();
    gateway_->setHoldReplies(true);
    const auto before = services_->countRequests("listUsersQueues");
    const auto core = manager_->findOrCreate(kOwner, "late");  // not listed yet: its sync lists
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") == before + 1; }))
        << "answered (and held) before the queue exists";
    services_->putItem(kOwner, "late", "l1", kUnread);
    manager_->handlePush(R"({"syncQueue":{"owner":)" + std::to_string(kOwner) + R"(,"name":"late"}})");
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return core->store()->hasEnrichment("l1"); }));
    EXPECT_EQ(services_->countRequests("listUsersQueues"), before + 2);
}

// A push and a listing that reach a queue while its opener is still attaching its listeners leave
// it alone; the opener's own first sync then brings every item, and the listeners hear each one.
TEST_F(QueueSyncTest, AQueueIsLeftAloneUntilItsOpenerHasAttachedItsListeners) {
    services_->putItem(kOwner, "inbox", "m0", kUnread);
    startOwner();
    std::shared_ptr<StoreEar> ear;
    const auto core = manager_->findOrCreate(kOwner, "inbox", [&](const std::shared_ptr<Tarvo::Q::Core>& opened) {
        manager_->handlePush(R"({"syncQueue":{"owner":)" + std::to_string(kOwner) + R"(,"name":"inbox"}})");
        manager_->syncQueues();
        EXPECT_TRUE(waitFor([&] { return services_->countRequests("listUsersQueues") >= 1; }));
        EXPECT_FALSE(waitFor([&] { return opened->store()->hasEnrichment("m0"); }, 1.0)) << "synced before its opener listened";
        ear = StoreEar::listen(opened->store());
    });
    ASSERT_TRUE(ear);
    ASSERT_TRUE(waitFor([&] { return ear->heard("add:m0"); }));
    EXPECT_TRUE(core->store()->hasEnrichment("m0"));
}

// A queue the server rebuilt (history gone) comes back whole, and the store was emptied first.
TEST_F(QueueSyncTest, FetchFromBeforeTheServersHistoryResetsTheStore) {
    services_->putItem(kOwner, "inbox", "old", kRead);
    startOwner();
    auto core = openSynced("inbox");
    ASSERT_TRUE(core->store()->hasEnrichment("old"));
    auto ear = StoreEar::listen(core->store());
    services_->eraseItem(kOwner, "inbox", "old");
    services_->putItem(kOwner, "inbox", "new", kUnread);
    services_->compact(kOwner, "inbox");
    // The client stands behind the history now kept.
    services_->putItem(kOwner, "inbox", "newer", kUnread);
    core->sync();
    ASSERT_TRUE(waitSynced(core, "inbox"));
    EXPECT_TRUE(ear->heard("resync:0"));
    EXPECT_EQ(core->ownerNameAndId().queueId, services_->addQueue(kOwner, "inbox"));
    EXPECT_FALSE(core->store()->hasEnrichment("old"));
    EXPECT_TRUE(core->store()->hasEnrichment("new"));
    EXPECT_TRUE(core->store()->hasEnrichment("newer"));
}

// Commit applies the steps without listeners and hands them back; a transaction dropped before
// commit leaves the store as it was. A request-less commit on a listed queue sends "clearState".
TEST_F(QueueSyncTest, LocalEditCommitsWithoutListenersAndRollsBackWhenDropped) {
    services_->putItem(kOwner, "inbox", "m1", kUnread);
    startOwner();
    auto core = openSynced("inbox");
    auto ear = StoreEar::listen(core->store());
    {
        Tarvo::Q::Transaction transaction(core);
        transaction.addOrUpdate("m1", kRead);
        transaction.addOrUpdate("local", R"({"draft":true})");
    }
    EXPECT_EQ(enrichmentOf(core, "m1"), kUnread);
    EXPECT_FALSE(core->store()->hasEnrichment("local"));

    Tarvo::Q::Transaction transaction(core);
    transaction.addOrUpdate("m1", kRead);
    transaction.erase("m1");
    transaction.addOrUpdate("local", R"({"draft":true})");
    transaction.commit();
    EXPECT_FALSE(core->store()->hasEnrichment("m1"));
    EXPECT_TRUE(core->store()->hasEnrichment("local"));
    ASSERT_EQ(transaction.appliedSteps().size(), 3u);
    EXPECT_EQ(transaction.appliedSteps()[0].oldEnrichment, kUnread);
    EXPECT_TRUE(transaction.appliedSteps()[1].erased);

    ASSERT_TRUE(waitFor([&] { return services_->countRequests("clearState") == 1; }));
    const auto requests = services_->requests();
    const auto clear = std::find_if(requests.begin(), requests.end(),
                                    [](const std::string& r) { return r.find("clearState") != std::string::npos; });
    EXPECT_NE(clear->find(R"("ids":["local","m1"])"), std::string::npos) << *clear;
    EXPECT_TRUE(ear->lines().empty());

    // A request the journal will not take (no text) fails the commit before anything is applied
    // (the acknowledgement above is answered first, so that nothing else is waiting).
    ASSERT_TRUE(waitFor([&] { return core->activity()->pendingCount() == 0u; }));
    Tarvo::Q::Transaction refused(core, -10, QueueServices::kApplicationId, "");
    refused.addOrUpdate("local", R"({"draft":false})");
    try {
        refused.commit();
        ADD_FAILURE() << "commit without a request id succeeded";
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "Could not push request invalid request id returned");
    }
    EXPECT_EQ(enrichmentOf(core, "local"), R"({"draft":true})");
    EXPECT_EQ(core->activity()->pendingCount(), 0u);
}

// An edit whose request is refused ({"error": ...}) is replaced by the server's state, fetched
// with "refreshState"; the listeners hear the repair.
TEST_F(QueueSyncTest, RefusedEditIsReplacedByTheServersStateThroughRefreshState) {
    constexpr std::int32_t kEditApplication = 4700;
    gateway_->setHandler(kEditApplication, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional(testgateway::Reply::ofText(R"({"error":"Message is locked"})"));
    });
    services_->putItem(kOwner, "inbox", "m1", kUnread);
    startOwner();
    auto core = openSynced("inbox");
    auto ear = StoreEar::listen(core->store());

    Tarvo::Q::Transaction transaction(core, -10, kEditApplication, R"({"markRead":{"id":"m1"}})");
    transaction.addOrUpdate("m1", kRead);
    transaction.commit();
    EXPECT_GE(transaction.requestId(), 0);
    EXPECT_EQ(enrichmentOf(core, "m1"), kRead);

    ASSERT_TRUE(waitFor([&] { return ear->heard("add:m1"); }));
    EXPECT_EQ(enrichmentOf(core, "m1"), kUnread);
    EXPECT_EQ(services_->countRequests("refreshState"), 1u);
    EXPECT_EQ(core->activity()->pendingCount(), 0u);
    EXPECT_FALSE(core->activity()->isPinned("m1"));
}

// Server content that arrives while edits' requests wait for their answers does not overwrite
// the local form; once the last answer came (not the first: another edit still pins the item),
// the item is fetched again ("refreshState").
TEST_F(QueueSyncTest, ServerContentForAPinnedItemWaitsForTheLastEditsAnswer) {
    constexpr std::int32_t kEditApplication = 4701;
    gateway_->setHandler(kEditApplication, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional(testgateway::Reply::ofText(R"({"markRead":{"ok":true}})"));
    });
    struct Case {
        const char* id;
        std::vector<const char*> localForms;
    };
    const std::vector<Case> cases = {
        {"m1", {R"({"mine":true})"}},
        {"m2", {R"({"mine":1})", R"({"mine":2})"}},
    };
    for (const auto& c : cases) services_->putItem(kOwner, "inbox", c.id, kUnread);
    startOwner();
    auto core = openSynced("inbox");
    const std::string serverForm = R"({"subject":"Quarterly figures","read":true,"flag":"server"})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        services_->putItem(kOwner, "inbox", c.id, serverForm);
        gateway_->setHoldReplies(true);
        const auto fetches = services_->countRequests("fetchQueueContent");
        const auto refreshes = services_->countRequests("refreshState");
        core->sync();
        ASSERT_TRUE(waitFor([&] { return services_->countRequests("fetchQueueContent") == fetches + 1; }));

        for (const char* form : c.localForms) {
            Tarvo::Q::Transaction transaction(core, -10, kEditApplication, R"({"markRead":{"id":"x"}})");
            transaction.addOrUpdate(c.id, form);
            transaction.commit();
        }
        ASSERT_TRUE(core->activity()->isPinned(c.id));
        gateway_->setHoldReplies(false);
        ASSERT_TRUE(waitFor([&] { return services_->countRequests("refreshState") == refreshes + 1; }));
        ASSERT_TRUE(waitFor([&] { return enrichmentOf(core, c.id) == serverForm; }));
        EXPECT_FALSE(core->activity()->isPinned(c.id));
    }
}

// Replies are handled on the transport's concurrent queue. A fetch that was answered before an
// edit was made must still be stored before the edit can be answered: otherwise the edit's answer
// releases its pin first and the fetch's older copy lands over the edit. The order is forced here:
// the edit is made while the fetch's reply is with its handler, and the handler returns only once
// the edit was either answered (it went out at once) or seen to stay back (a ping sent after it
// reached the gateway first).
TEST_F(QueueSyncTest, AFetchAnsweredBeforeAnEditIsStoredBeforeTheEditCanBeAnswered) {
    constexpr std::int32_t kEditApplication = 4702;
    constexpr std::int32_t kPingApplication = 4703;
    constexpr const char* kMine = R"({"subject":"Quarterly figures","read":true,"by":"this device"})";
    // The service takes the edit: its copy of the item becomes the edited one.
    gateway_->setHandler(kEditApplication, [this](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        services_->putItem(kOwner, "inbox", "m1", kMine);
        return std::optional(testgateway::Reply::ofText(R"({"markRead":{"ok":true}})"));
    });
    gateway_->setHandler(kPingApplication, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional(testgateway::Reply::ofText(R"({"ping":{}})"));
    });
    services_->putItem(kOwner, "inbox", "m1", kUnread);
    startOwner();
    auto core = openSynced("inbox");
    auto sender = Tarvo::Sender::create(transport_);

    // The server's copy changes; the fetch that brings it is answered before the edit exists.
    services_->putItem(kOwner, "inbox", "m1", kRead);
    struct Probe {
        std::promise<void> editAnswered;
        std::atomic<bool> armed{true};
        std::atomic<bool> editWentAtOnce{false};
        std::atomic<bool> handlerDone{false};
    };
    auto probe = std::make_shared<Probe>();
    core->activity()->connectOnResponse(
        kEditApplication, "markRead",
        [probe](const Json::Value&, const Json::Value&) { probe->editAnswered.set_value(); }, 0);
    std::weak_ptr<Tarvo::Q::Core> weakCore = core;
    core->activity()->connectOnResponse(
        Tarvo::Q::Core::kApplicationId, "fetchQueueContent",
        [probe, weakCore, sender, gateway = gateway_](const Json::Value&, const Json::Value&) {
            const auto queue = weakCore.lock();
            if (!queue || !probe->armed.exchange(false)) return;
            Tarvo::Q::Transaction transaction(queue, -10, kEditApplication, R"({"markRead":{"id":"m1"}})");
            transaction.addOrUpdate("m1", kMine);
            transaction.commit();
            // Sent by this thread after the edit's request, if that one went: the gateway reads
            // them in this order.
            auto pinged = std::make_shared<std::promise<void>>();
            auto pingedFuture = pinged->get_future();
            sender->createWithCallback(kPingApplication, R"({"ping":{}})",
                                       [pinged](const Json::Value&) { pinged->set_value(); }, nullptr)
                ->send();
            if (pingedFuture.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
                for (const auto& frame : gateway->receivedFrames()) {
                    if (frame.applicationId == kPingApplication) break;
                    if (frame.applicationId == kEditApplication) probe->editWentAtOnce = true;
                }
            }
            if (probe->editWentAtOnce) probe->editAnswered.get_future().wait_for(std::chrono::seconds(20));
            probe->handlerDone = true;
        },
        0);

    const auto refreshes = services_->countRequests("refreshState");
    core->sync();
    ASSERT_TRUE(waitFor([&] { return probe->handlerDone.load(); }));
    EXPECT_FALSE(probe->editWentAtOnce) << "the edit was sent while the fetch's reply was being handled";
    // The fetch's copy was held back by the edit's pin and asked for again after its answer.
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("refreshState") == refreshes + 1; }));
    ASSERT_TRUE(waitFor([&] { return core->activity()->pendingCount() == 0 && !core->activity()->isPinned("m1"); }));
    EXPECT_EQ(enrichmentOf(core, "m1"), kMine);
}

// A backfill answer marks the key and the older content arrives; a refused one leaves the key
// unmarked and may be tried again.
TEST_F(QueueSyncTest, BackfillFillsTheGapAndMarksTheKeyOnlyOnSuccess) {
    services_->putItem(kOwner, "inbox", "m5", kUnread);
    services_->archiveItem(kOwner, "inbox", "before-m5", "m4", kRead, {{"body", "older body"}});
    startOwner();
    auto core = openSynced("inbox");
    const std::string queueId = core->ownerNameAndId().queueId;
    auto made = std::make_shared<std::atomic<int>>(0);
    auto backfill = Tarvo::Q::Backfill::create(
        owner_->sender(), core, [queueId, made](const std::string& key, std::int32_t& application, std::string& text) {
            ++*made;
            application = QueueServices::kApplicationId;
            if (key == "nothing") return;
            Json::Value request;
            request["backfillQueue"]["queueId"] = queueId;
            request["backfillQueue"]["key"] = key;
            text = Json::writeString(Json::StreamWriterBuilder(), request);
        });

    services_->setErrorAnswer("backfillQueue", "Backfill unavailable");
    backfill->fill("before-m5");
    ASSERT_TRUE(waitFor([&] { return !backfill->isFilling("before-m5"); }));
    EXPECT_FALSE(backfill->mayHaveBackfilled("before-m5"));
    backfill->fill("nothing");
    EXPECT_FALSE(backfill->mayHaveBackfilled("nothing"));
    EXPECT_FALSE(backfill->isFilling("nothing"));

    services_->setErrorAnswer("backfillQueue", std::nullopt);
    backfill->fill("before-m5");
    backfill->fill("before-m5");  // in flight: nothing more
    ASSERT_TRUE(waitFor([&] { return backfill->mayHaveBackfilled("before-m5") && core->store()->hasEnrichment("m4"); }));
    EXPECT_EQ(*made, 3);
    std::string body;
    EXPECT_TRUE(core->store()->fetchContent("m4", "body", body));
    EXPECT_EQ(body, "older body");
    const Json::Value records = core->metaData()->getWithDefault("backfill", Json::Value());
    const std::string backfillId = records["before-m5"]["ids"][0].asString();
    std::string key;
    ASSERT_TRUE(backfill->getBackfillKey(backfillId, key));
    EXPECT_EQ(key, "before-m5");

    backfill->fill("before-m5");  // filled: no request
    EXPECT_EQ(*made, 3);
    backfill->onResync();
    EXPECT_FALSE(backfill->mayHaveBackfilled("before-m5"));
}

// Older installations marked a filled queue with "BackfilledBefore" = "true" in its metadata, or
// marked each filled folder item of another queue with a content item of that name. Migration
// turns the marks into records (so no fill is sent again for them) and removes them.
TEST_F(QueueSyncTest, OlderBackfillMarksBecomeRecordsAndAreRemoved) {
    services_->putItem(kOwner, "inbox", "m1", kUnread);
    services_->putItem(kOwner, "folders", "f1", R"({"name":"Sent"})");
    services_->putItem(kOwner, "folders", "f2", R"({"name":"Drafts"})");
    services_->putItem(kOwner, "folders", "f3", R"({"name":"Archive"})");
    startOwner();
    auto core = openSynced("inbox");
    auto folders = openSynced("folders");
    auto made = std::make_shared<std::atomic<int>>(0);
    auto backfill = Tarvo::Q::Backfill::create(owner_->sender(), core,
                                               [made](const std::string&, std::int32_t&, std::string&) { ++*made; });

    // The queue's own mark: a record for the empty key.
    core->metaData()->set("BackfilledBefore", "true");
    EXPECT_FALSE(backfill->mayHaveBackfilled(""));
    backfill->migrateLegacyBackfillStatus();
    EXPECT_TRUE(backfill->mayHaveBackfilled(""));
    std::string mark;
    EXPECT_FALSE(core->metaData()->get("BackfilledBefore", mark));
    backfill->fill("");
    EXPECT_EQ(*made, 0);
    // A mark that says otherwise only goes.
    core->metaData()->set("BackfilledBefore", "false");
    backfill->onResync();
    backfill->migrateLegacyBackfillStatus();
    EXPECT_FALSE(backfill->mayHaveBackfilled(""));
    EXPECT_FALSE(core->metaData()->get("BackfilledBefore", mark));

    // The other queue's item marks: records under the items' ids, marks cleared there.
    ASSERT_TRUE(folders->store()->addOrUpdateContent("f1", "BackfilledBefore", "true", false));
    ASSERT_TRUE(folders->store()->addOrUpdateContent("f2", "BackfilledBefore", "false", false));
    backfill->migrateLegacyBackfillStatus(folders);
    EXPECT_TRUE(backfill->mayHaveBackfilled("f1"));
    EXPECT_FALSE(backfill->mayHaveBackfilled("f2"));
    EXPECT_FALSE(backfill->mayHaveBackfilled("f3"));
    EXPECT_FALSE(folders->store()->hasContent("f1", "BackfilledBefore"));
    EXPECT_TRUE(folders->store()->hasContent("f2", "BackfilledBefore"));
    EXPECT_TRUE(folders->store()->hasEnrichment("f1"));
    backfill->fill("f1");
    EXPECT_EQ(*made, 0);
    backfill->fill("f3");
    EXPECT_EQ(*made, 1);  // not migrated: asked for (the maker gave no text, so nothing was sent)
}

// The journal is kept in the queue's file: requests pushed while offline survive a restart in
// their order (priority, then age) and go out in that order once connected.
TEST_F(QueueSyncTest, JournalKeepsItsOrderAcrossARestart) {
    const std::string key(32, '\x5a');
    const std::vector<std::string> expected = {R"({"echo":"a"})", R"({"echo":"b"})", R"({"echo":"c"})",
                                               R"({"echo":"d"})"};
    {
        auto offline = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), key);
        auto core = offline->findOrCreate(kOwner, "journal");
        const auto app = testgateway::JsonServices::kEchoApplicationId;
        EXPECT_EQ(core->activity()->pushRequest(5, app, "", 0), -1);
        core->activity()->pushRequest(5, app, expected[2], 0);
        platform::Clock::advance(1);
        core->activity()->pushRequest(5, app, expected[3], Tarvo::Q::Activity::kSendOnce);
        core->activity()->pushRequest(-10, app, expected[0], 0);
        core->activity()->pushRequest(-10, app, expected[1], 0);
    }
    {
        auto reopened = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), key);
        const auto journal = reopened->findOrCreate(kOwner, "journal")->activity()->journal();
        ASSERT_EQ(journal.size(), 4u);
        for (std::size_t i = 0; i < journal.size(); ++i) EXPECT_EQ(journal[i].second, expected[i]);
    }
    ASSERT_TRUE(login());
    auto online = Tarvo::Q::Manager::create(Tarvo::Sender::create(transport_), key);
    auto core = online->findOrCreate(kOwner, "journal");

    ASSERT_TRUE(waitFor([&] { return core->activity()->pendingCount() == 0; }));
    std::vector<std::string> sent;
    std::vector<std::int32_t> flags;
    for (const auto& frame : gateway_->receivedFrames()) {
        if (frame.applicationId != testgateway::JsonServices::kEchoApplicationId) continue;
        sent.push_back(frame.bodyText());
        flags.push_back(frame.flags);
    }
    EXPECT_EQ(sent, expected);
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_NE(flags[3] & 0x8, 0);
    EXPECT_EQ(flags[0] & 0x8, 0);
}

// Replies are routed by (application id, request name); kept ones reach a handler connected later.
TEST_F(QueueSyncTest, RepliesGoToTheHandlerOfTheirNameAndKeptOnesArriveLater) {
    startOwner();
    auto core = manager_->findOrCreate(kOwner, "routing");
    const auto app = testgateway::JsonServices::kEchoApplicationId;
    auto heard = std::make_shared<std::vector<std::string>>();
    auto heardMutex = std::make_shared<std::mutex>();
    auto handler = [heard, heardMutex](const Json::Value& request, const Json::Value& reply) {
        std::lock_guard lock(*heardMutex);
        heard->push_back(request.getMemberNames().front() + "=" + reply["echo"][request.getMemberNames().front()].asString());
    };
    core->activity()->connectOnResponse(app, "ping", handler, 0);
    core->activity()->connectOnResponse(app, "later", {}, Tarvo::Q::Activity::kKeepReplies);
    // One at a time: "later" has been kept by the time the first "ping" is handled.
    core->activity()->pushRequestDontKeep(0, app, R"({"later":"2"})", false);
    core->activity()->pushRequestDontKeep(0, app, R"({"ping":"1"})", false);
    core->activity()->pushRequestDontKeep(app, R"({"ping":"3"})");
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(*heardMutex);
        return heard->size() == 2;
    }));
    core->activity()->connectOnResponse(app, "later", handler, 0);
    std::lock_guard lock(*heardMutex);
    ASSERT_EQ(heard->size(), 3u);
    EXPECT_EQ(heard->back(), "later=2");
}

// What is kept for a later handler follows its flags (errors and replies apart), and a request
// asked to be de-duplicated is not queued again while the same one still waits.
TEST_F(QueueSyncTest, KeptOutcomesFollowTheirFlagsAndADuplicateWaitsOnce) {
    startOwner();
    auto core = manager_->findOrCreate(kOwner, "routing");
    const auto echo = testgateway::JsonServices::kEchoApplicationId;
    const auto failing = testgateway::JsonServices::kFailingApplicationId;
    auto heard = std::make_shared<std::vector<std::string>>();
    auto heardMutex = std::make_shared<std::mutex>();
    auto handler = [heard, heardMutex](const Json::Value& request, const Json::Value& reply) {
        const std::string name = request.getMemberNames().front();
        std::lock_guard lock(*heardMutex);
        heard->push_back(name + (reply.isMember("error") ? " error" : "=" + reply["echo"][name].asString()));
    };
    auto heardCopy = [heard, heardMutex] {
        std::lock_guard lock(*heardMutex);
        return *heard;
    };
    const auto activity = core->activity();
    activity->connectOnResponse(failing, "fail", {}, Tarvo::Q::Activity::kKeepErrors);
    activity->connectOnResponse(echo, "kept", {}, Tarvo::Q::Activity::kKeepErrors);
    activity->connectOnResponse(echo, "ping", handler, 0);

    // Held at the gateway: the first request stays out, so the others all wait behind it.
    gateway_->setHoldReplies(true);
    activity->pushRequestDontKeep(0, failing, R"({"fail":"notice"})", false);
    activity->pushRequestDontKeep(0, echo, R"({"kept":"1"})", false);
    activity->pushRequestDontKeep(0, echo, R"({"ping":"a"})", true);
    activity->pushRequestDontKeep(0, echo, R"({"ping":"a"})", true);
    activity->pushRequestDontKeep(0, echo, R"({"ping":"z"})", true);
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return heardCopy().size() >= 2; }));
    EXPECT_EQ(heardCopy(), (std::vector<std::string>{"ping=a", "ping=z"}));

    // The error was kept for the handler to come; the reply of a handler keeping errors only was not.
    activity->connectOnResponse(failing, "fail", handler, 0);
    activity->connectOnResponse(echo, "kept", handler, 0);
    EXPECT_EQ(heardCopy(), (std::vector<std::string>{"ping=a", "ping=z", "fail error"}));
}

// Queue names from the server only ever reach a path as hexadecimal, inside the data folder.
TEST_F(QueueSyncTest, HostileQueueNamesStayHexFileNamesInsideTheDataFolder) {
    const std::string key(32, '\x11');
    auto manager = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), key);
    const std::vector<std::string> names = {"../x", "/etc/passwd", std::string("a\0b", 3), "..", "", "\xc3\xa9t\xc3\xa9"};
    std::vector<std::shared_ptr<Tarvo::Q::Core>> cores;
    for (const auto& name : names) cores.push_back(manager->findOrCreate(kOwner, name));
    EXPECT_NE(cores[2], manager->findOrCreate(kOwner, "a"));
    EXPECT_EQ(cores[0], manager->findOrCreate(kOwner, "../x"));

    // Each queue file, and beside it only its own write-ahead log companions.
    std::vector<std::string> files;
    for (const auto& file : queue_test::filesStartingWith(queue_test::dataFolder(), "TarvoQ_")) {
        const bool companion = file.ends_with("-wal") || file.ends_with("-shm");
        const std::string base = companion ? file.substr(0, file.size() - 4) : file;
        if (!companion) files.push_back(file);
        else EXPECT_TRUE(std::filesystem::exists(queue_test::dataFolder() / base)) << file;
    }
    std::vector<std::string> expected;
    for (const auto& name : names) expected.push_back(Tarvo::Q::Core::fileName(kOwner, name));
    expected.push_back(Tarvo::Q::Core::fileName(kOwner, "a"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(Tarvo::Q::Core::fileName(kOwner, "../x"), "TarvoQ_4242_2e2e2f78.sqlite");
    EXPECT_EQ(Tarvo::Q::Core::fileName(kOwner, std::string("a\0b", 3)), "TarvoQ_4242_610062.sqlite");
    EXPECT_FALSE(std::filesystem::exists(queue_test::dataFolder().parent_path() / "x"));
}

// Log-off: no file of the synced queues or of the key store is left.
TEST_F(QueueSyncTest, WipeAllFilesLeavesNoFileOfTheUser) {
    services_->putItem(kOwner, "inbox", "m1", kUnread);
    startOwner();
    const std::weak_ptr<Tarvo::Q::Core> inbox = openSynced("inbox");
    const std::weak_ptr<Tarvo::Q::Core> alerts = manager_->findOrCreate(kOwner, "alerts");
    ASSERT_FALSE(queue_test::filesStartingWith(queue_test::dataFolder(), "TarvoQ_").empty());
    manager_.reset();
    owner_->keyStore()->lock();
    owner_.reset();
    // The wipe follows the end of the session: a queue's work still in flight (a sync's reply)
    // ends first, or it would write a journal beside the file just removed.
    ASSERT_TRUE(waitFor([&] { return inbox.expired() && alerts.expired(); }));
    KXATarvoManager::wipeAllFiles();
    EXPECT_TRUE(queue_test::filesStartingWith(queue_test::dataFolder(), "TarvoQ_").empty());
    EXPECT_TRUE(queue_test::filesStartingWith(queue_test::dataFolder(), "TarvoKeyStore_").empty());
}

// The next launch of a stored session opens a queue the device holds while it logs in: nothing
// reaches the server and no file is made for a queue the device never held. The first user of
// the queue then gets the open queue as one it opened itself: it sees what the device held
// before the first sync, and the queue catches up with the server.
TEST_F(QueueSyncTest, AQueueOpenedAheadIsStartedByItsFirstUserAsIfItOpenedIt) {
    services_->putItem(kOwner, "prefs", "p1", kUnread);
    startOwner();
    const std::weak_ptr<Tarvo::Q::Core> earlier = openSynced("prefs");
    owner_->stop();
    owner_.reset();
    manager_.reset();
    ASSERT_TRUE(waitFor([&] { return earlier.expired(); }));

    const auto owner = KXATarvoManager::create(kOwner, kUser, transport_);
    ASSERT_TRUE(owner->keyStore()->unlock());
    EXPECT_FALSE(owner->keyStore()->storedKey("never made"));
    const auto key = owner->keyStore()->storedKey(KXATarvoManager::kQueueKeyName);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, owner->keyStore()->key(KXATarvoManager::kQueueKeyName));
    const auto ahead = Tarvo::Q::Manager::create(owner->sender(), *key);
    const auto requestsBefore = services_->requests().size();
    ahead->openAhead(kOwner, "prefs");
    ahead->openAhead(kOwner, "never held");
    EXPECT_FALSE(std::filesystem::exists(Tarvo::Paths::databasePath(Tarvo::Q::Core::fileName(kOwner, "never held"))));
    EXPECT_EQ(services_->requests().size(), requestsBefore);

    services_->putItem(kOwner, "prefs", "p2", kUnread);
    std::optional<std::int64_t> heldWhenOpened;
    const auto core = ahead->findOrCreate(
        kOwner, "prefs", [&](const std::shared_ptr<Tarvo::Q::Core>& opened) { heldWhenOpened = opened->store()->count(); });
    EXPECT_EQ(heldWhenOpened, 1);
    EXPECT_TRUE(waitSynced(core, "prefs"));
    EXPECT_TRUE(core->store()->hasEnrichment("p2"));
    EXPECT_EQ(ahead->findOrCreate(kOwner, "prefs"), core);
}

// The key fetch fails when the service refuses it, and never reaches the service without a
// session; either way the manager stays empty, and only a refusal says the server answered (the
// start-up counts refusals alone against the session).
TEST_F(QueueSyncTest, AFailedKeyFetchSaysWhetherTheServerAnsweredAndLeavesTheManagerEmpty) {
    using Answer = KXATarvoManager::KeysAnswer;
    services_->setErrorAnswer("fetchQueueKeys", "No queue service");
    auto owner = KXATarvoManager::create(kOwner, kUser, transport_);
    const auto ask = [&] {
        auto result = std::make_shared<std::atomic<int>>(-1);
        owner->setupKeys([result](Answer answer) { *result = static_cast<int>(answer); });
        return waitFor([&] { return *result != -1; }) ? static_cast<Answer>(result->load()) : Answer::Confirmed;
    };
    EXPECT_EQ(ask(), Answer::NotDelivered);
    ASSERT_TRUE(login());
    EXPECT_EQ(ask(), Answer::Refused);
    EXPECT_FALSE(owner->manager());
    owner->syncQueues();  // no manager: nothing
    EXPECT_FALSE(owner->lastSyncTime());
}

}  // namespace
