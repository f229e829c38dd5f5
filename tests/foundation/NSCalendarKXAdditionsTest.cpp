/*
 * Checks the calendar period arithmetic: how many whole periods fit between two dates, and when
 * the period containing a given time ends. A period is a unit with a count, and its end depends on
 * the enclosing unit and on the device's zone, so one test repeats the day case outside UTC. The
 * last test pins the size and order of the two period tables.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxlib/NSCalendarKXAdditions.h"
#include "tests/foundation/DateTestSupport.h"

using platform::Date;
using platform::text::TimeZone;

namespace {

class NSCalendarKXAdditionsTest : public date_test::DateFixture {};

// 2013-05-07T14:32:10.5Z, a Tuesday.
constexpr double kNSCalendarTestTime = 1367937130.5;

}  // namespace

// Whole units are counted first and then divided by the period's count, dropping the remainder: 7
// months in steps of 3 give 2, and 3599 seconds are 59 whole minutes, which give 11 steps of 5.
// One second short of 15 August leaves 6 months. An era, a count of zero and reversed dates all
// give 0; the result is unsigned, so a negative difference must not reach it.
TEST_F(NSCalendarKXAdditionsTest, CountOfPeriodTable) {
    struct Case {
        CalendarPeriod period;
        double from;
        double to;
        std::uint32_t expected;
    };
    const double jan15 = 1358208000.0;  // 2013-01-15T00:00:00Z
    const double aug15 = 1376524800.0;  // 2013-08-15T00:00:00Z: 7 months later
    const Case cases[] = {
        {{KXCalendarUnitMonth, 3}, jan15, aug15, 2},
        {{KXCalendarUnitMonth, 1}, jan15, aug15 - 1, 6},
        {{KXCalendarUnitYear, 1}, jan15, aug15, 0},
        {{KXCalendarUnitDay, 1}, jan15, jan15 + 10 * 86400 + 5, 10},
        {{KXCalendarUnitWeek, 1}, jan15, jan15 + 20 * 86400, 2},
        {{KXCalendarUnitHour, 2}, jan15, jan15 + 5 * 3600, 2},
        {{KXCalendarUnitMinute, 5}, jan15, jan15 + 3599, 11},
        {{KXCalendarUnitSecond, 10}, jan15, jan15 + 95.5, 9},
        {{KXCalendarUnitEra, 1}, jan15, aug15, 0},
        {{KXCalendarUnitMonth, 0}, jan15, aug15, 0},
        {{KXCalendarUnitDay, 1}, aug15, jan15, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSCalendarKXAdditions::countOfPeriod(c.period, Date{c.from}, Date{c.to}), c.expected)
            << c.period.unit << "x" << c.period.count;
    }
}

TEST_F(NSCalendarKXAdditionsTest, EndOfPeriodTable) {
    struct Case {
        CalendarPeriod period;
        double expected;  // seconds since 1970
    };
    const Case cases[] = {
        {{KXCalendarUnitSecond, 1}, 1367937131.0},
        {{KXCalendarUnitSecond, 10}, 1367937140.0},
        {{KXCalendarUnitMinute, 1}, 1367937180.0},
        {{KXCalendarUnitMinute, 5}, 1367937300.0},  // 14:35
        {{KXCalendarUnitMinute, 30}, 1367938800.0},  // 15:00
        {{KXCalendarUnitHour, 1}, 1367938800.0},
        {{KXCalendarUnitHour, 6}, 1367949600.0},  // 18:00
        {{KXCalendarUnitDay, 1}, 1367971200.0},  // 8 May 00:00
        {{KXCalendarUnitDay, 3}, 1367971200.0},  // from Sunday 5 May: the 8th
        {{KXCalendarUnitWeek, 1}, 1368316800.0},  // Sunday 12 May
        {{KXCalendarUnitMonth, 1}, 1370044800.0},  // 1 June
        {{KXCalendarUnitMonth, 3}, 1372636800.0},  // 1 July: quarters from January
        {{KXCalendarUnitYear, 1}, 1388534400.0},  // 2014
        {{KXCalendarUnitYear, 5}, 1514764800.0},  // 2018: five years from the start of 2013
    };
    // The tested function works in seconds since the reference date while the table is written in
    // seconds since 1970, so both input and expectation are converted.
    const double t = Date{kNSCalendarTestTime}.sinceReferenceDate();
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NSCalendarKXAdditions::timeIntervalAtEndOfPeriod(c.period, t),
                         Date{c.expected}.sinceReferenceDate())
            << c.period.unit << "x" << c.period.count;
    }
    EXPECT_EQ(NSCalendarKXAdditions::timeIntervalAtEndOfPeriod({KXCalendarUnitEra, 2}, t), t) << "no enclosing unit";
}

TEST_F(NSCalendarKXAdditionsTest, EndOfPeriodInTheDevicesZone) {
    useZone(*TimeZone::named("Asia/Kolkata"));  // 14:32Z is 20:02 there
    const double t = Date{kNSCalendarTestTime}.sinceReferenceDate();
    // Local midnight comes 5.5 hours before UTC midnight: 1367971200 - 19800 = 1367951400.
    EXPECT_DOUBLE_EQ(NSCalendarKXAdditions::timeIntervalAtEndOfPeriod({KXCalendarUnitDay, 1}, t),
                     Date{1367951400.0}.sinceReferenceDate())  // 8 May 00:00 +05:30
        ;
}

// The closing pair of zeros lets a loop stop without knowing the size, so the sizes checked here
// are one more than the usable periods.
TEST(NSCalendarKXAdditionsTablesTest, PeriodTablesEndWithZeros) {
    const auto& interday = NSCalendarKXAdditions::interdayPeriods();
    ASSERT_EQ(interday.size(), 6u);
    EXPECT_EQ(interday[2], (CalendarPeriod{KXCalendarUnitMonth, 3}));
    EXPECT_EQ(interday.back(), (CalendarPeriod{0, 0}));
    const auto& intraday = NSCalendarKXAdditions::intradayPeriods();
    ASSERT_EQ(intraday.size(), 9u);
    EXPECT_EQ(intraday[1], (CalendarPeriod{KXCalendarUnitSecond, 10}));
    EXPECT_EQ(intraday[7], (CalendarPeriod{KXCalendarUnitHour, 6}));
    EXPECT_EQ(intraday.back(), (CalendarPeriod{0, 0}));
}
