/*
 * Drives RunLoop, Timer and the Clock together, mostly through the main loop on the main thread.
 * The fixture sets a virtual clock, so timers come due only when a test moves the time:
 * loop().advance steps through the due dates and runs the work on the way, whereas Clock::advance
 * only shifts the time and leaves the loop to notice. pump handles what is ready now, runUntil
 * turns the loop until a condition holds or a real timeout passes, and run goes on until stop.
 * Callbacks append to a log, often stamped with the virtual time, and the expected order is
 * compared with it.
 */
#include "platform/foundation/RunLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoopEscape.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace {

using platform::Clock;
using platform::Date;
using platform::RunLoop;
using platform::Timer;

// Tests drive the main loop on the main thread under the virtual clock, and leave no timer behind.
class RunLoopTest : public ::testing::Test {
protected:
    // The base for all virtual times here; logged times are offsets from it.
    static constexpr double kStart = 1'000'000;

    void SetUp() override { Clock::useVirtual(Date{kStart}); }
    // The pump comes first so that work still queued runs before timers are counted. The real
    // clock is restored last, because a leftover timer dated near the virtual start would look
    // long overdue under it.
    void TearDown() override {
        loop().pump();
        EXPECT_EQ(loop().timerCount(), 0u) << "a test left a timer on the main loop";
        Clock::useReal();
    }

    static RunLoop& loop() { return RunLoop::main(); }
    static double elapsed() { return Clock::now().secondsSince1970 - kStart; }
    static std::string at(const std::string& what) {
        std::ostringstream out;
        out << what << '@' << elapsed();
        return out.str();
    }
};

TEST_F(RunLoopTest, TimersFireInOrderOfFireDateAsVirtualTimeAdvances) {
    struct TimerCase {
        const char* name;
        double interval;
        bool repeats;
    };
    // Scheduled in this order: at t=2 the ties fire as scheduled (A, C, D).
    const TimerCase cases[] = {
        {"A", 1, true}, {"B", 2.5, false}, {"C", 2, true}, {"D", 2, false}, {"E", 0.5, false},
    };
    std::vector<std::string> fired;
    std::vector<std::shared_ptr<Timer>> timers;
    for (const auto& c : cases) {
        timers.push_back(loop().scheduleTimer(c.interval, c.repeats, [&fired, name = std::string(c.name)](Timer&) {
            fired.push_back(at(name));
            // Work a timer queues runs at that timer's time, before the next timer.
            if (name == "E") loop().perform([&fired] { fired.push_back(at("e")); });
        }));
    }

    // The time stops at each fire date on the way to 5, so a callback reads its own due time and
    // not the final one.
    loop().advance(5);

    // "e" was queued by E and runs at 0.5, ahead of A at 1. A and C meet again at 4 and keep their
    // scheduling order, and A at 5 shows that a timer due exactly at the end still fires.
    EXPECT_EQ(fired, (std::vector<std::string>{"E@0.5", "e@0.5", "A@1", "A@2", "C@2", "D@2", "B@2.5", "A@3",
                                               "A@4", "C@4", "A@5"}));
    EXPECT_EQ(elapsed(), 5);
    EXPECT_TRUE(timers[0]->isValid());
    EXPECT_FALSE(timers[1]->isValid()) << "a one-shot timer is spent once fired";
    // The two repeating timers, A and C, are left and must be invalidated, or TearDown would
    // report them.
    EXPECT_EQ(loop().timerCount(), 2u);
    for (const auto& timer : timers) timer->invalidate();
}

TEST_F(RunLoopTest, RepeatingTimerDoesNotMakeUpMissedFires) {
    int fires = 0;
    const auto timer = loop().scheduleTimer(1, true, [&fires](Timer&) { ++fires; });
    // The jump passes the fire dates 1, 2 and 3 in one go.
    Clock::advance(3.5);  // a jump: the loop only sees it on its next turn

    EXPECT_EQ(loop().pump(), 1u);
    EXPECT_EQ(fires, 1);
    // The next date stays on the original one-second grid, so it is 4.0 and not 3.5 + 1 = 4.5.
    // Advancing by another half second is therefore enough for the second fire.
    EXPECT_DOUBLE_EQ(timer->fireDate().secondsSince1970 - kStart, 4.0);
    loop().advance(0.5);
    EXPECT_EQ(fires, 2);
    timer->invalidate();
}

