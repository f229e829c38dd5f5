#include "platform/text/DateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Date;
using platform::text::DateFormatter;
using platform::text::Locale;
using platform::text::TimeZone;
using DateStyle = DateFormatter::Style;

// 2024-01-02T03:04:05.678Z, a Tuesday.
const Date kDateFormatterSample{1704164645.678};

std::shared_ptr<DateFormatter> dateFormatterFor(const char* locale, const char* zone) {
    auto f = DateFormatter::create();
    f->setLocale(Locale(locale));
    f->setTimeZone(*TimeZone::named(zone));
    return f;
}

TEST(DateFormatter, FixedPatterns) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"yyyy-MM-dd_HH-mm-ss_SSS", "UTC", "2024-01-02_03-04-05_678"},
        {"MM/dd HH:mm:ss", "UTC", "01/02 03:04:05"},
        {"MM/dd HH:mm:ss", "America/New_York", "01/01 22:04:05"},
        {"EEE d MMM yyyy", "UTC", "Tue 2 Jan 2024"},
        {"h:mm a", "UTC", "3:04 AM"},
        {"yyyy-MM-dd'T'HH:mm:ssZZZZZ", "Asia/Kolkata", "2024-01-02T08:34:05+05:30"},
    };
    for (const auto& [pattern, zone, expected] : cases) {
        auto f = dateFormatterFor("en_US_POSIX", zone);
        f->setDateFormat(pattern);
        EXPECT_EQ(f->string(kDateFormatterSample), expected) << pattern << " in " << zone;
        EXPECT_EQ(f->dateFormat(), pattern);
    }
    auto ms = dateFormatterFor("en_US_POSIX", "UTC");
    ms->setDateFormat("ss.SSS");
    EXPECT_EQ(ms->string(Date{1.001}), "01.001");  // no binary rounding down to .000
}

TEST(DateFormatter, LocaleStyles) {
    const std::tuple<const char*, DateStyle, DateStyle, const char*> cases[] = {
        {"en_US", DateStyle::Short, DateStyle::None, "1/2/24"},
        {"en_US", DateStyle::Medium, DateStyle::None, "Jan 2, 2024"},
        {"en_US", DateStyle::Long, DateStyle::None, "January 2, 2024"},
        {"en_US", DateStyle::Full, DateStyle::None, "Tuesday, January 2, 2024"},
        {"en_US", DateStyle::None, DateStyle::Short, "3:04\u202fAM"},
        {"en_US", DateStyle::Medium, DateStyle::Short, "Jan 2, 2024, 3:04\u202fAM"},
        {"de_DE", DateStyle::Medium, DateStyle::None, "02.01.2024"},
        {"de_DE", DateStyle::Short, DateStyle::Short, "02.01.24, 03:04"},
        {"en_US", DateStyle::None, DateStyle::None, ""},
    };
    for (const auto& [locale, dateStyle, timeStyle, expected] : cases) {
        auto f = dateFormatterFor(locale, "UTC");
        f->setDateStyle(dateStyle);
        f->setTimeStyle(timeStyle);
        EXPECT_EQ(f->string(kDateFormatterSample), expected)
            << locale << " " << static_cast<int>(dateStyle) << "/" << static_cast<int>(timeStyle);
    }
}

