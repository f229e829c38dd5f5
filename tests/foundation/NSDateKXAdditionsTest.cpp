/*
 * Checks the date helpers: the integer year-month-day form, ISO 8601 parsing, RFC 3339 output, day
 * and month comparison, the last-updated texts and calendar steps. Many results depend on the
 * device's zone, so tests switch it with useZone and compare with instants written in seconds
 * since 1970. Parser and writer are also run against each other, so that printed text must lead
 * back to the same instant.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "tests/foundation/DateTestSupport.h"

using platform::Date;
using platform::text::TimeZone;

namespace {

class NSDateKXAdditionsTest : public date_test::DateFixture {};

}  // namespace

TEST_F(NSDateKXAdditionsTest, IntegerDateFormRoundTrips) {
    // The zones lie on, west of and east of UTC, so a conversion that mixed up UTC and local days
    // would land on the 6th or the 8th in one of them.
    for (const auto& zone : {TimeZone::utc(), *TimeZone::named("America/New_York"), *TimeZone::named("Asia/Kolkata")}) {
        useZone(zone);
        // The digits are year, month and day side by side: 20130000 + 500 + 7 = 20130507.
        const Date may7 = NSDateKXAdditions::dateWithKXDate(2013 * 10000 + 5 * 100 + 7);
        const auto c = platform::text::Calendar::components(may7, zone);
        EXPECT_EQ(c.year, 2013);
        EXPECT_EQ(c.month, 5);
        EXPECT_EQ(c.day, 7);
        EXPECT_EQ(c.hour, 0);
        EXPECT_EQ(c.minute, 0);
        EXPECT_EQ(NSDateKXAdditions::kxDate(may7), 20130507) << zone.name();
        // 86399 seconds after local midnight is 23:59:59, the last whole second that still belongs
        // to the same day.
        EXPECT_EQ(NSDateKXAdditions::kxDate(may7.addingTimeInterval(86399)), 20130507);
    }
}

TEST_F(NSDateKXAdditionsTest, Iso8601ParsingTable) {
    struct Case {
        const char* text;
        double expected;  // seconds since 1970; NAN: rejected
    };
    const double base = 1367937015.0;  // 2013-05-07T14:30:15Z
    // An offset east of UTC is subtracted and one west is added, so 14:30 at +01:00 is 13:30 UTC.
    // Spaces are skipped, the colon in the offset may be missing, and text after Z is ignored.
    // Seconds and a zone are required, and a numeric offset must be complete with nothing after
    // it. A year too large for an integer is rejected, not wrapped.
    const Case cases[] = {
        {"2013-05-07T14:30:15Z", base},
        {"2013-05-07T14:30:15.250+01:00", base - 3600 + 0.25},
        {"2013-05-07T14:30:15-0500", base + 5 * 3600},
        {"2013-05-07T14:30:15Zanything", base},
        {" 2013 - 05 - 07 T 14 : 30 : 15 Z", base},
        {"2013-05-07T14:30:15+05:30", base - 5.5 * 3600},
        {"2013-05-07", NAN},
        {"2013-05-07T14:30Z", NAN},
        {"2013-05-07T14:30:15", NAN},
        {"2013-05-07T14:30:15+1", NAN},
        {"2013-05-07T14:30:15+01:00:00", NAN},
        {"2013-05-07T14:30:15+01-00", NAN},
        {"99999999999-05-07T14:30:15Z", NAN},
        {"", NAN},
    };
    for (const Case& c : cases) {
        const auto parsed = NSDateKXAdditions::dateFromISO8601DateString(c.text);
        // NAN compares unequal to itself, so the marker for a rejected text can only be found with
        // isnan.
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            // Near this value neighbouring doubles lie about 2.4e-7 apart, so the tolerance allows
            // a few rounding steps but no lost millisecond.
            EXPECT_NEAR(parsed->secondsSince1970, c.expected, 1e-6) << c.text;
        }
    }
}

TEST_F(NSDateKXAdditionsTest, Rfc3339OutputCarriesTheDevicesOffset) {
    struct Case {
        TimeZone zone;
        const char* expected;
    };
    const Date date{1367937015.25};
    // The sign applies to hours and minutes together: 14:30 less 3 hours 30 minutes is 11:00 with
    // -03:30. UTC is written as a numeric offset, not as Z.
    const Case cases[] = {
        {TimeZone::forSecondsFromGMT(5 * 3600 + 1800), "2013-05-07T20:00:15.250+05:30"},
        {TimeZone::forSecondsFromGMT(-(3 * 3600 + 1800)), "2013-05-07T11:00:15.250-03:30"},
        {TimeZone::utc(), "2013-05-07T14:30:15.250+00:00"},
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(NSDateKXAdditions::rfc3339DateString(date), c.expected);
    }
}

TEST_F(NSDateKXAdditionsTest, Rfc3339OffsetFollowsDaylightSavingOfTheDatePrinted) {
    useZone(*TimeZone::named("America/New_York"));
    const Date winter{1358000000.0};  // January 2013
    const Date summer{1373000000.0};  // July 2013
    // Winter comes round again after summer, so an offset remembered from the previous call would
    // fail in one direction or the other.
    for (const Date date : {winter, summer, winter}) {
        const std::string text = NSDateKXAdditions::rfc3339DateString(date);
        EXPECT_TRUE(text.ends_with(date == winter ? "-05:00" : "-04:00")) << text;
        const auto back = NSDateKXAdditions::dateFromISO8601DateString(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The text carries only milliseconds, which sets the tolerance.
        EXPECT_NEAR(back->secondsSince1970, date.secondsSince1970, 1e-3) << "the text names the same instant";
    }
}

TEST_F(NSDateKXAdditionsTest, SameDayAndSameMonth) {
    const Date morning{1367906400.0};  // 2013-05-07T06:00:00Z
    // A missing second date matches no day; it does not stand for today.
    EXPECT_FALSE(NSDateKXAdditions::isSameDay(now, std::nullopt));
    EXPECT_TRUE(NSDateKXAdditions::isSameDay(now, morning));
    EXPECT_FALSE(NSDateKXAdditions::isSameDay(now, morning, *TimeZone::named("America/Los_Angeles")))
        << "06:00Z is still the 6th in Los Angeles";
    // Six days before 7 May is 1 May, still in the month; seven days before is 30 April.
    EXPECT_TRUE(NSDateKXAdditions::isSameMonth(now, morning.addingTimeInterval(-6 * 86400)));
    EXPECT_FALSE(NSDateKXAdditions::isSameMonth(now, morning.addingTimeInterval(-7 * 86400)));
    EXPECT_FALSE(NSDateKXAdditions::isSameMonth(now, std::nullopt));
}

TEST_F(NSDateKXAdditionsTest, LastUpdatedTextNamesTheDayOnlyForOtherDays) {
    // Builds the expected text in a fixed locale and zone, independent of the settings the tested
    // functions use.
    auto styled = [](Date date, platform::text::DateFormatter::Style dateStyle, platform::text::DateFormatter::Style timeStyle) {
        auto formatter = platform::text::DateFormatter::create();
        formatter->setLocale(platform::text::Locale("en_US"));
        formatter->setTimeZone(TimeZone::utc());
        formatter->setDateStyle(dateStyle);
        formatter->setTimeStyle(timeStyle);
        return formatter->string(date);
    };
    using Style = platform::text::DateFormatter::Style;
    const Date earlierToday = now.addingTimeInterval(-3600);
    EXPECT_EQ(NSDateKXAdditions::lastUpdatedString(earlierToday), "Last updated: " + styled(earlierToday, Style::None, Style::Medium));
    // Without a prefix only the time remains, with seconds, as in the prefixed text above.
    EXPECT_EQ(NSDateKXAdditions::lastUpdatedStringWithDayPrefix(earlierToday, std::nullopt),
              styled(earlierToday, Style::None, Style::Medium));

    const Date yesterday = now.addingTimeInterval(-86400);
    const std::string text = NSDateKXAdditions::lastUpdatedString(yesterday);
    EXPECT_FALSE(text.starts_with("Last updated: "));
    // For another day the prefix disappears, the date comes first and the time loses its seconds.
    EXPECT_EQ(text, styled(yesterday, Style::Medium, Style::None) + " " + styled(yesterday, Style::None, Style::Short));
}

TEST_F(NSDateKXAdditionsTest, DayBoundariesAndCalendarSteps) {
    const Date startOfToday{1367884800.0};  // 2013-05-07T00:00:00Z
    EXPECT_EQ(NSDateKXAdditions::today(), startOfToday);
    EXPECT_EQ(F2Utils::startOfCurrentDayInTimeZone(), startOfToday);
    // The end of a day is its last whole second, 23:59:59, and not the next midnight, so a
    // comparison against it has to include the end.
    EXPECT_EQ(F2Utils::endOfCurrentDayInTimeZone(), startOfToday.addingTimeInterval(86399));
    EXPECT_EQ(F2Utils::startOfCurrentDayInTimeZone(TimeZone::forSecondsFromGMT(-18000)),
              Date{1367884800.0 + 18000}) << "at 14:30Z it is 09:30 on the 7th five hours west";
    EXPECT_EQ(F2Utils::startOfDay(now), startOfToday);

    useZone(*TimeZone::named("America/New_York"));
    const Date beforeSpringForward{1362834000.0};  // 2013-03-09T13:00:00Z, 08:00 EST
    // A day is a calendar step that keeps the clock time. The clocks go forward that night, so the
    // step is only 23 hours long.
    const Date dayLater = F2Utils::changedByDays(beforeSpringForward, 1);
    EXPECT_EQ(dayLater.secondsSince1970 - beforeSpringForward.secondsSince1970, 23 * 3600) << "08:00 EDT the next day";
    EXPECT_EQ(NSDateKXAdditions::dateByAddingComponents({.days = 1}, beforeSpringForward), dayLater);
    // The month is added first and the hours after it. 31 days lead to 1365512400, summer time
    // takes off 3600, and the two hours are then real elapsed time.
    EXPECT_EQ(NSDateKXAdditions::dateByAddingComponents({.months = 1, .hours = 2}, beforeSpringForward),
              Date{1365512400.0 + 2 * 3600 - 3600}) << "9 April 08:00 EDT, then two hours";

    const auto utc = NSDateKXAdditions::componentsInUTC(now);
    EXPECT_EQ(utc.hour, 14);
    // 14:30 UTC is 10:30 in New York during summer time.
    EXPECT_EQ(NSDateKXAdditions::components(now).hour, 10);
}
