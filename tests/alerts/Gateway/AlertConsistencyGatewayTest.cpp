#include <gtest/gtest.h>

#include <algorithm>

#include "src/alerts/DataLayer/DataStream.h"
#include "src/datacore/TarvoQ/Store.h"
#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"

// Never lost, never doubled: actions before the streams exist, a server reset, another device's
// change. Each server entry is one alert with the server's flags.

namespace {

using namespace alerts_gateway_test;

TEST_F(AlertsGatewayTest, ActionBeforeTheFirstCompletionWaitsForTheStreams) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    manager_ = std::make_shared<Manager>(kOwner, first_.owner->manager(), Tarvo::Sender::create(transport_), ear_);
    const std::string enrichment = serverEnrichment("NOTIFICATIONS.ALRT.0", "ALRT-0002");
    Alert copy("ALRT-0002", {0, 0}, enrichment);
    manager_->Initialize();
    manager_->BookmarkAlert(nullptr, copy, true);  // the update runs on its own thread meanwhile
    EXPECT_TRUE(copy.IsStarred());
    ASSERT_TRUE(waitFor([&] { return !manager_->IsInitializing(); }, 20));
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 1; }));
    ASSERT_TRUE(waitFor([&] {
        return serverEnrichment("NOTIFICATIONS.ALRT.0", "ALRT-0002").find("STARRED") != std::string::npos;
    }));
    ASSERT_TRUE(settle([&] {
        const Alert* stored = storedAlert("ALRT:4A02-P");
        return stored && stored->IsStarred();
    }));
    EXPECT_EQ(storedCount("ALRT:4A02-P"), 1u);
    // After the completion an action goes to the stream at once.
    Alert again = *storedAlert("ALRT:4A02-P");
    manager_->BookmarkAlert(nullptr, again, false);
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 2; }));
}

TEST_F(AlertsGatewayTest, ServerResetAndAnotherDevicesChangeKeepOneAlertPerEntry) {
    ASSERT_NO_FATAL_FAILURE(startManager(0));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") != nullptr; }));
    const std::string queue = "NOTIFICATIONS.ALRT.0";
    // The server forgets its history: the next fetch replaces the queue, the store follows.
    queues_->putItem(kOwner, queue, "ALRT-0050",
                     store_test::market("4A50", 50, {}, "A new alert after the reset"));
    queues_->compact(kOwner, queue);
    queues_->pushSyncQueue(kOwner, queue);
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A50-P") != nullptr; }));
    for (const char* id : {"ALRT:4A01-P", "ALRT:4A02-P", "ALRT:4A03-P", "ALRT:4A04-P", "ALRT:4A05-P", "ALRT:4A50-P"}) {
        EXPECT_EQ(storedCount(id), 1u) << id;
    }
    // Another device starred an alert: the server's entry comes with its flags.
    std::string starred = serverEnrichment(queue, "ALRT-0003");
    starred.insert(1, R"("flags":["STARRED"],)");
    queues_->putItem(kOwner, queue, "ALRT-0003", starred, {}, true);
    ASSERT_TRUE(settle([&] {
        const Alert* stored = storedAlert("ALRT:4A03-P");
        return stored && stored->IsStarred();
    }));
    EXPECT_EQ(storedCount("ALRT:4A03-P"), 1u);
    // A server erase removes it.
    queues_->eraseItem(kOwner, queue, "ALRT-0003", true);
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A03-P") == nullptr; }));
}

}  // namespace

namespace {

using namespace alerts_gateway_test;

TEST_F(AlertsGatewayTest, FlagsTextAndEntriesThatAreNoObjectStillSendTheirStatus) {
    const std::string queue = "NOTIFICATIONS.ALRT.0";
    std::string withText = store_test::market("4A60", 60);
    withText.insert(1, R"("flags":"STARRED",)");
    queues_->putItem(kOwner, queue, "ALRT-0060", withText);
    ASSERT_NO_FATAL_FAILURE(startManager(5));
    ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A60-P") != nullptr; }));
    EXPECT_FALSE(storedAlert("ALRT:4A60-P")->IsStarred());  // a text is no list of flags

    // The flags text counts as absent: starring makes the list.
    Alert copy = *storedAlert("ALRT:4A60-P");
    manager_->BookmarkAlert(nullptr, copy, true);
    std::string local;
    ASSERT_TRUE(manager_->GetStream({0, 0})->GetCore()->store()->fetchEnrichment("ALRT-0060", local));
    EXPECT_NE(local.find(R"("flags":["STARRED"])"), std::string::npos) << local;
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 1; }));

    // An entry whose stored content is no JSON object goes out as for an entry outside the store.
    ASSERT_TRUE(settle([&] {
        std::string text;
        return manager_->GetStream({0, 5})->GetCore()->store()->fetchEnrichment("ALRT-0007", text);
    }));
    Alert opened("ALRT-0007", {0, 5}, store_test::market("4A07", 7));
    manager_->InteractedWithAlert(nullptr, opened);
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("UpdateNotifyStatusRequest") == 2; }));
    std::string stored;
    manager_->GetStream({0, 5})->GetCore()->store()->fetchEnrichment("ALRT-0007", stored);
    EXPECT_EQ(stored, "this entry is not JSON");
}


// Which of the eighteen streams run at a priority: dials above it are paused, the others run,
// from the start and after a lowered priority; no alert of a paused dial stays visible.
TEST_F(AlertsGatewayTest, StreamsRunUpToThePriorityAndPauseAbove) {
    const struct {
        int start;
        int lowered;  // -1: kept
        int running;  // the highest running dial
    } cases[] = {{0, -1, 0}, {5, -1, 5}, {5, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "->" + std::to_string(c.lowered));
        ASSERT_NO_FATAL_FAILURE(startManager(c.start));
        ASSERT_TRUE(settle([&] { return storedAlert("ALRT:4A05-P") != nullptr; }));
        if (c.lowered >= 0) {
            manager_->SetGlobalPriority(c.lowered);
            ASSERT_TRUE(waitFor([&] { return !manager_->IsInitializing(); }));
        }
        std::string pattern;
        std::string expected;
        for (int app = 0; app < 3; ++app) {
            for (int dial = 0; dial < 6; ++dial) {
                const auto stream = manager_->GetStream({app, dial});
                ASSERT_NE(stream, nullptr);
                pattern += stream->GetCore()->paused() ? 'p' : 'r';
                expected += dial > c.running ? 'p' : 'r';
            }
            pattern += ' ';
            expected += ' ';
        }
        EXPECT_EQ(pattern, expected);
        for (const auto& it : manager_->DebugGetVisibleAlerts()) EXPECT_LE(it->GetPriority(), c.running) << it->GetAlertId();
        stopManager();
    }
}

}  // namespace
