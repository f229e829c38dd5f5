#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "src/foundation/kxcpplib/threading/CMutex.h"

TEST(CMutexTest, RecursiveMutexIsLockedAgainByItsOwnerAndFreedAfterAsManyUnlocks) {
    CMutex mutex(true);
    mutex.lock();
    ASSERT_TRUE(mutex.try_lock());  // the owner locks again without blocking
    mutex.unlock();

    bool otherGotIt = true;
    std::thread([&] { otherGotIt = mutex.try_lock(); }).join();
    EXPECT_FALSE(otherGotIt) << "still held once by its owner";

    mutex.unlock();
    std::thread([&] {
        otherGotIt = mutex.try_lock();
        if (otherGotIt) mutex.unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(CMutexTest, GuardsACounterAcrossThreads) {
    CMutex counterMutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                std::lock_guard<CMutex> lock(counterMutex);
                std::lock_guard<CMutex> again(counterMutex);  // nested scopes of one owner
                ++counter;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, 40000);
}
