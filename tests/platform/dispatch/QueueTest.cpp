/*
 * Checks the order, threads and timing of blocks given to serial, global and main queues, and of
 * groups that wait for such blocks. Blocks on pool threads signal the test through a shared flag
 * with a bounded wait, while blocks for the main queue run only when the test pumps the main run
 * loop itself. A closing `sync` on a serial queue is used as a barrier: it returns after
 * everything submitted earlier has run, which makes the results readable without a lock. The delay
 * tests put the process on a virtual clock and have to put the real one back.
 */
#include "platform/dispatch/Queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Group.h"
#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"

namespace {

using platform::Clock;
using platform::Date;
using platform::RunLoop;
using platform::dispatch::Group;
using platform::dispatch::Queue;

// A one-way signal between threads, held by shared_ptr so that the side that sets it may still be
// inside `set` when the waiter has moved on.
class DispatchTestFlag {
public:
    static std::shared_ptr<DispatchTestFlag> create() { return std::make_shared<DispatchTestFlag>(); }
    void set() {
        std::lock_guard lock(setMutex_);
        set_ = true;
        // Notifying under the lock means the waiter can't return before this thread lets go of the
        // mutex.
        changed_.notify_all();
    }
    bool waitFor(double seconds) {
        std::unique_lock lock(setMutex_);
        // The condition is tested before sleeping and after each wake-up, so a flag set before the
        // wait isn't missed and a spurious wake-up doesn't count. False means the time ran out.
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return set_; });
    }
    bool isSet() {
        std::lock_guard lock(setMutex_);
        return set_;
    }

private:
    std::mutex setMutex_;  // guards set_
    std::condition_variable changed_;
    bool set_ = false;
};

TEST(QueueTest, SerialQueueKeepsEachProducersOrderAndRunsOneBlockAtATime) {
    constexpr int kProducers = 8;
    constexpr int kEach = 300;
    const auto queue = Queue::serial("test.order");
    std::atomic<int> inFlight{0};
    std::atomic<int> overlaps{0};
    std::vector<std::vector<int>> received(kProducers);  // touched only by the queue's blocks
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                // Captures `p` and `i` by value: an asynchronous block may run long after this
                // turn of the loop is over.
                auto block = [&, p, i] {
                    // If two blocks ever ran together, the second would count itself as 2 and be
                    // recorded as an overlap.
                    if (++inFlight != 1) ++overlaps;
                    received[p].push_back(i);
                    --inFlight;
                };
                // Now and then synchronously: sync must wait its turn and keep the others out too.
                if (i % 50 == 0) {
                    // Taken for i = 0, 50, 100, 150, 200 and 250, so each producer mixes 6
                    // synchronous blocks with 294 asynchronous ones.
                    queue->sync(block);
                } else {
                    queue->async(block);
                }
            }
        });
    }
    // All producers must have finished submitting before the barrier below, or blocks could still
    // arrive behind it.
    for (auto& producer : producers) producer.join();
    queue->sync([] {});  // everything submitted before it has run

    EXPECT_EQ(overlaps.load(), 0);
    std::vector<int> expected(kEach);
    std::iota(expected.begin(), expected.end(), 0);
    // Each producer must find its own 0 to 299 in order; how the eight sequences interleave is
    // left open.
    for (const auto& sequence : received) EXPECT_EQ(sequence, expected);
}

TEST(QueueTest, MainQueueRunsOnTheMainThreadOnlyWhenTheMainLoopIsPumped) {
    const auto posted = DispatchTestFlag::create();
    std::atomic<bool> ran{false};
    bool onMainThread = false;
    bool mainIsCurrent = false;
    Queue::global()->async([&, posted] {
        Queue::main()->async([&] {
            onMainThread = platform::isMainThread();
            mainIsCurrent = Queue::main()->isCurrent();
            ran = true;
        });
        // Set after the block has been handed to the main queue, so once the wait below succeeds
        // the block is known to be queued, and not running is down to the loop.
        posted->set();
    });
    ASSERT_TRUE(posted->waitFor(5));
    EXPECT_FALSE(ran.load()) << "nothing serves the main queue until the main loop runs";

    EXPECT_GE(RunLoop::main().pump(), 1u);

    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(mainIsCurrent);
}

TEST(QueueTest, GlobalQueueRunsBlocksAtTheSameTime) {
    const auto firstStarted = DispatchTestFlag::create();
    const auto secondStarted = DispatchTestFlag::create();
    const auto overlapped = DispatchTestFlag::create();
    // The flags are captured by value, so the blocks keep them alive even if one is still running
    // when the test returns.
    Queue::global()->async([=] {
        firstStarted->set();
        // Each block waits for the other to start. Were they run one after the other, this wait
        // would time out after 5 seconds and `overlapped` would stay unset.
        if (secondStarted->waitFor(5)) overlapped->set();
    });
    Queue::global(platform::dispatch::Priority::Low)->async([=] {
        secondStarted->set();
        firstStarted->waitFor(5);
    });
    EXPECT_TRUE(overlapped->waitFor(10)) << "the second block had to wait for the first";
}

