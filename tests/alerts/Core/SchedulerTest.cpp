/*
 * Checks when submitted operations run, when they are dropped and what destroying a scheduler does
 * to them. The main-thread tests submit lambdas wrapped as operations, then drive the main run
 * loop by hand with pump() or advance(), so nothing runs between those calls and the order is
 * exact. The background test uses a real second thread instead and steers it with a mutex and a
 * condition variable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/alerts/Core/Scheduler.h"

// The threading kit on the virtual clock: coalescing, delays, order, destruction.

namespace {

using namespace DurirUzidido::Core;

constexpr double kStart = 1'700'000'000;

class FunctionOperation : public Operation {
public:
    FunctionOperation(std::string name, std::function<void(Operation&)> body)
        : Operation(std::move(name)), m_body(std::move(body)) {}
    void Run() override { m_body(*this); }

private:
    std::function<void(Operation&)> m_body;
};

std::shared_ptr<Operation> makeOp(const std::string& name, std::function<void(Operation&)> body) {
    return std::make_shared<FunctionOperation>(name, std::move(body));
}

class SchedulerTest : public ::testing::Test {
protected:
    // With the virtual clock, advance() moves time without waiting; TearDown puts the real clock
    // back for the next test.
    void SetUp() override { platform::Clock::useVirtual(platform::Date{kStart}); }
    void TearDown() override { platform::Clock::useReal(); }
    platform::RunLoop& loop() { return platform::RunLoop::main(); }
};

TEST_F(SchedulerTest, SinglePolicyCoalescesWaitingSubmissionsButAcceptsOneWhileRunning) {
    auto scheduler = MainSingleScheduler::Create("single");
    std::vector<std::string> ran;
    // The lambda copies the name pointer, since the loop variable changes before the operation
    // runs; ran is held by reference and outlives the pump.
    for (const char* name : {"a", "b", "c"}) scheduler->Execute(makeOp(name, [&ran, name](Operation&) { ran.push_back(name); }));
    // "a" is still waiting here, so "b" and "c" were dropped when submitted, not merely delayed.
    EXPECT_FALSE(scheduler->shouldExecute());
    loop().pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));

    // A submission made from inside the running operation is accepted.
    scheduler->Execute(makeOp("outer", [&](Operation&) {
        ran.push_back("outer");
        // By the time "outer" runs it no longer counts as waiting, so "inner" takes the free place
        // and the same pump runs it.
        scheduler->Execute(makeOp("inner", [&ran](Operation&) { ran.push_back("inner"); }));
    }));
    loop().pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "outer", "inner"}));
    EXPECT_TRUE(scheduler->shouldExecute());
}

TEST_F(SchedulerTest, DelayedBurstRunsOnceAtTheFirstCallsTime) {
    auto scheduler = MainSingleScheduler::Create("flush");
    std::vector<double> ranAt;
    auto op = [&] { return makeOp("flush", [&ranAt](Operation&) { ranAt.push_back(platform::Clock::now().secondsSince1970); }); };
    scheduler->ExecuteAfter(500, op());
    loop().advance(0.2);
    scheduler->ExecuteAfter(500, op());
    loop().advance(0.2);
    // The three calls come at 0, 0.2 and 0.4 seconds. If a later call restarted the delay, the run
    // would move to 0.9; if each kept its own, there would be runs at 0.5, 0.7 and 0.9.
    scheduler->ExecuteAfter(500, op());
    EXPECT_TRUE(ranAt.empty());
    loop().advance(0.1);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_DOUBLE_EQ(ranAt[0], kStart + 0.5);
    // Goes on to 1.5 seconds, past the times at which the second and third calls would have been
    // due.
    loop().advance(1.0);
    EXPECT_EQ(ranAt.size(), 1u);
}

TEST_F(SchedulerTest, MultiPolicyRunsEverySubmissionInOrder) {
    auto scheduler = MainMultiScheduler::Create("multi");
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) scheduler->Execute(makeOp("op", [&ran, i](Operation&) { ran.push_back(i); }));
    loop().pump();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SchedulerTest, DestroyedSchedulerRunsNoneOfItsWaitingSubmissions) {
    int ran = 0;
    {
        auto multi = MainMultiScheduler::Create("gone");
        for (int i = 0; i < 3; ++i) multi->Execute(makeOp("op", [&ran](Operation&) { ++ran; }));
        auto delayed = MainSingleScheduler::Create("gone-later");
        delayed->ExecuteAfter(100, makeOp("later", [&ran](Operation&) { ++ran; }));
    }
    // Both schedulers went with the inner scope. One second is well past the 100 ms delay, so a
    // submission that survived would show in the count.
    loop().advance(1.0);
    EXPECT_EQ(ran, 0);
}

TEST_F(SchedulerTest, OperationMayDropTheLastReferenceToItsOwnScheduler) {
    auto scheduler = MainMultiScheduler::Create("terminated");
    bool ranAfter = false;
    // The extra shared_ptr layer lets the operation and the test share one reference to the
    // scheduler, which the operation can clear from inside.
    auto self = std::make_shared<std::shared_ptr<MainMultiScheduler>>(scheduler);
    scheduler->Execute(makeOp("terminate", [self](Operation& op) {
        self->reset();  // the owner's Terminate inside a completion
        EXPECT_TRUE(op.IsCancelled());
    }));
    scheduler->Execute(makeOp("after", [&ranAfter](Operation&) { ranAfter = true; }));
    // Leaves *self as the last reference the test holds, so the reset inside the operation is what
    // lets the scheduler go, with "after" still queued.
    scheduler.reset();
    loop().pump();
    EXPECT_FALSE(*self);
    EXPECT_FALSE(ranAfter);
}

TEST_F(SchedulerTest, DestroyingABackgroundSchedulerWaitsForItsRunningOperation) {
    auto scheduler = BackgroundSingleScheduler::Create("background");
    std::mutex mutex;  // guards started, release, destroyed and returned
    std::condition_variable changed;
    bool started = false;
    bool release = false;
    bool destroyed = false;  // the destruction below has returned
    bool returned = false;
    bool destroyedWhileRunning = false;
    scheduler->Execute(makeOp("long", [&](Operation& op) {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        // Holds the operation until the test has seen it start; otherwise the destruction could
        // cancel it before it ever ran.
        changed.wait(lock, [&] { return release; });
        lock.unlock();
        while (!op.IsCancelled()) std::this_thread::yield();
        // Still running after the cancel: a destruction that did not wait returns in the meantime
        // and says so; one that waits cannot, and this hold simply runs out.
        lock.lock();
        // The wait gives up the mutex, so a destruction that returned early can set destroyed
        // within the 300 ms. It runs on the standard library's clock, so the fixture's virtual
        // clock does not shorten it.
        destroyedWhileRunning = changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return destroyed; });
        returned = true;
        changed.notify_all();
    }));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
        release = true;
        changed.notify_all();
    }
    scheduler.reset();  // cancels, then blocks until Run() returns
    std::unique_lock lock(mutex);
    // Read under the mutex straight after the destruction: false here means that reset() came back
    // while the operation was still in its hold.
    EXPECT_TRUE(returned);
    destroyed = true;
    changed.notify_all();
    // Whatever the outcome, the operation is done with this frame's locals before they go.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return returned; }));
    EXPECT_FALSE(destroyedWhileRunning);
}

}  // namespace
