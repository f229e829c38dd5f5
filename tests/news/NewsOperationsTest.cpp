/*
 * Takes two kinds of operation and a timed block executor through start, finish and cancel. The
 * operations' work ends with an explicit call, so the tests pump the main run loop until the
 * queue's operationCount drops to zero. Blocks may run on queue threads, hence the mutex and the
 * atomic pointer in the first test. The executor test puts a virtual clock in place and moves time
 * by hand, so its run times come out exact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/news/Utils/Operations/F2ConcurrentBlockOperation.h"
#include "src/news/Utils/Operations/F2DelayedBlockExecutor.h"
#include "src/news/Utils/Operations/F2NewsBlockConcurentOpeartion.h"

namespace {

using platform::dispatch::OperationQueue;

TEST(NewsOperationsTest, ConcurrentBlockOperationStaysExecutingUntilFinishedAndSkipsItsBlockWhenCancelled) {
    // Its block has returned, and the operation still runs until told it is done.
    auto byHand = F2ConcurrentBlockOperation::operationWithBlock([](F2ConcurrentBlockOperation&) {});
    byHand->start();
    EXPECT_TRUE(byHand->isExecuting());
    EXPECT_FALSE(byHand->isFinished());
    byHand->finished();
    EXPECT_TRUE(byHand->isFinished());

    auto queue = OperationQueue::create("news jobs");
    // One place fixes the order: the first block never calls finished, so neither of the others
    // can start before the test lets it go.
    queue->setMaxConcurrentOperationCount(1);
    std::mutex logMutex;  // guards log: the blocks run on the queue's threads
    std::vector<std::string> log;
    std::atomic<F2ConcurrentBlockOperation*> running{nullptr};
    auto first = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation& self) {
        std::lock_guard lock(logMutex);
        log.push_back("first");
        running = &self;
    });
    auto cancelled = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation&) {
        std::lock_guard lock(logMutex);
        log.push_back("cancelled");
    });
    auto last = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation& self) {
        {
            std::lock_guard lock(logMutex);
            log.push_back("last");
        }
        self.finished();
    });
    queue->addOperation(first);
    queue->addOperation(cancelled);
    queue->addOperation(last);
    // Cancelling cannot race with the start, as the first operation still holds the queue. The
    // entry stays queued, so the count below is 3, and it leaves in its turn without its block
    // running.
    cancelled->cancel();
    // The first holds the queue's one place while it runs.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return running.load() != nullptr; }, 10));
    EXPECT_TRUE(first->isExecuting());
    EXPECT_EQ(queue->operationCount(), 3u);
    // The work reports from another thread.
    platform::dispatch::Queue::global()->async([&] { running.load()->finished(); });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->operationCount() == 0; }, 10));
    std::lock_guard lock(logMutex);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(cancelled->isFinished());
}

TEST(NewsOperationsTest, BlockOperationFinishesThroughItsBlockOrWithAnErrorWithoutOne) {
    auto withBlock = std::make_shared<F2NewsBlockConcurentOpeartion>();
    std::weak_ptr<F2NewsBlockConcurentOpeartion> weak = withBlock;
    // A strong capture would make the operation own a block that owns the operation, and neither
    // would be freed.
    withBlock->setStartBlock([weak] {
        // Finishes later, as asynchronous work would.
        platform::dispatch::Queue::main()->async([weak] {
            if (auto op = weak.lock()) op->finishRequest();
        });
    });
    auto queue = OperationQueue::create();
    queue->addOperation(withBlock);
    withBlock.reset();  // kept alive by the queue and, once started, by itself
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->operationCount() == 0; }, 10));

    auto withoutBlock = std::make_shared<F2NewsBlockConcurentOpeartion>();
    // Without a start block, start itself finishes the operation and leaves an error, so no run
    // loop is needed here.
    withoutBlock->start();
    EXPECT_TRUE(withoutBlock->isFinished());
    ASSERT_TRUE(withoutBlock->error());
    EXPECT_EQ(withoutBlock->error()->code, 1);
    EXPECT_EQ(withoutBlock->error()->domain, F2NewsBlockConcurentOpeartion::kNoStartBlockDomain);

    bool ran = false;
    auto cancelled = std::make_shared<F2NewsBlockConcurentOpeartion>();
    cancelled->setStartBlock([&] { ran = true; });
    // An operation cancelled before its start still has to reach finished, with neither its block
    // run nor an error set.
    cancelled->cancel();
    cancelled->start();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(cancelled->isFinished());
    EXPECT_FALSE(cancelled->error());
}

TEST(NewsOperationsTest, DelayedExecutorRunsOneBlockPerIntervalThenStops) {
    platform::Clock::useVirtual(platform::Date{1000});
    auto executor = F2DelayedBlockExecutor::create(1.0);
    std::vector<double> ranAt;
    for (int i = 0; i < 3; ++i) executor->addBlock([&] { ranAt.push_back(platform::Date::now().secondsSince1970 - 1000); });
    executor->start();
    auto& loop = platform::RunLoop::main();
    loop.advance(0.5);
    EXPECT_TRUE(ranAt.empty());
    // Time goes from 0.5 to 3.5 and passes the ticks at 1, 2 and 3; a tick runs a single block
    // even when more are waiting.
    loop.advance(3.0);
    EXPECT_EQ(ranAt, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(executor->isRunning());
    loop.advance(1.0);  // the fourth tick finds the queue empty
    EXPECT_FALSE(executor->isRunning());

    // Cancel keeps the queue; a new start runs it.
    executor->addBlock([&] { ranAt.push_back(-1); });
    executor->start();
    executor->cancel();
    loop.advance(2.0);
    EXPECT_EQ(executor->pendingCount(), 1u);
    executor->start();
    loop.advance(1.0);
    EXPECT_EQ(ranAt.back(), -1);

    // Let go of while running: its timer leaves the run loop and the queued block never runs.
    executor->cancel();
    const std::size_t timers = loop.timerCount();
    executor->addBlock([&] { ranAt.push_back(-2); });
    executor->start();
    EXPECT_EQ(loop.timerCount(), timers + 1);
    executor.reset();
    EXPECT_EQ(loop.timerCount(), timers);
    loop.advance(2.0);
    EXPECT_EQ(ranAt.back(), -1);
    // The clock is shared by the whole process, so later tests would otherwise see virtual time.
    // The checks above are all EXPECTs, so this line is reached even when one fails.
    platform::Clock::useReal();
}

}  // namespace