TEST_F(RunLoopTest, LoopHoldsTimerAndItsCallbackUntilInvalidated) {
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> capturedWatch = captured;
    std::weak_ptr<Timer> timerWatch;
    int fires = 0;
    // Only a weak pointer to the timer is kept, so the loop is its sole owner. The callback holds
    // its own copy of captured, which becomes the last one after the reset below.
    timerWatch = loop().scheduleTimer(1, true, [&fires, captured](Timer& self) {
        if (++fires == 2) self.invalidate();  // from inside its own callback
    });
    captured.reset();
    EXPECT_FALSE(timerWatch.expired()) << "nobody but the loop holds it";

    loop().advance(5);

    // The callback invalidated its timer at t=2, so the remaining three seconds add nothing.
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(timerWatch.expired());
    EXPECT_TRUE(capturedWatch.expired()) << "an invalidated timer lets go of its callback";
}

TEST_F(RunLoopTest, TimerInvalidatedFromAnotherThreadNeverFires) {
    bool fired = false;
    const auto timer = loop().scheduleTimer(1, false, [&fired](Timer&) { fired = true; });
    // Joining at once guarantees that the invalidation is complete before the time moves.
    std::thread([timer] { timer->invalidate(); }).join();

    loop().advance(2);

    EXPECT_FALSE(fired);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, FireDateCanMoveAndFireRunsAtOnce) {
    std::vector<std::string> fired;
    const auto moved = loop().scheduleTimer(10, false, [&fired](Timer&) { fired.push_back(at("moved")); });
    // The date is absolute, so the start is added; the timer moves from 10 to 3 and falls within
    // the advance below.
    moved->setFireDate(Date{kStart + 3});
    const auto repeating = loop().scheduleTimer(2, true, [&fired](Timer&) { fired.push_back(at("repeating")); });
    repeating->fire();  // now, keeping its schedule

    loop().advance(4.5);

    // "repeating@0" comes from the explicit fire. The regular fires at 2 and 4 follow as if it had
    // not happened.
    EXPECT_EQ(fired, (std::vector<std::string>{"repeating@0", "repeating@2", "moved@3", "repeating@4"}));
    repeating->invalidate();

    bool oneShotFired = false;
    // This timer is never added to a loop; fire runs its callback directly and still uses up the
    // single shot.
    const auto oneShot = Timer::create(1, false, [&oneShotFired](Timer&) { oneShotFired = true; });
    oneShot->fire();
    EXPECT_TRUE(oneShotFired);
    EXPECT_FALSE(oneShot->isValid());
}

TEST_F(RunLoopTest, CancelledDelayedPerformsNeverRunWhileOtherTargetsDo) {
    // Only the addresses of these integers matter: they serve as the targets by which performs are
    // cancelled.
    int targetA = 0, targetB = 0, targetC = 0;
    std::vector<std::string> ran;
    loop().performAfter(0.5, [&ran] { ran.push_back("C"); }, &targetC);
    loop().cancelPerforms(&targetC);
    loop().performAfter(1, [&ran] { ran.push_back(at("A")); }, &targetA);
    loop().performAfter(3, [&ran] { ran.push_back(at("A-late")); }, &targetA);
    loop().performAfter(2, [&ran] { ran.push_back(at("B")); }, &targetB);
    // Registered under targetB, so cancelling targetA from inside it leaves both itself and B
    // untouched.
    loop().performAfter(1.5, [&] {
        ran.push_back(at("cancel-A"));
        loop().cancelPerforms(&targetA);
    }, &targetB);
    loop().performAfter(4, [&ran] { ran.push_back(at("untargeted")); });
    loop().cancelPerforms(nullptr);  // untargeted performs are not cancellable

    loop().advance(5);

    // A ran at 1, before the cancellation at 1.5, which then removed A-late. C was cancelled
    // before any time passed.
    EXPECT_EQ(ran, (std::vector<std::string>{"A@1", "cancel-A@1.5", "B@2", "untargeted@4"}));
}

