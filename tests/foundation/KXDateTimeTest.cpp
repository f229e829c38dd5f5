#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxlib/KXDateTime.h"

TEST(KXDateTimeTest, DayOfAMonthTooShortIsNormalisedToLocalMidnightOfTheNextDay) {
    const KXDateTime date(2013, 2, 29);
    EXPECT_EQ(date.day(), 1);
    EXPECT_EQ(date.monthAsString(), "Mar");
    EXPECT_EQ(date.year(), 113);
    EXPECT_EQ(date.hour(), 0);
    EXPECT_EQ(date.minute(), 0);
    EXPECT_EQ(date.second(), 0);
    std::tm march1{};
    march1.tm_mday = 1;
    march1.tm_mon = 2;
    march1.tm_year = 113;
    EXPECT_EQ(date.time(), static_cast<std::int64_t>(std::mktime(&march1)));
    EXPECT_TRUE(date.isSameDay(date.time() + 3600));
    EXPECT_FALSE(date.isSameDay(date.time() - 1));
}

TEST(KXDateTimeTest, SummerDatesStartAtLocalMidnight) {
    // A zone with summer time, written as a rule so that no time-zone database is needed.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    for (const auto& [month, day] : {std::pair{1, 15}, std::pair{7, 1}, std::pair{3, 31}}) {
        const KXDateTime date(2024, month, day);
        EXPECT_EQ(date.hour(), 0) << month << "/" << day;
        EXPECT_EQ(date.day(), day);
        EXPECT_EQ(KXDateTime(date.time()).hour(), 0);
    }
    if (previous) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(KXDateTimeTest, TimesBeyond2038KeepTheirValue) {
    const KXDateTime year2100(2100, 1, 1);
    EXPECT_GT(year2100.time(), std::int64_t{INT32_MAX});
    const KXDateTime again(year2100.time());
    EXPECT_EQ(again.year(), 200);
    EXPECT_EQ(again.month(), 0);
    EXPECT_EQ(again.day(), 1);
    EXPECT_EQ(static_cast<std::int64_t>(again), year2100.time());
}

TEST(KXDateTimeTest, MonthNamesAndNowFromThePlatformClock) {
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 0; month < 12; ++month) EXPECT_EQ(KXDateTime::monthAsString(month), names[month]);
    EXPECT_EQ(KXDateTime::monthAsString(-1), "");
    EXPECT_EQ(KXDateTime::monthAsString(12), "");

    platform::Clock::useVirtual(platform::Date{1367937015.5});
    const KXDateTime now;
    platform::Clock::useReal();
    EXPECT_EQ(now.time(), 1367937015);

    KXDateTime copy(0);
    copy = now;
    EXPECT_EQ(copy.time(), now.time());
    EXPECT_EQ(copy.day(), now.day());
}
