/*
 * Tests two kinds of timer helper, one calling a member function on a target it does not keep
 * alive and one running a block. Time is virtual, so advancing the main run loop fires timers at
 * once and in exact numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/theme/core/Utility/F2WeakTimerTarget.h"
#include "src/theme/core/Utility/NSTimerBlock.h"

namespace {

class Ticker {
public:
    void tick() { ++ticks; }
    void tickWithTimer(platform::Timer& timer) { lastTimer = &timer; }
    int ticks = 0;
    platform::Timer* lastTimer = nullptr;
};

class TimerHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1400000000.0}); }
    // Empties the shared main loop while the virtual clock is still in place, so that leftover
    // work does not run into the next test.
    void TearDown() override {
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }
    platform::RunLoop& loop() { return platform::RunLoop::main(); }
};

}  // namespace

TEST_F(TimerHelpersTest, WeakTargetIsReleasedAndTheTimerThenStops) {
    auto ticker = std::make_shared<Ticker>();
    std::weak_ptr<Ticker> watch = ticker;
    auto timer = F2WeakTimerTarget::scheduledTimerWithTimeInterval(1.0, ticker, &Ticker::tick, true);
    loop().advance(3);
    EXPECT_EQ(ticker->ticks, 3);

    ticker.reset();
    EXPECT_TRUE(watch.expired());  // the timer did not keep it
    // Losing the target does not stop the timer by itself; that happens at its next firing.
    loop().advance(1);
    EXPECT_FALSE(timer->isValid());  // the firing after the target went invalidated it
}

TEST_F(TimerHelpersTest, OperationTakingTheTimerReceivesItAndUnscheduledTimersWait) {
    auto ticker = std::make_shared<Ticker>();
    auto timer = F2WeakTimerTarget::timerWithTimeInterval(0.5, ticker, &Ticker::tickWithTimer, false);
    // A full second passes without a call, because this timer has not been added to a loop.
    loop().advance(1);
    EXPECT_EQ(ticker->lastTimer, nullptr);
    loop().add(timer);
    loop().advance(1);
    EXPECT_EQ(ticker->lastTimer, timer.get());
}

TEST_F(TimerHelpersTest, BlockTimerRunsOnceUnlessRepeating) {
    int once = 0;
    int repeating = 0;
    auto single = NSTimerBlock::scheduledTimerWithTimeInterval(1.0, false, [&] { ++once; });
    auto repeat = NSTimerBlock::scheduledTimerWithTimeInterval(1.0, true, [&] { ++repeating; });
    // Firings fall due at 1, 2 and 3 s; the single timer takes the first and ends.
    loop().advance(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeating, 3);
    // The block refers to local variables, so the timer must not outlive the test on the shared
    // loop.
    repeat->invalidate();
}
