#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"
#include "tests/foundation/ThreadingTestSupport.h"

using threading_test::waitFor;
using namespace std::chrono_literals;

namespace {

class CManualResetEventVirtualClockTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Clock::useReal(); }
};

}  // namespace

TEST(CManualResetEventTest, ASetEventAnswersEveryWaitAtOnceUntilReset) {
    CManualResetEvent constructedSet(true);
    EXPECT_TRUE(constructedSet.Wait(0));

    CManualResetEvent event(false);
    event.Set();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(event.Wait(0)) << "Wait does not consume the state";
    EXPECT_TRUE(event.Wait(5));
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.IsSet());
}

TEST(CManualResetEventTest, OneSetWakesOneOfTwoUntimedWaiters) {
    CManualResetEvent event(false);
    std::atomic<int> returned{0};
    std::thread first([&] { event.Wait(0); ++returned; });
    std::thread second([&] { event.Wait(0); ++returned; });
    ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 2; }));

    event.Set();
    ASSERT_TRUE(waitFor([&] { return returned.load() == 1; }));
    EXPECT_EQ(event.WaitingCount(), 1);
    EXPECT_TRUE(event.Wait(0)) << "a new wait sees the set state at once";
    EXPECT_FALSE(waitFor([&] { return returned.load() == 2; }, 50ms)) << "the other stays blocked";

    event.Set();
    ASSERT_TRUE(waitFor([&] { return returned.load() == 2; }));
    first.join();
    second.join();
}

TEST(CManualResetEventTest, TimedWaitOnTheRealClockGivesUpWithinItsSeconds) {
    CManualResetEvent event(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(1));
    EXPECT_LE(std::chrono::steady_clock::now() - start, 1200ms);
}

TEST(CManualResetEventTest, TimedWaitReturnsTrueWhenSetFromAnotherThread) {
    CManualResetEvent event(false);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.Wait(30) ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 1; }));
    event.Set();
    waiter.join();
    EXPECT_EQ(result.load(), 1);
}

// Wait(2) forms its deadline from the clock's whole seconds: it gives up after more than one
// and at most two seconds of clock time, whatever the fraction at its start.
TEST_F(CManualResetEventVirtualClockTest, WaitTwoGivesUpAtTheNextWholeSecondPlusTwo) {
    struct Case {
        double start;
        double stillWaitingAt;  // seconds after the start
        double givenUpAt;
    };
    for (const Case c : {Case{1000.0, 1.999, 2.0}, Case{1000.5, 1.0, 1.5}, Case{1000.999, 1.0, 1.001}}) {
        SCOPED_TRACE(c.start);
        platform::Clock::useVirtual(platform::Date{c.start});
        CManualResetEvent event(false);
        std::atomic<int> result{-1};
        std::thread waiter([&] { result = event.Wait(2) ? 1 : 0; });
        ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 1; }));

        platform::Clock::set(platform::Date{c.start + c.stillWaitingAt});
        EXPECT_FALSE(waitFor([&] { return result.load() != -1; }, 50ms)) << "gave up too early";

        platform::Clock::set(platform::Date{c.start + c.givenUpAt});
        ASSERT_TRUE(waitFor([&] { return result.load() != -1; }));
        EXPECT_EQ(result.load(), 0);
        waiter.join();
    }
}

TEST_F(CManualResetEventVirtualClockTest, ClockChangesDoNotWakeAnUntimedWaiter) {
    platform::Clock::useVirtual(platform::Date{5000.0});
    CManualResetEvent event(false);
    std::atomic<bool> returned{false};
    std::thread waiter([&] { event.Wait(0); returned = true; });
    ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 1; }));
    platform::Clock::advance(3600);
    EXPECT_FALSE(waitFor([&] { return returned.load(); }, 50ms));
    event.Set();
    waiter.join();
    EXPECT_TRUE(returned.load());
}

TEST_F(CManualResetEventVirtualClockTest, WaitUntilEndsAtItsDeadlineWhenEverItBegins) {
    platform::Clock::useVirtual(platform::Date{2000.0});
    CManualResetEvent event(false);
    // Begun after the clock passed the deadline (a thread that read the time, then waits for a due
    // time): gives up at once rather than a whole interval later.
    platform::Clock::advance(10);
    EXPECT_FALSE(event.WaitUntil(2005.0));

    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.WaitUntil(2015.0) ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 1; }));
    platform::Clock::set(platform::Date{2014.5});
    EXPECT_FALSE(waitFor([&] { return result.load() != -1; }, 50ms)) << "gave up too early";
    platform::Clock::set(platform::Date{2015.0});
    ASSERT_TRUE(waitFor([&] { return result.load() != -1; }));
    waiter.join();
    EXPECT_EQ(result.load(), 0);

    std::thread setWaiter([&] { result = event.WaitUntil(3000.0) ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return event.WaitingCount() == 1; }));
    event.Set();
    setWaiter.join();
    EXPECT_EQ(result.load(), 1);
}
