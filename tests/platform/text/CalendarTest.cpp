#include "platform/text/Calendar.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::Date;
using platform::text::Calendar;
using platform::text::DateComponents;
using platform::text::TimeZone;
using Unit = Calendar::Unit;

TimeZone calendarZone(const char* name) { return *TimeZone::named(name); }

struct ZoneCase {
    const char* zone;
    double at;
    int seconds;
    const char* abbreviation;
    bool daylight;
};

TEST(TimeZone, OffsetsAndAbbreviations) {
    const double january = 1704164645;  // 2024-01-02
    const double july = 1720000000;     // 2024-07-03
    const ZoneCase cases[] = {
        {"America/New_York", january, -5 * 3600, "EST", false},
        {"America/New_York", july, -4 * 3600, "EDT", true},
        {"Europe/Berlin", january, 3600, "GMT+1", false},
        {"Europe/Berlin", july, 7200, "GMT+2", true},
        {"Asia/Kolkata", july, 19800, "GMT+5:30", false},
        {"UTC", july, 0, "UTC", false},
        {"GMT", july, 0, "GMT", false},
    };
    for (const auto& c : cases) {
        const auto zone = calendarZone(c.zone);
        EXPECT_EQ(zone.name(), c.zone);
        EXPECT_EQ(zone.secondsFromGMT(Date{c.at}), c.seconds) << c.zone;
        EXPECT_EQ(zone.abbreviation(Date{c.at}), c.abbreviation) << c.zone;
        EXPECT_EQ(zone.isDaylightSavingTime(Date{c.at}), c.daylight) << c.zone;
    }
    EXPECT_FALSE(TimeZone::named("Not/A_Zone"));
    EXPECT_FALSE(TimeZone::named(""));
    const auto fixed = TimeZone::forSecondsFromGMT(-(3 * 3600 + 1800));
    EXPECT_EQ(fixed.name(), "GMT-0330");
    EXPECT_EQ(fixed.secondsFromGMT(Date{july}), -12600);
}

TEST(TimeZone, LocalCanBeSetForTests) {
    TimeZone::setLocal(calendarZone("Asia/Tokyo"));
    EXPECT_EQ(TimeZone::local().name(), "Asia/Tokyo");
    EXPECT_EQ(Calendar::components(Date{0}).hour, 9);  // the default zone argument is the local one
    TimeZone::setLocal(std::nullopt);
    EXPECT_FALSE(TimeZone::local().name().empty());
}

TEST(Calendar, ComponentsAndBack) {
    const auto utc = TimeZone::utc();
    const auto c = Calendar::components(Date{1704164645.678}, utc);
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 2);
    EXPECT_EQ(c.hour, 3);
    EXPECT_EQ(c.minute, 4);
    EXPECT_EQ(c.second, 5);
    EXPECT_EQ(c.weekday, 3);  // Tuesday; Sunday is 1
    EXPECT_NEAR(c.nanosecond, 678'000'000, 1000);
    EXPECT_NEAR(Calendar::date(c, utc).secondsSince1970, 1704164645.678, 1e-6);

    const auto newYork = calendarZone("America/New_York");
    const auto local = Calendar::components(Date{1704164645}, newYork);
    EXPECT_EQ((std::tuple{local.year, local.month, local.day, local.hour, local.weekday}),
              (std::tuple{2024, 1, 1, 22, 2}));
    EXPECT_EQ(Calendar::components(Date{-1}, utc).year, 1969);

    DateComponents overflow{.year = 2023, .month = 13, .day = 1};
    EXPECT_EQ(Calendar::date(overflow, utc).secondsSince1970, 1704067200.0);  // 2024-01-01
}

TEST(Calendar, AddingDaysKeepsWallClockAcrossDaylightSaving) {
    const auto ny = calendarZone("America/New_York");
    // 2024-03-09 12:00 EST; the clocks go forward on the night to the 10th.
    const Date beforeSpring{1710003600};
    const Date nextDay = Calendar::adding(beforeSpring, Unit::Day, 1, ny);
    EXPECT_EQ(nextDay.timeIntervalSince(beforeSpring), 23 * 3600.0);
    EXPECT_EQ(Calendar::components(nextDay, ny).hour, 12);
    EXPECT_EQ(Calendar::adding(beforeSpring, Unit::Hour, 24, ny).timeIntervalSince(beforeSpring), 24 * 3600.0);
    // 2024-11-02 12:00 EDT; the clocks go back on the night to the 3rd.
    const Date beforeAutumn{1730563200};
    EXPECT_EQ(Calendar::adding(beforeAutumn, Unit::Day, 1, ny).timeIntervalSince(beforeAutumn), 25 * 3600.0);
    EXPECT_EQ(Calendar::adding(beforeAutumn, Unit::WeekOfYear, 1, ny).timeIntervalSince(beforeAutumn),
              7 * 86400.0 + 3600);

    // The spring day is 23 hours long; midnight is still 00:00 EST.
    const Date springDay{1710097200};  // 2024-03-10 15:00 EDT
    const Date start = Calendar::startOfDay(springDay, ny);
    EXPECT_EQ(start.secondsSince1970, 1710046800.0);  // 05:00Z
    EXPECT_EQ(Calendar::startOfDay(Calendar::adding(start, Unit::Day, 1, ny), ny).timeIntervalSince(start),
              23 * 3600.0);

    // 02:30 does not exist that night: it resolves to the time after the gap.
    const Date skipped = Calendar::date({.year = 2024, .month = 3, .day = 10, .hour = 2, .minute = 30}, ny);
    EXPECT_EQ(skipped.secondsSince1970, 1710055800.0);  // 07:30Z = 03:30 EDT
}

TEST(Calendar, MonthsAndFractionsAndSameDay) {
    const auto utc = TimeZone::utc();
    const Date endOfJanuary = Calendar::date({.year = 2024, .month = 1, .day = 31, .hour = 10}, utc);
    const auto february = Calendar::components(Calendar::adding(endOfJanuary, Unit::Month, 1, utc), utc);
    EXPECT_EQ((std::tuple{february.month, february.day, february.hour}), (std::tuple{2, 29, 10}));
    EXPECT_EQ(Calendar::components(Calendar::adding(endOfJanuary, Unit::Year, -1, utc), utc).year, 2023);
    EXPECT_NEAR(Calendar::adding(Date{100.25}, Unit::Minute, 1, utc).secondsSince1970, 160.25, 1e-9);

    const auto ny = calendarZone("America/New_York");
    const Date lateEvening{1704164645};  // 2024-01-01 22:04 in New York, the 2nd in UTC
    const Date nextMorning{1704164645 + 3 * 3600};
    EXPECT_TRUE(Calendar::isSameDay(lateEvening, lateEvening.addingTimeInterval(3600), ny));
    EXPECT_FALSE(Calendar::isSameDay(lateEvening, nextMorning, ny));
    EXPECT_TRUE(Calendar::isSameDay(lateEvening, nextMorning, utc));
}

TEST(Calendar, ThreadsKeepTheirOwnCalendar) {
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    const char* zones[] = {"America/New_York", "Asia/Tokyo", "UTC", "Europe/Berlin"};
    const int hours[] = {22, 12, 3, 4};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const auto zone = calendarZone(zones[t]);
            for (int i = 0; i < 300; ++i) {
                if (Calendar::components(Date{1704164645}, zone).hour != hours[t]) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
