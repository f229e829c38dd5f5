/*
 * Checks that a block handed to f2RunBlockOnMainThread runs on the main thread, at once when
 * called from there and through the main run loop when called from another thread. The second
 * argument makes the caller wait until the block has run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/foundation/kxlib/F2RunOnMainThread.h"

namespace {

TEST(F2RunOnMainThreadTest, OnTheMainThreadTheBlockRunsAtOnceEvenWhenWaiting) {
    ASSERT_TRUE(platform::Thread::isMain());
    int runs = 0;
    // Queuing the block here and then waiting would hang, as the waiting thread is the one that
    // runs the loop.
    f2RunBlockOnMainThread([&runs] { ++runs; }, true);
    EXPECT_EQ(runs, 1);
    f2RunBlockOnMainThread([&runs] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(F2RunOnMainThreadTest, FromAnotherThreadTheBlockRunsOnTheMainThread) {
    std::atomic<int> ranOnMain{0};
    std::atomic<bool> waiterReturned{false};
    std::atomic<bool> ranBeforeReturn{false};

    std::thread noWait([&] {
        // A run on the wrong thread adds 100 instead of 1, so a final total of 2 proves two runs,
        // both on the main thread.
        f2RunBlockOnMainThread([&] { ranOnMain += platform::Thread::isMain() ? 1 : 100; });
    });
    noWait.join();  // returned without the main loop having run
    EXPECT_EQ(ranOnMain.load(), 0);

    std::thread waiting([&] {
        f2RunBlockOnMainThread([&] { ranOnMain += platform::Thread::isMain() ? 1 : 100; }, true);
        ranBeforeReturn = ranOnMain.load() == 2;
        waiterReturned = true;
    });
    // The loop has to run before the join. Joining first would block the main thread while the
    // other thread waits for it. The first, still queued block runs here too.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return waiterReturned.load(); }, 10));
    waiting.join();
    EXPECT_EQ(ranOnMain.load(), 2);
    EXPECT_TRUE(ranBeforeReturn.load());
}

}  // namespace