TEST(QueueTest, AJobOnAnIdlePoolGoesToTheThreadThatWentIdleLast) {
    // Several threads in the pool, all idle again.
    const auto release = DispatchTestFlag::create();
    std::atomic<int> started{0};
    // Every block holds its thread until released, so four started blocks mean four threads are in
    // use at once.
    for (int i = 0; i < 4; ++i) Queue::global()->async([=, &started] {
        ++started;
        release->waitFor(10);
    });
    while (started < 4) std::this_thread::yield();
    release->set();
    ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
    // Jobs one after the other, as a list's fetches come: each runs where the last one ran.
    std::mutex idsMutex;  // guards ids
    std::vector<std::thread::id> ids;
    for (int i = 0; i < 12; ++i) {
        Queue::global(platform::dispatch::Priority::Low)->async([&] {
            std::lock_guard lock(idsMutex);
            ids.push_back(std::this_thread::get_id());
        });
        // The next job is submitted only once the pool is idle again, so each one has a free
        // choice among the idle threads. Without this wait, two jobs could overlap and need two
        // threads.
        ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
    }
    std::lock_guard lock(idsMutex);
    ASSERT_EQ(ids.size(), 12u);
    // Twelve equal ids show that the same thread is picked again each time; taking turns among the
    // idle threads would give several.
    for (const auto& id : ids) EXPECT_EQ(id, ids.front());
}

TEST(QueueTest, WaitingForThePoolAtExitEndsWhenItsLastJobsAreDone) {
    // A job held up past the wait: the wait gives up and says so.
    const auto release = DispatchTestFlag::create();
    const auto serialDone = DispatchTestFlag::create();
    Queue::global()->async([=] { release->waitFor(30); });
    // The held job outlasts the 50 milliseconds, so the wait has to return false rather than block
    // until the job ends.
    EXPECT_FALSE(platform::dispatch::waitForPoolIdle(std::chrono::milliseconds(50)));
    // Released, and with a serial queue's chain still to run behind it: the wait sees all of it.
    const auto serial = Queue::serial("exit-wait");
    for (int i = 0; i < 3; ++i) serial->async([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    serial->async([=] { serialDone->set(); });
    // Released only after the serial blocks are submitted, so the next wait starts with all the
    // work already handed over.
    release->set();
    EXPECT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(30)));
    // Asks without waiting: an idle pool must already mean that the last block of the chain has
    // run, including links that were still queued when the wait began.
    EXPECT_TRUE(serialDone->isSet());
}

TEST(QueueTest, SyncRunsOnTheCallingThreadAndReportsWhatTheBlockThrows) {
    const auto queue = Queue::serial("test.sync");
    std::thread::id ranOn;
    queue->sync([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The exception crosses from the block to the caller of `sync`. The call after it shows that
    // the queue was given up on the way out.
    EXPECT_THROW(queue->sync([] { throw std::runtime_error("failed"); }), std::runtime_error);
    bool ranAfterThrow = false;
    queue->sync([&] { ranAfterThrow = true; });
    EXPECT_TRUE(ranAfterThrow) << "a block that threw must not keep the queue";

    bool refusedSelfSync = false;
    queue->sync([&] {
        try {
            // Waiting here for the queue's own running block would never end, so the call throws
            // instead of blocking.
            queue->sync([] {});
        } catch (const std::logic_error&) {
            refusedSelfSync = true;
        }
    });
    EXPECT_TRUE(refusedSelfSync);

    // Onto the main queue from another thread: the caller waits until the main loop serves it.
    std::atomic<bool> workerDone{false};
    bool ranOnMain = false;
    bool errorReachedWorker = false;
    // The main thread has to stay free to pump its loop, so the waiting is done by a second
    // thread. If the main thread joined it without pumping, both would wait for ever.
    std::thread worker([&] {
        Queue::main()->sync([&] { ranOnMain = platform::isMainThread(); });
        try {
            Queue::main()->sync([] { throw std::runtime_error("failed on main"); });
        } catch (const std::runtime_error&) {
            errorReachedWorker = true;
        }
        workerDone = true;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return workerDone.load(); }, 5));
    // Joined before the plain flags are read, so the worker's writes are complete and visible
    // here.
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(errorReachedWorker);
}

TEST(QueueTest, IsCurrentNamesTheQueueWhoseBlockIsRunning) {
    const auto outer = Queue::serial("test.outer");
    const auto inner = Queue::serial("test.inner");
    EXPECT_TRUE(Queue::main()->isCurrent()) << "the main thread serves the main queue";
    EXPECT_FALSE(outer->isCurrent());
    outer->sync([&] {
        EXPECT_TRUE(outer->isCurrent());
        EXPECT_FALSE(Queue::main()->isCurrent());
        // A synchronous block runs on the same thread as its caller, so the answer can't come from
        // the thread alone: the innermost queue is current, and the outer one becomes current
        // again when the inner block returns.
        inner->sync([&] {
            EXPECT_TRUE(inner->isCurrent());
            EXPECT_FALSE(outer->isCurrent());
        });
        EXPECT_TRUE(outer->isCurrent());
    });

    const auto done = DispatchTestFlag::create();
    std::atomic<bool> globalIsCurrent{false};
    // Starts as true, so the check for false below can pass only if the block has really stored
    // its answer.
    std::atomic<bool> mainIsCurrentThere{true};
    Queue::global()->async([&, done] {
        globalIsCurrent = Queue::global()->isCurrent();
        mainIsCurrentThere = Queue::main()->isCurrent();
        done->set();
    });
    ASSERT_TRUE(done->waitFor(5));
    EXPECT_TRUE(globalIsCurrent.load());
    EXPECT_FALSE(mainIsCurrentThere.load());
    EXPECT_EQ(outer->label(), "test.outer");
}

// Time stands still in these tests until they advance it, so delays are exact and cost no real
// waiting. The clock is shared by the whole process, which is why TearDown restores the real one.
class DispatchAfterTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::useVirtual(Date{2'000'000}); }
    void TearDown() override { Clock::useReal(); }
};