TEST_F(RunLoopTest, BlocksPerformedFromManyThreadsRunInOrderOnTheLoopsThread) {
    constexpr int kProducers = 4;
    constexpr int kEach = 200;
    // These variables need no lock, because the blocks that touch them all run on the loop's own
    // thread; the producers merely queue.
    std::vector<std::vector<int>> received(kProducers);
    int total = 0;
    bool allOnMain = true;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                // p and i are captured by value, since the producer's loop has moved on by the
                // time the block runs.
                loop().perform([&, p, i] {
                    received[p].push_back(i);
                    allOnMain = allOnMain && platform::isMainThread() && loop().isCurrent();
                    ++total;
                });
            }
        });
    }
    const bool all = loop().runUntil([&] { return total == kProducers * kEach; }, 10);
    // Joining comes before the ASSERT, because leaving the test with a joinable std::thread would
    // terminate the process.
    for (auto& producer : producers) producer.join();

    ASSERT_TRUE(all);
    EXPECT_TRUE(allOnMain);
    for (const auto& sequence : received) {
        ASSERT_EQ(sequence.size(), static_cast<std::size_t>(kEach));
        // Blocks from different producers may interleave, but each producer's own 200 must arrive
        // in the order it queued them.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(sequence[i], i);
    }
}

TEST_F(RunLoopTest, RunUntilIsReentrantFromInsideAPerformedBlock) {
    std::vector<std::string> steps;
    bool innerRan = false;
    bool nestedResult = false;
    loop().perform([&] {
        steps.push_back("outer-start");
        loop().perform([&] {
            steps.push_back("inner");
            innerRan = true;
        });
        // The nested run takes over the same queue, so it first executes the block that was
        // already waiting and then "inner", whose flag ends it. The outer block resumes only after
        // that.
        nestedResult = loop().runUntil([&] { return innerRan; }, 5);
        steps.push_back("outer-end");
    });
    loop().perform([&] { steps.push_back("queued-before-inner"); });

    loop().pump();

    EXPECT_TRUE(nestedResult);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-start", "queued-before-inner", "inner", "outer-end"}));
}

TEST_F(RunLoopTest, SourceSeesPipeBecomeReadableUntilPausedOrRemoved) {
    int fds[2];
    // With a non-blocking pipe, a read in the callback cannot stall the loop when nothing is
    // there.
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::string received;
    bool hungUp = false;
    const auto id = loop().addSource(fds[0], POLLIN, [&](short revents) {
        char buffer[64];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        // A read returns 0 once the writing end is closed and -1 when no data is ready; only a
        // positive count may be used as a length.
        if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
        if (revents & POLLHUP) hungUp = true;
    });
    EXPECT_EQ(loop().pump(), 0u);

    // The write comes from another thread, so the loop may already be waiting when the pipe
    // becomes readable.
    std::thread writer([&] { ASSERT_EQ(write(fds[1], "ping", 4), 4); });
    EXPECT_TRUE(loop().runUntil([&] { return received == "ping"; }, 5));
    writer.join();

    // An event mask of zero pauses the source but keeps its id valid. The byte written next stays
    // in the pipe and arrives after the mask is set back, giving "pingx".
    loop().updateSource(id, 0);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_EQ(loop().pump(), 0u) << "a paused source is not served";
    loop().updateSource(id, POLLIN);
    EXPECT_TRUE(loop().runUntil([&] { return received == "pingx"; }, 5));

    // Closing the writing end makes poll report POLLHUP, which it does even though only POLLIN was
    // requested.
    close(fds[1]);
    EXPECT_TRUE(loop().runUntil([&] { return hungUp; }, 5));
    // The hang-up condition persists, so a pump that serves nothing proves the removal. The source
    // is removed before its descriptor is closed, as the system may give the same number to
    // another file.
    loop().removeSource(id);
    EXPECT_EQ(loop().pump(), 0u) << "a removed source is not served";
    close(fds[0]);
}

TEST_F(RunLoopTest, RunUntilTimesOutInRealTimeWhileVirtualTimeStands) {
    bool fired = false;
    // One virtual millisecond is far less than the timeout, so this timer would fire if waiting
    // moved the virtual clock.
    const auto timer = loop().scheduleTimer(0.001, false, [&fired](Timer&) { fired = true; });
    const auto start = std::chrono::steady_clock::now();

    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));

    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_FALSE(fired) << "virtual time did not move";
    EXPECT_EQ(elapsed(), 0);
    timer->invalidate();
}

