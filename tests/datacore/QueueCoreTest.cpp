// The queue core's own controls against the test gateway: mode reporting, the count and its
// listener, dropping a queue and disconnecting its listeners.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QueueSyncTestSupport.h"

namespace {

using queue_test::QueueGatewayTest;
using queue_test::StoreEar;
using transport_test::waitFor;

constexpr const char* kItem = R"({"subject":"Figures"})";

class QueueCoreTest : public QueueGatewayTest {
protected:
    // Every count the listener heard, thread-safe.
    struct CountEar {
        std::mutex earMutex;  // guards heard
        std::vector<std::optional<std::int64_t>> heard;
        std::vector<std::optional<std::int64_t>> all() {
            std::lock_guard lock(earMutex);
            return heard;
        }
    };
    static std::shared_ptr<CountEar> listenToCount(const std::shared_ptr<Tarvo::Q::Core>& core) {
        auto ear = std::make_shared<CountEar>();
        core->connectOnCountUpdate([ear](std::optional<std::int64_t> count) {
            std::lock_guard lock(ear->earMutex);
            ear->heard.push_back(count);
        });
        return ear;
    }
};

// With reporting on, every fetch tells the server whether the queue is in use; turning the queue
// inactive fetches at once so the server hears "HIDDEN". With reporting off no mode is sent.
TEST_F(QueueCoreTest, ModeReportingTellsTheServerVisibleAndHidden) {
    services_->putItem(kOwner, "inbox", "m1", kItem);
    startOwner();
    auto core = openSynced("inbox");
    EXPECT_EQ(services_->lastMode(kOwner, "inbox"), "");

    manager_->modeReporting(true);
    ASSERT_TRUE(waitFor([&] { return services_->lastMode(kOwner, "inbox") == "HIDDEN"; }));

    core->active(true);
    ASSERT_TRUE(waitFor([&] { return services_->lastMode(kOwner, "inbox") == "VISIBLE"; }));
    EXPECT_TRUE(core->active());

    core->active(false);
    ASSERT_TRUE(waitFor([&] { return services_->lastMode(kOwner, "inbox") == "HIDDEN"; }));

    // Off again: the next fetch carries no mode, so the last one recorded stays.
    manager_->modeReporting(false);
    const auto fetches = services_->countRequests("fetchQueueContent");
    core->active(true);
    ASSERT_TRUE(waitFor([&] { return services_->countRequests("fetchQueueContent") > fetches; }));
    ASSERT_TRUE(waitFor([&] { return !core->fetching(); }));
    EXPECT_EQ(services_->lastMode(kOwner, "inbox"), "HIDDEN");
    std::string lastFetch;
    for (const auto& request : services_->requests()) {
        if (request.find("fetchQueueContent") != std::string::npos) lastFetch = request;
    }
    EXPECT_EQ(lastFetch.find("\"mode\""), std::string::npos) << lastFetch;
}

// The server's count reaches the core and its listener; a count set on the device is reported
// with the next fetch and is not overwritten by an older server count meanwhile; an empty
// function removes the listener.
TEST_F(QueueCoreTest, CountComesFromTheServerAndTheDevicesCountIsReported) {
    services_->putItem(kOwner, "inbox", "m1", kItem);
    services_->setCount(kOwner, "inbox", 7);
    startOwner();
    // The manager may hand the listing over inside findOrCreate: the first count is read, and
    // the listener follows the changes after it.
    auto core = manager_->findOrCreate(kOwner, "inbox");
    ASSERT_TRUE(waitFor([&] { return core->count() == 7; }));
    ASSERT_TRUE(waitSynced(core, "inbox"));
    ASSERT_TRUE(waitFor([&] { return !core->fetching(); }));
    auto ear = listenToCount(core);

    core->count(3);
    EXPECT_EQ(core->count(), 3);
    ASSERT_TRUE(waitFor([&] { return services_->count(kOwner, "inbox") == 3; }));
    ASSERT_TRUE(waitFor([&] { return !core->fetching(); }));
    EXPECT_EQ(core->count(), 3);

    // Active use clears the count, and the server hears it.
    core->active(true);
    EXPECT_EQ(core->count(), 0);
    ASSERT_TRUE(waitFor([&] { return services_->count(kOwner, "inbox") == 0; }));

    services_->setCount(kOwner, "inbox", 12);
    services_->pushSyncQueue(kOwner, "inbox");
    // The listener runs just after the count is set: wait for it.
    ASSERT_TRUE(waitFor([&] { return ear->all().size() >= 3; }));
    EXPECT_EQ(core->count(), 12);
    EXPECT_EQ(ear->all(), (std::vector<std::optional<std::int64_t>>{3, 0, 12}));

    core->connectOnCountUpdate({});
    core->count(1);
    EXPECT_EQ(ear->all().size(), 3u);
}

// Dropping a listed queue empties it on the device, forgets its server id and count, and asks the
// server to remove it ("removeQueue"); a paused queue stays paused.
TEST_F(QueueCoreTest, DropEmptiesTheQueueAndAsksTheServerToRemoveIt) {
    services_->putItem(kOwner, "inbox", "m1", kItem);
    services_->setCount(kOwner, "inbox", 4);
    startOwner();
    auto core = openSynced("inbox");
    ASSERT_TRUE(core->store()->hasEnrichment("m1"));
    ASSERT_EQ(core->count(), 4);
    const std::string queueId = core->ownerNameAndId().queueId;
    core->paused(true);
    auto ear = listenToCount(core);

    core->drop();
    EXPECT_FALSE(core->store()->hasEnrichment("m1"));
    EXPECT_FALSE(core->hasSunk());
    EXPECT_EQ(core->sequence(), 0);
    EXPECT_EQ(core->count(), std::nullopt);
    EXPECT_EQ(ear->all(), (std::vector<std::optional<std::int64_t>>{std::nullopt}));
    EXPECT_TRUE(core->paused());
    ASSERT_TRUE(waitFor([&] { return !services_->hasQueue(kOwner, "inbox"); }));
    const auto requests = services_->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().find("removeQueue"), std::string::npos);
    EXPECT_NE(requests.back().find(queueId), std::string::npos);