TEST_F(DispatchAfterTest, MainQueueAfterWaitsForTheVirtualClock) {
    bool ran = false;
    Queue::main()->after(2, [&ran] { ran = true; });
    RunLoop::main().advance(1.9);
    EXPECT_FALSE(ran);
    // 1.9 and 0.2 make 2.1, past the delay of 2. The loop's own `advance` also runs what has come
    // due, so no separate pump is needed.
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(ran);
}

TEST_F(DispatchAfterTest, SerialQueueAfterWaitsForTheVirtualClock) {
    const auto queue = Queue::serial("test.after");
    const auto early = DispatchTestFlag::create();
    const auto late = DispatchTestFlag::create();
    std::vector<std::string> ran;  // touched only by the queue's blocks
    queue->after(2, [&ran, late] {
        ran.push_back("late");
        late->set();
    });
    // Submitted second but due first: delayed blocks are ordered by their due time, not by the
    // order of the calls.
    queue->after(1, [&ran, early] {
        ran.push_back("early");
        early->set();
    });

    // At 1.5 the block due at 1 may run and the one due at 2 may not; the further second below
    // brings the clock to 2.5. The blocks run on other threads, hence the flags waited for in real
    // time.
    Clock::advance(1.5);
    ASSERT_TRUE(early->waitFor(5));
    // The late block is not due: the timer thread cannot have handed it over.
    queue->sync([&ran] { EXPECT_EQ(ran, std::vector<std::string>{"early"}); });

    Clock::advance(1);
    ASSERT_TRUE(late->waitFor(5));
    queue->sync([&ran] { EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"})); });
}

TEST(GroupTest, NotifyComesAfterEveryMemberHasLeft) {
    constexpr int kMembers = 10;
    const auto group = Group::create();
    std::atomic<int> done{0};
    for (int i = 0; i < kMembers; ++i) group->async(Queue::global(), [&done] { ++done; });
    // Balanced by the `leave` below. Until then the group isn't empty, even when all ten blocks
    // are done.
    group->enter();  // a member outside any queue
    int doneAtNotify = -1;
    bool notified = false;
    group->notify(Queue::main(), [&] {
        doneAtNotify = done.load();
        notified = true;
    });

    EXPECT_FALSE(group->wait(0.05)) << "times out in real time while a member is out";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load() == kMembers; }, 5));
    // Gives a notification sent too early the chance to run; without this pump the check that
    // follows could pass merely because the main queue wasn't served.
    RunLoop::main().pump();
    EXPECT_FALSE(notified);

    group->leave();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return notified; }, 5));
    EXPECT_EQ(doneAtNotify, kMembers);
    EXPECT_TRUE(group->wait(0));

    bool notifiedWhenEmpty = false;
    // With no member left to wait for, the block is handed over at once, but still through the
    // main queue, so it runs in the next pump.
    group->notify(Queue::main(), [&] { notifiedWhenEmpty = true; });
    RunLoop::main().pump();
    EXPECT_TRUE(notifiedWhenEmpty);
    // The group is empty here, so there is no `enter` left for this call to balance.
    EXPECT_THROW(group->leave(), std::logic_error);
}

TEST(GroupTest, WaitReturnsOnceAllMembersAreDone) {
    const auto group = Group::create();
    const auto release = DispatchTestFlag::create();
    std::atomic<int> done{0};
    for (int i = 0; i < 3; ++i) {
        // Each member has a serial queue of its own, so the three can wait side by side and the
        // group has to follow blocks across several queues.
        group->async(Queue::serial("test.group." + std::to_string(i)), [&done, release] {
            release->waitFor(5);
            ++done;
        });
    }
    // All three blocks are held by the flag, so this short wait must fail; only then does the
    // success after the release mean anything.
    EXPECT_FALSE(group->wait(0.02));
    release->set();
    EXPECT_TRUE(group->wait(5));
    EXPECT_EQ(done.load(), 3);
}

}  // namespace
