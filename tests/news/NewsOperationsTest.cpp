#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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
    auto queue = OperationQueue::create("news jobs");
    queue->setMaxConcurrentOperationCount(1);
    std::vector<std::string> log;
    std::atomic<F2ConcurrentBlockOperation*> running{nullptr};
    auto first = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation& self) {
        log.push_back("first");
        running = &self;
    });
    auto cancelled = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation&) { log.push_back("cancelled"); });
    auto last = F2ConcurrentBlockOperation::operationWithBlock([&](F2ConcurrentBlockOperation& self) {
        log.push_back("last");
        self.finished();
    });
    queue->addOperation(first);
    queue->addOperation(cancelled);
    queue->addOperation(last);
    cancelled->cancel();
    EXPECT_FALSE(queue->waitUntilAllOperationsAreFinished(0.2));
    EXPECT_TRUE(first->isExecuting());
    EXPECT_EQ(queue->operationCount(), 3u);
    // The work reports from another thread.
    platform::dispatch::Queue::global()->async([&] { running.load()->finished(); });
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(10));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(cancelled->isFinished());
}

TEST(NewsOperationsTest, BlockOperationFinishesThroughItsBlockOrWithAnErrorWithoutOne) {
    auto withBlock = std::make_shared<F2NewsBlockConcurentOpeartion>();
    std::weak_ptr<F2NewsBlockConcurentOpeartion> weak = withBlock;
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
    withoutBlock->start();
    EXPECT_TRUE(withoutBlock->isFinished());
    ASSERT_TRUE(withoutBlock->error());
    EXPECT_EQ(withoutBlock->error()->code, 1);
    EXPECT_EQ(withoutBlock->error()->domain, F2NewsBlockConcurentOpeartion::kNoStartBlockDomain);

    bool ran = false;
    auto cancelled = std::make_shared<F2NewsBlockConcurentOpeartion>();
    cancelled->setStartBlock([&] { ran = true; });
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
    executor.reset();
    loop.advance(2.0);
    platform::Clock::useReal();
}

}  // namespace
