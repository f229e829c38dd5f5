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


// An update that moves a cluster's shown member back in time: the cluster still shows its most
// recent member, and the views see the change.
TEST_F(StoreTest, UpdateMovingTheShownMemberEarlierKeepsTheClusterShown) {
    struct Case {
        long movedTo;
        Lines visible;
        Lines viewLines;
        std::string rows;
    };
    const std::vector<Case> cases = {
        // Still the more recent: stays, in place.
        {15, {"NLRT:S2-P"}, {"rows -[0.0](NLRT:S2-P) +[]()", "new:0", "rows -[]() +[0.0](NLRT:S2-P)", "new:0"},
         "NLRT:S2-P"},
        // Now behind the other member: that member takes its place.
        {5, {"NLRT:S1-P"}, {"rows -[0.0](NLRT:S2-P) +[]()", "new:0", "rows -[]() +[0.0](NLRT:S1-P)", "new:1"},
         "NLRT:S1-P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movedTo);
        restart();
        initialize(5);
        auto all = view({1});
        put(1, 0, "n1", news("S1", "C-1", 10));
        put(1, 0, "n2", news("S2", "C-1", 20));
        flush();
        EXPECT_EQ(visibleIds(), (Lines{"NLRT:S2-P"}));
        ear.take();
        earOf(0).take();
        put(1, 0, "n2", news("S2", "C-1", c.movedTo));
        flush();
        EXPECT_EQ(visibleIds(), c.visible);
        EXPECT_EQ(earOf(0).take(), c.viewLines);
        EXPECT_EQ(rowsOf(*all), c.rows);
        Lines events = {"remove:NLRT:S2-P", "add:NLRT:S2-P"};
        if (c.visible.front() != "NLRT:S2-P") events.push_back("add:" + c.visible.front());
        events.push_back("counts");
        EXPECT_EQ(ear.take(), events);
        // A rebuild agrees with what the updates left.
        initialize(4);
        EXPECT_EQ(visibleIds(), c.visible);
    }
}

TEST_F(StoreTest, ClusterOnlyMemberMovedEarlierStaysShown) {
    initialize(5);
    auto all = view({1});
    put(1, 0, "n1", news("S1", "C-1", 10));
    flush();
    put(1, 0, "n1", news("S1", "C-1", 5));
    flush();
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:S1-P"}));
    EXPECT_EQ(rowsOf(*all), "NLRT:S1-P");
}

// A newer member on a paused dial hides nothing: the personal alert shows whichever came first,
// after the flushes and after a rebuild.
TEST_F(StoreTest, PausedClusterMemberHidesNoLiveOneWhateverTheOrder) {
    for (const bool pausedFirst : {true, false}) {
        SCOPED_TRACE(pausedFirst);
        restart();
        initialize();
        auto all = view({1});
        const auto paused = [&] { put(1, 3, "s1", news("SUG", "C-7", 20)); };
        const auto live = [&] { put(1, 0, "p1", news("PER", "C-7", 10)); };
        if (pausedFirst) {
            paused();
            flush();
            live();
        } else {
            live();
            flush();
            paused();
        }
        flush();
        EXPECT_EQ(visibleIds(), (Lines{"NLRT:PER-P"}));
        EXPECT_EQ(rowsOf(*all), "NLRT:PER-P");
        initialize(1);
        initialize(0);
        EXPECT_EQ(visibleIds(), (Lines{"NLRT:PER-P"}));
        // Raised to the paused dial, the more recent member wins.
        initialize(3);
        EXPECT_EQ(visibleIds(), (Lines{"NLRT:SUG-S"}));
    }
}

// Removing the shown member shows the next member on a live dial, never one on a paused dial.
TEST_F(StoreTest, RemovalShowsTheNextLiveMemberOnly) {
    initialize();
    auto all = view({1});
    put(1, 0, "l1", news("L1", "C-9", 10));
    flush();
    put(1, 3, "p1", news("P1", "C-9", 20));
    flush();
    put(1, 0, "l0", news("L0", "C-9", 5));
    flush();
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:L1-P"}));
    ear.take();
    erase(1, 0, "l1");
    flush();
    EXPECT_EQ(ear.take(), (Lines{"remove:NLRT:L1-P", "add:NLRT:L0-P", "counts"}));
    EXPECT_EQ(visibleIds(), (Lines{"NLRT:L0-P"}));
    EXPECT_EQ(rowsOf(*all), "NLRT:L0-P");
    // Only the paused member is left: nothing shows.
    erase(1, 0, "l0");
    flush();
    EXPECT_EQ(ear.take(), (Lines{"remove:NLRT:L0-P", "counts"}));
    EXPECT_TRUE(visibleIds().empty());
    EXPECT_EQ(rowsOf(*all), "");
}


// Two priority changes in a row: the views and the receiver hear one start each and one
// completion, after the later change has been carried out, whether the two ran as one update
// or the second waited for the first.
TEST_F(StoreTest, TwoPriorityChangesCompleteOnceWithTheLaterPriority) {
    initialize();
    put(0, 3, "a3", market("D3", 10));
    put(0, 5, "a5", market("D5", 20));
    flush();
    auto all = view({0});
    ear.take();
    manager->SetGlobalPriority(3);
    manager->SetGlobalPriority(5);
    EXPECT_TRUE(manager->IsInitializing());
    EXPECT_TRUE(all->IsInitializing());
    ASSERT_TRUE(loop().runUntil([&] { return !manager->IsInitializing(); }, 10));
    loop().pump();
    EXPECT_EQ(ear.take(), (Lines{"started", "started", "completed"}));
    EXPECT_FALSE(all->IsInitializing());
    EXPECT_EQ(visibleIds(), (Lines{"ALRT:D3-S", "ALRT:D5-S"}));
}


// The completion of each run as the runs hand it over, whatever their timing: a run that read the
// state before a later ask completes nothing, and of two runs that read the same state only the
// first announces the completion.
TEST_F(StoreTest, OnlyTheRunOfTheLatestAskCompletesAndOnlyOnce) {
    initialize();
    auto all = view({0});
    manager->Terminate();  // from here on the test hands over the runs' completions itself
    ear.take();
    manager->SetGlobalPriority(3);  // the second ask
    manager->SetGlobalPriority(5);  // the third
    EXPECT_EQ(ear.take(), (Lines{"started", "started"}));
    const struct {
        std::uint64_t asksRead;
        bool initializingAfter;
        Lines events;
    } runs[] = {
        {2, true, {}},               // read before the third ask: that one has still to run
        {3, false, {"completed"}},   // carried out the third
        {3, false, {}},              // read the same state: nothing new to announce
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.asksRead);
        manager->PerformCompletedUpdateTarvoQStreamsOnMainThread(run.asksRead);
        EXPECT_EQ(manager->IsInitializing(), run.initializingAfter);
        EXPECT_EQ(all->IsInitializing(), run.initializingAfter);
        EXPECT_EQ(ear.take(), run.events);
    }
}

}  // namespace
