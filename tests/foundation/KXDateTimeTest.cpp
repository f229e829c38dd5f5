#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/kxlib/KXDateTime.h"

// The device's time zone for one test, put back after it.
class KXDateTimeZoneTest : public ::testing::Test {
protected:
    void use(const char* zone) {
        auto named = platform::text::TimeZone::named(zone);
        ASSERT_TRUE(named) << zone;
        platform::text::TimeZone::setLocal(*named);
    }
    void TearDown() override { platform::text::TimeZone::setLocal(std::nullopt); }
};

TEST_F(KXDateTimeZoneTest, DayOfAMonthTooShortIsNormalisedToLocalMidnightOfTheNextDay) {
    use("America/New_York");
    const KXDateTime date(2013, 2, 29);
    EXPECT_EQ(date.day(), 1);
    EXPECT_EQ(date.monthAsString(), "Mar");
    EXPECT_EQ(date.year(), 113);
    EXPECT_EQ(date.hour(), 0);
    EXPECT_EQ(date.minute(), 0);
    EXPECT_EQ(date.second(), 0);
    EXPECT_EQ(date.time(), 1362114000);  // 2013-03-01 05:00 UTC
    EXPECT_TRUE(date.isSameDay(date.time() + 3600));
    EXPECT_FALSE(date.isSameDay(date.time() - 1));
}

TEST_F(KXDateTimeZoneTest, SummerDatesStartAtLocalMidnight) {
    use("Europe/Berlin");
    for (const auto& [month, day] : {std::pair{1, 15}, std::pair{7, 1}, std::pair{3, 31}}) {
        const KXDateTime date(2024, month, day);
        EXPECT_EQ(date.hour(), 0) << month << "/" << day;
        EXPECT_EQ(date.day(), day);
        EXPECT_EQ(KXDateTime(date.time()).hour(), 0);
        // Summer time begins at 02:00 on 31 March: that day's midnight is still winter time.
        EXPECT_EQ(date.localTime().tm_isdst, month == 7 ? 1 : 0) << month << "/" << day;
    }
}

// The day is the device's, whatever zone the host runs in: the same instant falls on two
// calendar days on either side of the date line.
TEST_F(KXDateTimeZoneTest, TheDayIsTheDevicesWhateverTheHostsZone) {
    const std::int64_t instant = 1709209800;  // 2024-02-29 12:30 UTC
    use("Pacific/Kiritimati");
    const KXDateTime east(instant);
    EXPECT_EQ(east.day(), 1);
    EXPECT_EQ(east.hour(), 2);
    EXPECT_EQ(east.monthAsString(), "Mar");
    use("Pacific/Pago_Pago");
    const KXDateTime west(instant);
    EXPECT_EQ(west.day(), 29);
    EXPECT_EQ(west.hour(), 1);
    EXPECT_EQ(west.monthAsString(), "Feb");
    EXPECT_FALSE(west.isSameDay(instant + 23 * 3600));
    EXPECT_TRUE(west.isSameDay(instant + 22 * 3600));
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

// The C library's calendar, Gregorian in every year: the same instants as `timegm` also before
// 1582, where a historical calendar would switch to the Julian one.
TEST_F(KXDateTimeZoneTest, DatesAreGregorianInEveryYearAndTheirFieldsComplete) {
    use("UTC");
    const struct {
        int year, month, day;
    } dates[] = {{13, 12, 31}, {1582, 10, 4}, {1582, 10, 15}, {1600, 2, 29}, {1969, 12, 31}, {2024, 2, 29}};
    for (const auto& d : dates) {
        std::tm expected{};
        expected.tm_year = d.year - 1900;
        expected.tm_mon = d.month - 1;
        expected.tm_mday = d.day;
        const std::int64_t seconds = timegm(&expected);
        const KXDateTime date(d.year, d.month, d.day);
        EXPECT_EQ(date.time(), seconds) << d.year << "-" << d.month << "-" << d.day;
        const KXDateTime back(seconds);
        const std::tm& fields = back.localTime();
        EXPECT_EQ(fields.tm_year, d.year - 1900) << d.year;
        EXPECT_EQ(fields.tm_mon, d.month - 1) << d.year;
        EXPECT_EQ(fields.tm_mday, d.day) << d.year;
        EXPECT_EQ(fields.tm_wday, expected.tm_wday) << d.year;
        EXPECT_EQ(fields.tm_yday, expected.tm_yday) << d.year;
    }

    use("America/New_York");
    const KXDateTime july(2024, 7, 1);
    const std::tm& summer = july.localTime();
    EXPECT_EQ(summer.tm_yday, 182);
    EXPECT_EQ(summer.tm_wday, 1);
    EXPECT_EQ(summer.tm_gmtoff, -4 * 3600);
    ASSERT_NE(summer.tm_zone, nullptr);
    EXPECT_STREQ(summer.tm_zone, "EDT");
    const KXDateTime january(2024, 13, 1);  // month 13: January of the next year
    const std::tm& winter = january.localTime();
    EXPECT_EQ(winter.tm_year, 125);
    EXPECT_EQ(winter.tm_mon, 0);
    EXPECT_EQ(winter.tm_gmtoff, -5 * 3600);
    EXPECT_STREQ(winter.tm_zone, "EST");
}
