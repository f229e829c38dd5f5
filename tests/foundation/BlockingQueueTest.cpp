#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/foundation/kxcpplib/threading/BlockingQueue.h"
#include "tests/foundation/ThreadingTestSupport.h"

using threading_test::waitFor;
using namespace std::chrono_literals;

TEST(BlockingQueueTest, ItemsComeOutOldestFirstAndTheEventFollowsTheContents) {
    BlockingQueue<std::string> queue;
    EXPECT_FALSE(queue.hasItems());
    for (const char* item : {"A", "B", "C"}) queue.push(item);
    EXPECT_TRUE(queue.hasItems());
    EXPECT_EQ(queue.pop(), "A");
    EXPECT_EQ(queue.pop(), "B");
    EXPECT_EQ(queue.pop(), "C");
    EXPECT_FALSE(queue.hasItems());
    EXPECT_EQ(queue.size(), 0u);
}

TEST(BlockingQueueTest, PopBlocksUntilAPushFromAnotherThread) {
    BlockingQueue<std::shared_ptr<int>> queue;
    std::atomic<int> got{0};
    std::thread consumer([&] { got = *queue.pop(); });
    EXPECT_FALSE(waitFor([&] { return got.load() != 0; }, 30ms));
    queue.push(std::make_shared<int>(42));
    consumer.join();
    EXPECT_EQ(got.load(), 42);
    EXPECT_FALSE(queue.hasItems());
}

TEST(BlockingQueueTest, TwoConsumersEachTakeOneItem) {
    BlockingQueue<int> queue;
    std::atomic<int> sum{0};
    std::atomic<int> done{0};
    std::thread first([&] { sum += queue.pop(); ++done; });
    std::thread second([&] { sum += queue.pop(); ++done; });
    queue.push(1);
    ASSERT_TRUE(waitFor([&] { return done.load() == 1; }));
    EXPECT_FALSE(waitFor([&] { return done.load() == 2; }, 30ms)) << "the other is still waiting";
    queue.push(10);
    first.join();
    second.join();
    EXPECT_EQ(sum.load(), 11);
}

TEST(BlockingQueueTest, ManyProducersOneConsumerKeepsEachProducersOrder) {
    BlockingQueue<std::pair<int, int>> queue;
    constexpr int kProducers = 4;
    constexpr int kItems = 2000;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < kItems; ++i) queue.push({p, i});
        });
    }
    std::vector<int> next(kProducers, 0);
    bool inOrder = true;
    for (int n = 0; n < kProducers * kItems; ++n) {
        auto [producer, index] = queue.pop();
        inOrder = inOrder && index == next[producer];
        next[producer] = index + 1;
    }
    for (auto& producer : producers) producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(queue.hasItems());
}
