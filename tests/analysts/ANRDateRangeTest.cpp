// The as-of range of an analyst layout: its "as_of_date" range ends, read whatever the user's
// calendar.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Locale.h"
#include "src/analysts/F2ANRDateRange.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "testing/gateway/analysts/AnalystServices.h"

namespace {

// Parses option definitions as a layout would carry them. The tests hand the list's raw pointer to
// F2ANRDateRange, which looks up the as_of_date option and turns its range ends into instants, so
// the shared pointer returned here must outlive those calls.
std::shared_ptr<const F2MonSvOptionDefList> definitions(const std::string& json) {
    return F2MonSvOptionDefList::listWithJSON(platform::JsonSerialization::parse(json));
}

// Takes the members that go inside the range's braces, as JSON text. A list option stands in front
// of as_of_date, so the range has to be found by its optionId and not by being first.
std::string rangeDefinition(const std::string& range) {
    return R"({"optionDefs":[{"optionId":"num_months","details":{"list":{"items":[]}}},)"
           R"({"optionId":"as_of_date","details":{"range":{)" + range + "}}}]}";
}

constexpr double k20140315UTC = 1394841600;  // 2014-03-15 00:00 UTC

TEST(ANRDateRangeTest, RangeEndsAsTheLayoutGivesThem) {
    struct Case {
        const char* name;
        std::string json;
        std::optional<double> min, max;
    };
    // An offset moves the midnight: 00:00 at GMT-04:00 is 04:00 UTC, hence plus 4 hours, and 00:00
    // at GMT+01:00 is 23:00 UTC the day before, hence minus 1. The minimum lies 730 days back
    // because 29 February 2012 comes before 15 March 2012.
    const Case cases[] = {
        {"both ends", rangeDefinition(R"("min":{"dateValue":"2012-03-15GMT"},"max":{"dateValue":"2014-03-15GMT-04:00"},"step":{"dateValue":"x"})"),
         k20140315UTC - 730 * 86400.0, k20140315UTC + 4 * 3600},
        {"only max", rangeDefinition(R"("max":{"dateValue":"2014-03-15GMT+01:00"})"), std::nullopt, k20140315UTC - 3600},
        {"no zone", rangeDefinition(R"("min":{"dateValue":"2014-03-15"},"max":{"dateValue":"20140315"})"), std::nullopt, std::nullopt},
        {"another form", rangeDefinition(R"("max":{"dateValue":"15/03/2014GMT"})"), std::nullopt, std::nullopt},
        {"a list", R"({"optionDefs":[{"optionId":"as_of_date","details":{"list":{"items":[]}}}]})", std::nullopt, std::nullopt},
        {"no as_of_date", R"({"optionDefs":[{"optionId":"show_inactive","details":{"range":{"max":{"dateValue":"2014-03-15GMT"}}}}]})",
         std::nullopt, std::nullopt},
    };
    F2ANRDateRange range;
    for (const auto& c : cases) {
        const auto list = definitions(c.json);
        const auto min = range.minAsOfDateFromOptionDefList(list.get());
        const auto max = range.maxAsOfDateFromOptionDefList(list.get());
        // Asserts rather than expects, since the values are dereferenced below when the case has
        // one.
        ASSERT_EQ(min.has_value(), c.min.has_value()) << c.name;
        ASSERT_EQ(max.has_value(), c.max.has_value()) << c.name;
        if (c.min) {
            EXPECT_EQ(min->secondsSince1970, *c.min) << c.name;
        }
        if (c.max) {
            EXPECT_EQ(max->secondsSince1970, *c.max) << c.name;
        }
    }
    // A null list is allowed and gives no date.
    EXPECT_FALSE(range.maxAsOfDateFromOptionDefList(nullptr));
}

TEST(ANRDateRangeTest, AnotherCalendarReadsTheSameYear) {
    // In the Buddhist calendar the year count runs 543 ahead, so 2014 read that way would land in
    // 1471.
    platform::text::Locale::setCurrent(platform::text::Locale("th_TH@calendar=buddhist"));
    F2ANRDateRange range;
    const auto max = range.maxAsOfDateFromOptionDefList(definitions(rangeDefinition(R"("max":{"dateValue":"2014-03-15GMT"})")).get());
    // Put back before the assertion, which returns from the test when it fails and would leave the
    // Buddhist locale set for the tests that follow.
    platform::text::Locale::setCurrent(std::nullopt);
    ASSERT_TRUE(max);
    EXPECT_EQ(max->secondsSince1970, k20140315UTC);
}

// The demo gateway's range, two years back to today, read by the client on the days where a
// calendar year back is not the same day of the month: a 29 February reaches 28 February.
TEST(ANRDateRangeTest, TheDemoRangeOnALeapDayKeepsItsMinimum) {
    struct Case {
        const char* name;
        std::time_t now;
        double min, max;
    };
    constexpr double kDay = 86400;
    // The minimum and maximum are midnights UTC whatever the time in now: 1835480000 is 84800
    // seconds into 29 February 2028 and still gives 1835395200. A leap day that rolled forward
    // would give 1772323200, the minimum of the 1 March row, instead of 1772236800.
    const Case cases[] = {
        {"29 February 2028, noon", 1835438400, 1772236800, 1835395200},     // 2026-02-28 .. 2028-02-29
        {"29 February 2028, 23:30", 1835480000, 1772236800, 1835395200},    // the whole UTC day
        {"29 February 2000", 951825600, 888624000, 951782400},                // 1998-02-28 .. 2000-02-29
        {"29 February 2024", 1709208000, 1646006400, 1709164800},      // 2022-02-28 .. 2024-02-29
        {"1 March 2028", 1835481600, 1772323200, 1835481600},               // 2026-03-01 .. 2028-03-01
        {"15 March 2014", 1394841600 + 3600, k20140315UTC - 730 * kDay, k20140315UTC},
    };
    F2ANRDateRange range;
    for (const auto& c : cases) {
        // The second argument is the number of years back, 2 for the minimum and 0 for today. The
        // text goes into dateValue as it is, so it must bring its own zone: a date without one is
        // read as no date.
        const auto list = definitions(rangeDefinition(R"("min":{"dateValue":")" + testgateway::AnalystServices::rangeDay(c.now, 2) +
                                                      R"("},"max":{"dateValue":")" + testgateway::AnalystServices::rangeDay(c.now, 0) + R"("})"));
        const auto min = range.minAsOfDateFromOptionDefList(list.get());
        const auto max = range.maxAsOfDateFromOptionDefList(list.get());
        // Both ends must be there before they are dereferenced; otherwise the test stops and names
        // the case.
        ASSERT_TRUE(min && max) << c.name;
        EXPECT_EQ(min->secondsSince1970, c.min) << c.name;
        EXPECT_EQ(max->secondsSince1970, c.max) << c.name;
    }
}

}  // namespace