TEST_F(RunLoopTest, RealClockTimerFiresWhenItsTimeComes) {
    Clock::useReal();
    bool fired = false;
    // The clock was switched beforehand because the fire date is counted from the current time.
    // The returned pointer can be dropped, as the loop keeps the timer.
    loop().scheduleTimer(0.02, false, [&fired](Timer&) { fired = true; });
    EXPECT_TRUE(loop().runUntil([&] { return fired; }, 5));
}

TEST_F(RunLoopTest, AnotherThreadsLoopWakesForPerformsAndForTheClock) {
    struct Shared {
        std::mutex changeMutex;  // guards the rest
        std::condition_variable changed;
        bool performedOnLoopThread = false;
        bool timerFired = false;
    };
    // Shared ownership keeps the mutex and flags alive for the callbacks on the other thread as
    // well.
    auto shared = std::make_shared<Shared>();
    std::promise<RunLoop*> ready;
    auto readyLoop = ready.get_future();
    std::thread owner([shared, ready = std::move(ready)]() mutable {
        RunLoop& own = RunLoop::current();
        own.scheduleTimer(10, false, [shared, &own](Timer&) {
            std::lock_guard lock(shared->changeMutex);
            shared->timerFired = true;
            shared->changed.notify_all();
            own.stop();
        });
        // The promise is fulfilled only after the timer is scheduled. The main thread waits for
        // it, so it cannot advance the clock before the timer's due date of ten seconds has been
        // worked out.
        ready.set_value(&own);
        own.run();
    });
    RunLoop* other = readyLoop.get();
    EXPECT_NE(other, &loop());
    EXPECT_FALSE(other->isCurrent());

    // The other loop may already be asleep in run, so queuing from here has to wake it.
    other->perform([shared, other] {
        std::lock_guard lock(shared->changeMutex);
        shared->performedOnLoopThread = other->isCurrent() && !platform::isMainThread();
        shared->changed.notify_all();
    });
    {
        std::unique_lock lock(shared->changeMutex);
        // Passing the condition to wait_for covers the case where the block ran and notified
        // before the wait began.
        EXPECT_TRUE(shared->changed.wait_for(lock, std::chrono::seconds(5), [&] { return shared->performedOnLoopThread; }));
        EXPECT_FALSE(shared->timerFired);
    }
    // The clock is shared by all loops, so moving it here must wake the sleeping loop to recheck
    // its timers.
    Clock::advance(10);
    {
        std::unique_lock lock(shared->changeMutex);
        EXPECT_TRUE(shared->changed.wait_for(lock, std::chrono::seconds(5), [&] { return shared->timerFired; }));
    }
    // The join returns because the timer's callback stopped its own loop and so ended run.
    owner.join();
}

