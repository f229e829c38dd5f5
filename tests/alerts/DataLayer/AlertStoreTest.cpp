#include <gtest/gtest.h>

#include "tests/alerts/DataLayer/StoreTestSupport.h"

// The alert store: clusters, in-place updates, priorities, resynchronisation, bad entries.

namespace {

using namespace store_test;
using Lines = std::vector<std::string>;

TEST_F(StoreTest, InitializeWithoutSyncedQueuesCompletesAtOnce) {
    initialize();
    EXPECT_EQ(ear.take(), (Lines{"started", "completed"}));
    manager->SetGlobalPriority(0);  // the current value: nothing
    loop().pump();
    EXPECT_TRUE(ear.take().empty());
    // Terminated: a start is still announced, but no update runs and nothing completes.
    manager->Terminate();
    manager->SetGlobalPriority(3);
    loop().advance(1);
    EXPECT_EQ(ear.take(), (Lines{"started"}));
    EXPECT_TRUE(manager->IsInitializing());
}

TEST_F(StoreTest, NewsClusterShowsItsMostRecentMember) {
    initialize(5);
    auto all = view({1});
    ear.take();
    put(1, 0, "n1", news("S1", "C-100", 10));
    flush();
    put(1, 0, "n2", news("S2", "C-100", 20));
    flush();
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:S2-P"}));
    EXPECT_EQ(ear.take(), (Lines{"add:NLRT:S1-P", "counts", "add:NLRT:S2-P", "counts"}));
    EXPECT_EQ(earOf(0).take(), (Lines{"rows -[]() +[0.0](NLRT:S1-P)", "new:1", "rows -[0.0](NLRT:S1-P) +[]()",
                                      "new:0", "rows -[]() +[0.0](NLRT:S2-P)", "new:1"}));

    // An older member arriving later is stored and announced but reaches no view.
    put(1, 0, "n3", news("S3", "C-100", 5));
    flush();
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:S2-P"}));
    EXPECT_EQ(ear.take(), (Lines{"add:NLRT:S3-P", "counts"}));
    EXPECT_TRUE(earOf(0).take().empty());

    // Removing the visible member makes the cluster's front visible.
    erase(1, 0, "n2");
    flush();
    EXPECT_EQ(ear.take(), (Lines{"remove:NLRT:S2-P", "add:NLRT:S1-P", "counts"}));
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:S1-P"}));
    EXPECT_EQ(rowsOf(*all), "NLRT:S1-P");
}

TEST_F(StoreTest, UpdatesInPlaceAndClusterChanges) {
    initialize(5);
    put(1, 0, "n1", news("S1", "C-1", 10));
    flush();
    const Alert* stored = &manager->DebugGetAlerts().front();
    ear.take();
    put(1, 0, "n1", news("S1", "C-1", 30));
    flush();
    EXPECT_EQ(ear.take(), (Lines{"remove:NLRT:S1-P", "add:NLRT:S1-P", "counts"}));
    ASSERT_EQ(manager->DebugGetAlerts().size(), 1u);
    EXPECT_EQ(&manager->DebugGetAlerts().front(), stored);
    EXPECT_FALSE(stored->IsNewAlert());
    EXPECT_EQ(stored->GetTime(), alerts_test::kBase + 30);

    put(1, 0, "n1", news("S1", "C-2", 30));
    flush();
    EXPECT_EQ(ear.take(), (Lines{"remove:NLRT:S1-P", "add:NLRT:S1-P", "counts"}));
    ASSERT_EQ(manager->DebugGetAlerts().size(), 1u);
    EXPECT_EQ(manager->DebugGetAlerts().front().GetClusterId(), "C-2");
    EXPECT_TRUE(manager->DebugGetAlerts().front().IsNewAlert());
}

TEST_F(StoreTest, AnEntryWhoseAlertIdChangesStaysOneAlert) {
    initialize(5);
    put(0, 0, "a1", market("AAAA", 10));
    flush();
    put(0, 0, "a1", market("BBBB", 20));
    flush();
    ASSERT_EQ(manager->DebugGetAlerts().size(), 1u);
    EXPECT_EQ(manager->DebugGetAlerts().front().GetAlertId(), "ALRT:BBBB-P");
    EXPECT_EQ(visibleIds(), (Lines{"ALRT:BBBB-P"}));
    // The same alert in a personal and a suggested queue stays two alerts.
    put(0, 2, "a9", market("BBBB", 20));
    flush();
    EXPECT_EQ(visibleIds(), (Lines{"ALRT:BBBB-P", "ALRT:BBBB-S"}));
}

TEST_F(StoreTest, DialAbovePriorityIsStoredThenShownWhenRaised) {
    initialize(2);
    auto all = view({0});
    put(0, 4, "a4", market("D4", 10));
    flush();
    EXPECT_EQ(ear.take(), (Lines{"started", "completed", "add:ALRT:D4-S", "counts"}));
    EXPECT_TRUE(visibleIds().empty());
    EXPECT_EQ(rowsOf(*all), "");
    initialize(4);
    EXPECT_EQ(visibleIds(), (Lines{"ALRT:D4-S"}));
}

TEST_F(StoreTest, ResyncRemovesAsOneBatchThenAddsAsTheNext) {
    initialize(5);
    auto all = view({0});
    put(0, 0, "a1", market("A1", 1));
    put(0, 0, "a2", market("A2", 2));
    put(0, 1, "b1", market("B1", 3));
    flush();
    earOf(0).take();
    put(0, 0, "a3", market("A3", 4));  // queued, then dropped by the resync
    manager->OnRemoveAll(stream(0, 0));
    put(0, 0, "a1", market("A1", 1));
    put(0, 0, "a2", market("A2", 2));
    flush();
    EXPECT_EQ(earOf(0).take(), (Lines{"rows -[0.1,0.2](ALRT:A1-P,ALRT:A2-P) +[]()", "new:0",
                                      "rows -[]() +[0.1,0.2](ALRT:A1-P,ALRT:A2-P)", "new:2"}));
    EXPECT_EQ(rowsOf(*all), "ALRT:B1-S ALRT:A2-P ALRT:A1-P");
}

TEST_F(StoreTest, EmptyFlushIsSilentAndBadEntriesAreSkipped) {
    initialize(5);
    ear.take();
    manager->PerformFlushIncrementalQueueOnMainThread();
    EXPECT_TRUE(ear.take().empty());
    put(0, 0, "bad", "{not json");
    put(0, 0, "ok", market("OK", 1));
    put(0, 0, "late", "{\"itemMetaData\":\"{}\"}");
    flush();
    EXPECT_EQ(ear.take(), (Lines{"add:ALRT:OK-P", "counts"}));
    erase(0, 0, "never-stored");
    flush();
    EXPECT_EQ(ear.take(), (Lines{"counts"}));
}

}  // namespace
