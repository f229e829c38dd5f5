/*
 * Drives the throttled task and the run loop throttle under a virtual clock, so that intervals
 * pass at once and run times can be compared exactly. Requests go to the main queue, and nothing
 * queued there runs until the test pumps or advances the run loop. The fixture's task appends the
 * time of each run to a list, from which the tests read both the number and the moments of the
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/uihelpers/core/F2ThrottledTask/F2ThrottledTask.h"
#include "src/uihelpers/core/F2ThrottledTask/F2Throttling.h"

using platform::Clock;
using platform::Date;
using platform::RunLoop;

namespace {

// A task on the main queue under virtual time, recording the clock at each run.
class ThrottledTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::useVirtual(Date{1000}); }
    // The task is released first and the loop pumped after it, while the fixture that the task's
    // closure points to still exists. The real clock comes back last, so that leftover work is
    // still handled under virtual time.
    void TearDown() override {
        task.reset();
        RunLoop::main().pump();
        Clock::useReal();
    }
    void make(double threshold) {
        task = F2ThrottledTask::create([this] { runs.push_back(Clock::now().secondsSince1970 - 1000); },
                                       platform::dispatch::Queue::main(), threshold);
    }
    std::shared_ptr<F2ThrottledTask> task;
    // Seconds since the virtual start of 1000, so a run at clock time 1000.5 is stored as 0.5.
    std::vector<double> runs;
};

}  // namespace

// The first request runs at 0. Nine more arrive between 0.01 and 0.09 and share one run at 0.5, a
// full interval after the first run and not after the last request. At 0.39 it must still be
// waiting.
TEST_F(ThrottledTaskTest, BurstInsideTheIntervalGivesOneTrailingRun) {
    make(0.5);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    ASSERT_EQ(runs.size(), 1u);
    for (int i = 0; i < 9; ++i) {
        RunLoop::main().advance(0.01);
        task->requestExecutionImmediately(false);
    }
    RunLoop::main().advance(0.3);
    EXPECT_EQ(runs.size(), 1u);
    RunLoop::main().advance(1.0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1], 0.5, 1e-6);
}

TEST_F(ThrottledTaskTest, CancelBeforeTheQueueReachesItStopsTheRun) {
    make(0.5);
    task->requestExecutionImmediately(false);
    task->cancel();
    RunLoop::main().advance(1);
    EXPECT_TRUE(runs.empty());
}

// The immediate run at 0.1 moves the end of the interval from 0.5 to 0.6. The check at 0.55 lies
// between the two, so it would catch a task that still counted from the first run.
TEST_F(ThrottledTaskTest, ImmediateRunStartsANewInterval) {
    make(0.5);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    RunLoop::main().advance(0.1);
    task->requestExecutionImmediately(true);
    RunLoop::main().pump();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1], 0.1, 1e-6);
    task->requestExecutionImmediately(false);
    RunLoop::main().advance(0.45);
    EXPECT_EQ(runs.size(), 2u);
    RunLoop::main().advance(0.2);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[2], 0.6, 1e-6);
}

// A zero threshold adds no delay, yet three requests made before the queue gets to run are served
// by one run.
TEST_F(ThrottledTaskTest, ZeroThresholdRequestsQueuedBeforeARunShareIt) {
    make(0);
    task->requestExecutionImmediately(false);
    task->requestExecutionImmediately(false);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    EXPECT_EQ(runs.size(), 1u);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(ThrottledTaskTest, StatisticsCountAndResetWhenTurnedOff) {
    // The body moves the virtual clock by 0.01, which gives each run a measurable length: two runs
    // add up to 0.02. The immediate request and the first ordinary one share a run, hence three
    // requests but two executions.
    task = F2ThrottledTask::create([] { Clock::advance(0.01); }, platform::dispatch::Queue::main(), 0);
    task->setEnableStats(true);
    task->requestExecutionImmediately(true);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    EXPECT_EQ(task->executionCount(), 2);
    EXPECT_EQ(task->immediateRequestCount(), 1);
    EXPECT_EQ(task->throttledRequestCount(), 2);
    EXPECT_NEAR(task->executionTimeInSeconds(), 0.02, 1e-6);
    task->setEnableStats(false);
    task->setEnableStats(true);
    EXPECT_EQ(task->executionCount(), 0);
    EXPECT_EQ(task->throttledRequestCount(), 0);
}

TEST_F(ThrottledTaskTest, ReleasedTaskLeavesNoDeferredRun) {
    make(0.5);
    task->requestExecutionImmediately(false);
    RunLoop::main().pump();
    task->requestExecutionImmediately(false);
    // This pump lets the queue take up the second request, which then waits for the end of the
    // interval when the task is released.
    RunLoop::main().pump();
    task.reset();
    RunLoop::main().advance(1);
    EXPECT_EQ(runs.size(), 1u);
}

// Each call restarts the one second delay. The calls fall at 0, 0.1, 0.2, 0.3 and 0.4, so the
// action is due at 1.4: nothing has happened at 1.35, and one run has at 1.45.
TEST_F(ThrottledTaskTest, RunLoopThrottlingPerformsOnceAfterTheLastCall) {
    F2Throttling throttle;
    int performed = 0;
    for (int i = 0; i < 5; ++i) {
        throttle.performSelector("reload", 1.0, [&] { ++performed; });
        RunLoop::main().advance(0.1);
    }
    RunLoop::main().advance(0.85);
    EXPECT_EQ(performed, 0);
    RunLoop::main().advance(0.1);
    EXPECT_EQ(performed, 1);
}