TEST_F(RunLoopTest, StopEndsRunOnceEarlierWorkIsDone) {
    std::vector<int> ran;
    loop().perform([&ran] { ran.push_back(1); });
    // The stop is queued behind the first block, which therefore runs before the loop ends.
    loop().perform([] { loop().stop(); });
    loop().run();
    EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(RunLoopTest, CallbackExceptionsPropagateAndLeaveTheLoopUsable) {
    bool later = false;
    loop().perform([] { throw std::runtime_error("perform failed"); });
    loop().perform([&later] { later = true; });
    // The exception leaves pump at once, so the second block stays queued. The next pump counts
    // exactly one item: the failed block was taken off the queue and is not tried again.
    EXPECT_THROW(loop().pump(), std::runtime_error);
    EXPECT_FALSE(later);
    EXPECT_EQ(loop().pump(), 1u);
    EXPECT_TRUE(later);

    const auto timer = loop().scheduleTimer(1, false, [](Timer&) { throw std::runtime_error("timer failed"); });
    EXPECT_THROW(loop().advance(2), std::runtime_error);
    EXPECT_FALSE(timer->isValid()) << "a one-shot timer is spent even when it throws";
}

TEST_F(RunLoopTest, ResetRunsDueBlocksDropsTheRestAndTheLoopWorksOn) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::vector<std::string> ran;
    loop().perform([&] { ran.push_back("block"); });
    const auto timer = loop().scheduleTimer(1, true, [&](Timer&) { ran.push_back("timer"); });
    loop().performAfter(2, [&] { ran.push_back("delayed"); });
    loop().addSource(fds[0], POLLIN, [&](short) { ran.push_back("source"); });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    // A stop requested while nothing is running stays pending, and the reset has to clear it too.
    loop().stop();

    // The block runs (it is due now) and what it schedules goes with the rest.
    loop().perform([&] {
        ran.push_back("block 2");
        loop().performAfter(0, [&] { ran.push_back("scheduled by block 2"); });
    });
    // Four items are dropped: the repeating timer, the perform delayed by 2, the source and the
    // perform that block 2 schedules. The two queued blocks run and are not counted.
    EXPECT_EQ(loop().resetForTesting(), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"block", "block 2"}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().timerCount(), 0u);
    ran.clear();
    // Time passes both former due dates and the byte is still unread in the pipe, yet nothing may
    // run.
    loop().advance(5);
    EXPECT_TRUE(ran.empty());

    // The stop asked before the reset is forgotten: a run goes on until its own stop.
    loop().perform([&] {
        ran.push_back("after");
        loop().stop();
    });
    loop().run();
    EXPECT_EQ(ran, std::vector<std::string>{"after"});

    bool refusedOffThread = false;
    std::thread([&refusedOffThread] {
        // The exception is caught inside the thread, since one leaving a std::thread's function
        // would terminate the process.
        try {
            RunLoop::main().resetForTesting();
        } catch (const std::logic_error&) {
            refusedOffThread = true;
        }
    }).join();
    EXPECT_TRUE(refusedOffThread);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(RunLoopTest, MisuseIsRefused) {
    bool refusedOffThread = false;
    std::thread([&refusedOffThread] {
        try {
            RunLoop::main().pump();
        } catch (const std::logic_error&) {
            refusedOffThread = true;
        }
    }).join();
    // The flag can be a plain bool because it is read only after the join.
    EXPECT_TRUE(refusedOffThread);

    std::shared_ptr<RunLoop> otherLoop;  // kept past its thread, so its timer stays valid
    std::shared_ptr<Timer> foreign;
    std::thread([&] {
        // shared_from_this gives a share of ownership, without which the loop might end with its
        // thread.
        otherLoop = RunLoop::current().shared_from_this();
        foreign = otherLoop->scheduleTimer(1, false, [](Timer&) {});
    }).join();
    EXPECT_THROW(loop().add(foreign), std::logic_error) << "a timer belongs to one loop";
    foreign->invalidate();

    Clock::useReal();
    // Only virtual time can be moved by hand, so advance is refused under the real clock.
    EXPECT_THROW(loop().advance(1), std::logic_error);
}

// An exception that escapes a queued block or a timer reaches the loop's caller as it was, and is
// known there as one that escaped the loop's work; one thrown by the caller itself is not.
TEST_F(RunLoopTest, AnExceptionEscapingItsWorkIsKnownAsSuch) {
    // Schedules failing work, turns the loop and returns whether the exception it catches is
    // recognised as escaped work. The question is asked inside the handler, where
    // current_exception still refers to it.
    const auto escape = [](const std::function<void()>& schedule) {
        schedule();
        try {
            loop().advance(1);
        } catch (const std::runtime_error&) {
            return platform::runLoopWorkEscaped(std::current_exception());
        }
        ADD_FAILURE() << "nothing escaped";
        return false;
    };
    // The two calls cover both routes: a block run straight from the queue, and a delayed one that
    // comes due at 0.5, within the advance of 1.
    EXPECT_TRUE(escape([] { loop().perform([] { throw std::runtime_error("from a block"); }); }));
    EXPECT_TRUE(escape([] { loop().performAfter(0.5, [] { throw std::runtime_error("from a timer"); }); }));
    try {
        throw std::runtime_error("the caller's own");
    } catch (const std::runtime_error&) {
        // The type is the same as in the cases above, so recognition cannot rest on the type and
        // must come from the passage through the loop.
        EXPECT_FALSE(platform::runLoopWorkEscaped(std::current_exception()));
    }
    EXPECT_FALSE(platform::runLoopWorkEscaped(nullptr));
}

}  // namespace
