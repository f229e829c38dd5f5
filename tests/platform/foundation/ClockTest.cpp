/*
 * Checks the process-wide clock in its two modes, virtual time set by hand and real time that
 * follows the system clock. Tests switch the mode, move the time and read it back through Clock or
 * Date, while listeners count the changes. The fixture returns to real time afterwards because the
 * mode is static.
 */
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/foundation/Date.h"

namespace {

using platform::Clock;
using platform::Date;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useReal(); }
};

TEST_F(ClockTest, VirtualTimeMovesOnlyByHand) {
    Clock::useVirtual(Date{1'000'000});
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Date::now(), Date{1'000'000});
    Clock::advance(2.5);
    EXPECT_EQ(Date::now(), Date{1'000'002.5});
    Clock::set(Date{500});  // backwards is allowed
    EXPECT_EQ(Clock::now(), Date{500});
    EXPECT_THROW(Clock::advance(-1), std::invalid_argument);
    // A refused move must leave the time as it was.
    EXPECT_EQ(Clock::now(), Date{500});
}

TEST_F(ClockTest, RealTimeFollowsTheSystemClockAndRefusesManualMoves) {
    Clock::useVirtual(Date{10});
    Clock::useReal();
    EXPECT_FALSE(Clock::isVirtual());
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(Date::now().secondsSince1970, system, 5.0);
    EXPECT_THROW(Clock::advance(1), std::logic_error);
    EXPECT_THROW(Clock::set(Date{10}), std::logic_error);
}

TEST_F(ClockTest, ListenersHearEveryChangeUntilRemoved) {
    std::atomic<int> heard{0};
    const auto id = Clock::addListener([&heard] { ++heard; });
    Clock::useVirtual(Date{0});
    Clock::advance(1);
    Clock::set(Date{5});
    Clock::useReal();
    // The four changes are useVirtual, advance, set and useReal.
    EXPECT_EQ(heard.load(), 4);
    // The listener captures a local by reference, so it has to be removed before that local goes
    // out of scope.
    Clock::removeListener(id);
    Clock::useVirtual(Date{0});
    EXPECT_EQ(heard.load(), 4);
}

TEST_F(ClockTest, MovingOnSkipsAheadInEitherModeUntilTheModeIsChosenAgain) {
    std::atomic<int> heard{0};
    const auto id = Clock::addListener([&heard] { ++heard; });
    Clock::useVirtual(Date{100});
    Clock::moveOn(50);
    EXPECT_EQ(Clock::now(), Date{150});

    Clock::useReal();
    auto system = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); };
    Clock::moveOn(10'800);
    Clock::moveOn(200);
    // Skips add up in real mode: 10,800 + 200 = 11,000 seconds ahead of the system clock. The
    // tolerance covers time passing between the two readings.
    EXPECT_NEAR(Clock::now().secondsSince1970, system() + 11'000, 5.0);
    EXPECT_THROW(Clock::moveOn(-1), std::invalid_argument);
    EXPECT_EQ(heard.load(), 5);  // useVirtual, moveOn, useReal, moveOn, moveOn
    // Choosing real time again drops the accumulated skip, even though the clock was already in
    // real mode.
    Clock::useReal();
    EXPECT_NEAR(Clock::now().secondsSince1970, system(), 5.0);
    Clock::removeListener(id);
}

}  // namespace