TEST(DateFormatter, WhicheverOfPatternAndStylesWasSetLastApplies) {
    auto f = dateFormatterFor("en_US", "UTC");
    f->setDateFormat("yyyy");
    f->setDateStyle(DateStyle::Medium);
    EXPECT_EQ(f->string(kDateFormatterSample), "Jan 2, 2024");
    EXPECT_EQ(f->dateFormat(), "MMM d, y");
    f->setDateFormat("yyyy");
    EXPECT_EQ(f->string(kDateFormatterSample), "2024");
    // A new zone applies to the formatter already built.
    f->setDateFormat("HH");
    EXPECT_EQ(f->string(kDateFormatterSample), "03");
    f->setTimeZone(*TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(f->string(kDateFormatterSample), "12");
}

TEST(DateFormatter, ParsesStrictly) {
    auto f = dateFormatterFor("en_US_POSIX", "America/New_York");
    f->setDateFormat("yyyy-MM-dd HH:mm:ss.SSS");
    const auto parsed = f->date("2024-01-01 22:04:05.678");
    ASSERT_TRUE(parsed);
    EXPECT_NEAR(parsed->secondsSince1970, kDateFormatterSample.secondsSince1970, 1e-6);
    EXPECT_EQ(f->date(f->string(kDateFormatterSample)), parsed);

    for (const char* bad : {"2024-01-01 22:04:05", "2024-01-01 22:04:05.678 trailing", "2024-13-01 22:04:05.000",
                            "2024-02-30 00:00:00.000", "", "\xff"}) {
        EXPECT_FALSE(f->date(bad)) << bad;
    }
    f->setLenient(true);
    EXPECT_TRUE(f->date("2024-02-30 00:00:00.000"));  // rolls over to March 1 when asked to

    auto day = dateFormatterFor("en_US_POSIX", "UTC");
    day->setDateFormat("HH:mm");
    ASSERT_TRUE(day->date("01:30"));
    EXPECT_EQ(day->date("01:30")->secondsSince1970, 5400.0);  // missing fields from 1970-01-01
}

TEST(DateFormatter, Iso8601Strings) {
    EXPECT_EQ(DateFormatter::iso8601String(kDateFormatterSample), "2024-01-02T03:04:05Z");
    EXPECT_EQ(DateFormatter::iso8601String(kDateFormatterSample, true), "2024-01-02T03:04:05.678Z");
    EXPECT_EQ(DateFormatter::iso8601String(Date{0}), "1970-01-01T00:00:00Z");
    EXPECT_EQ(DateFormatter::iso8601String(Date{-0.5}, true), "1969-12-31T23:59:59.500Z");
    EXPECT_EQ(DateFormatter::iso8601String(Date{951825600}), "2000-02-29T12:00:00Z");
    EXPECT_EQ(DateFormatter::iso8601String(Date{1.001}, true), "1970-01-01T00:00:01.001Z");
}

TEST(DateFormatter, Iso8601ParsesOffsetsAndFractions) {
    const double sample = 1704164645;
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2024-01-02T03:04:05Z", sample},
        {"2024-01-02T03:04:05z", sample},
        {"2024-01-02T05:04:05+02:00", sample},
        {"2024-01-01T22:04:05-05:00", sample},
        {"2024-01-02T08:34:05+0530", sample},
        {"2024-01-02T03:04:05+00", sample},
        {"2024-01-02 03:04:05Z", sample},
        {"2024-01-02T03:04:05.678Z", sample + 0.678},
        {"2024-01-02T03:04:05.5+01:00", sample - 3600 + 0.5},
        {"2024-01-02T03:04:05.123456789123Z", sample + 0.123456789},
        {"1969-12-31T23:59:59Z", -1.0},
        {"2024-02-29T00:00:00Z", 1709164800.0},
        {"2024-01-02T03:04:05", std::nullopt},  // no zone
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-01-02T24:00:00Z", std::nullopt},
        {"2024-01-02T03:60:00Z", std::nullopt},
        {"2024-01-02T03:04:05.Z", std::nullopt},
        {"2024-01-02T03:04:05+5", std::nullopt},
        {"2024-01-02T03:04:05+05:", std::nullopt},
        {"2024-1-02T03:04:05Z", std::nullopt},
        {"2024-01-02T03:04:05Zjunk", std::nullopt},
        {"2024-01-02", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [textual, expected] : cases) {
        const auto parsed = DateFormatter::parseIso8601(textual);
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << textual;
        if (parsed) {
            EXPECT_NEAR(parsed->secondsSince1970, *expected, 1e-6) << textual;
        }
    }
    for (const double t : {0.0, 1704164645.678, -86400.25, 4102444799.999}) {
        const auto back = DateFormatter::parseIso8601(DateFormatter::iso8601String(Date{t}, true));
        ASSERT_TRUE(back) << t;
        EXPECT_NEAR(back->secondsSince1970, t, 1e-6);
    }
}

}  // namespace

TEST(DateFormatterTemplateTest, DayAndMonthInTheRegionsOrder) {
    using platform::text::DateFormatter;
    using platform::text::Locale;
    EXPECT_EQ(DateFormatter::dateFormatFromTemplate("ddMM", Locale("en_US")), "MM/dd");
    EXPECT_EQ(DateFormatter::dateFormatFromTemplate("ddMM", Locale("en_GB")), "dd/MM");
    EXPECT_EQ(DateFormatter::dateFormatFromTemplate("ddMM", Locale("de_DE")), "dd.MM.");
}