    // A queue the server never listed has nothing to remove there.
    auto unlisted = manager_->findOrCreate(kOwner, "never-listed");
    unlisted->paused(true);
    const auto removals = services_->countRequests("removeQueue");
    unlisted->drop();
    EXPECT_FALSE(unlisted->hasSunk());
    EXPECT_EQ(unlisted->activity()->pendingCount(), 0u);
    EXPECT_EQ(services_->countRequests("removeQueue"), removals);
}

// A paused queue asks the server for nothing, a push included; the pause is kept in the queue's
// files, so a queue opened again after a restart is still paused; resuming fetches what came.
TEST_F(QueueCoreTest, PausedQueueFetchesNothingAndStaysPausedAfterARestart) {
    services_->putItem(kOwner, "inbox", "m1", kItem);
    services_->putItem(kOwner, "other", "o1", kItem);
    startOwner();
    auto core = openSynced("inbox");
    auto other = openSynced("other");
    const std::string queueId = core->ownerNameAndId().queueId;
    auto inboxFetches = [&] {
        const auto requests = services_->requests();
        return std::count_if(requests.begin(), requests.end(), [&](const std::string& r) {
            return r.find("fetchQueueContent") != std::string::npos && r.find(queueId) != std::string::npos;
        });
    };
    core->paused(true);
    const auto fetched = inboxFetches();

    services_->putItem(kOwner, "inbox", "m2", kItem);
    core->sync();
    EXPECT_EQ(core->activity()->pendingCount(), 0u);
    // A push for every queue: the one that is not paused fetches, the paused one does not.
    services_->putItem(kOwner, "other", "o2", kItem);
    services_->pushSync(kOwner);
    ASSERT_TRUE(waitFor([&] { return other->store()->hasEnrichment("o2"); }));
    EXPECT_EQ(core->activity()->pendingCount(), 0u);
    EXPECT_FALSE(core->store()->hasEnrichment("m2"));
    EXPECT_EQ(inboxFetches(), fetched);

    // Opened again from its files by a new manager.
    const std::string key = owner_->keyStore()->key(KXATarvoManager::kQueueKeyName);
    core.reset();
    other.reset();
    manager_.reset();
    owner_.reset();
    auto reopened = Tarvo::Q::Manager::create(Tarvo::Sender::create(transport_), key);
    auto again = reopened->findOrCreate(kOwner, "inbox");
    EXPECT_TRUE(again->paused());
    EXPECT_EQ(again->activity()->pendingCount(), 0u);
    again->paused(false);
    ASSERT_TRUE(waitFor([&] { return again->store()->hasEnrichment("m2"); }));
}

// After `disconnect` neither the store's listeners nor the sync-complete callback hear anything,
// while the queue keeps synchronising.
TEST_F(QueueCoreTest, DisconnectSilencesTheListenersButSyncGoesOn) {
    services_->putItem(kOwner, "inbox", "m1", kItem);
    startOwner();
    auto core = openSynced("inbox");
    auto ear = StoreEar::listen(core->store());
    auto completions = std::make_shared<std::atomic<int>>(0);
    core->connectOnSyncComplete([completions] { ++*completions; });

    services_->putItem(kOwner, "inbox", "m2", kItem);
    services_->pushSyncQueue(kOwner, "inbox");
    ASSERT_TRUE(waitFor([&] { return ear->heard("add:m2") && *completions >= 1; }));

    core->disconnect();
    ear->clear();
    const int completed = *completions;
    services_->putItem(kOwner, "inbox", "m3", kItem);
    services_->pushSyncQueue(kOwner, "inbox");
    ASSERT_TRUE(waitFor([&] { return core->store()->hasEnrichment("m3"); }));
    ASSERT_TRUE(waitSynced(core, "inbox"));
    ASSERT_TRUE(waitFor([&] { return !core->fetching(); }));
    EXPECT_TRUE(ear->lines().empty());
    EXPECT_EQ(*completions, completed);
}

}  // namespace
