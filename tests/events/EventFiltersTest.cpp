// The filter types, the date templates and their ranges on chosen days, and the widening of a
// range for the service east of, west of and at UTC.

#include <gtest/gtest.h>

#include <ctime>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using platform::text::TimeZone;

// yyyymmdd of a date in the device's zone.
int day(std::optional<platform::Date> date) { return date ? NSDateKXAdditions::kxDate(*date) : 0; }

// Checks the mappings between filter labels, numeric types and filter lists, then the date ranges
// that templates produce on chosen days. A range test first calls at() to fix zone and clock, then
// asks for a range and compares its ends as yyyymmdd numbers through day(), where 0 stands for a
// missing end. Widening starts from such a range and is checked per zone.
class EventFiltersTest : public ::testing::Test {
protected:
    // The zone is set before the date is built, so the hours are counted from midnight in that
    // zone and not in the one left by the previous case.
    void at(const char* zone, int yyyymmdd, int hour) {
        TimeZone::setLocal(*TimeZone::named(zone));
        platform::Clock::useVirtual(NSDateKXAdditions::dateWithKXDate(yyyymmdd).addingTimeInterval(hour * 3600.0));
    }
    void TearDown() override {
        TimeZone::setLocal(std::nullopt);
        platform::Clock::useReal();
    }
};

TEST_F(EventFiltersTest, FilterTypesBothWays) {
    using F = F2EVTSEventFilter;
    // The match depends on order: the same six numbers give type 4 when 7 comes first and type 0
    // when 3 does. An empty, missing or unknown list also falls back to 0.
    const std::pair<F::Filters, int> lists[] = {
        {std::vector<int>{7, 3, 6, 8, 5, 0}, 4}, {std::vector<int>{3, 7, 6, 8, 5, 0}, 0}, {std::vector<int>{}, 0},
        {std::vector<int>{9}, 0},                {std::vector<int>{1}, 1},                {std::vector<int>{4}, 3},
        {std::nullopt, 0},
    };
    for (const auto& [filters, type] : lists) EXPECT_EQ(F::filterTypeForFilters(filters), type);
    // Labels are matched by exact case, so "others" falls back to 0 just as an unknown label does.
    const std::pair<const char*, int> labels[] = {{"Others", 4}, {"others", 0}, {"Unknown", 0}, {"All Events", 0},
                                                  {"Conferences & Presentations", 3}, {"Earnings Calls", 2}};
    for (const auto& [label, type] : labels) EXPECT_EQ(F::stringToFilter(label), type) << label;
    EXPECT_EQ(F::filterToString(7), "Unknown");
    std::string names;
    for (const auto& item : F::eventTypeItems()) names += item->code().value_or("?") + ";";
    EXPECT_EQ(names, "All Events;Earnings Releases;Earnings Calls;Conferences & Presentations;Others;");
    // Type 0 covers all events and so has no list to send; 5 is one past the last type and gets
    // none either.
    EXPECT_FALSE(F::filtersForFilterType(0));
    EXPECT_FALSE(F::filtersForFilterType(5));
}

TEST_F(EventFiltersTest, TemplatesLabelsAndRanges) {
    using D = F2EVTSDateFilter;
    // Unmatched text, the empty string included, becomes 1, the custom template. Case matters here
    // too: "Last 30 Days" ends up there, while "Last 30 days" is 6.
    const std::pair<const char*, int> labels[] = {{"Custom", 1}, {"", 1}, {"Last 30 Days", 1}, {"Last 30 days", 6},
                                                  {"+/- One Year", 0}, {"Now", 2}, {"Next 7 Days", 3}};
    for (const auto& [label, t] : labels) EXPECT_EQ(D::filterTemplateFromString(label), t) << label;
    std::string names;
    for (const auto& item : D::dateFilterItems()) names += item->name().value_or("?") + ";";
    EXPECT_EQ(names, "Today;Now;Next 7 Days;Next 30 Days;Last 7 Days;Last 30 days;+/- One Year;");
    // A number without a template is labelled "Today", although text without one becomes custom.
    EXPECT_EQ(D::stringFromFilterTemplate(-3), "Today");

    struct Case {
        const char* zone;
        int today;
        int filterTemplate;
        int start, end;
        bool isNow;
    };
    // The Berlin case crosses the change to summer time on 30 March. Thirty calendar days back
    // from midnight on 31 March is midnight on 1 March, while 30 times 24 hours would land at
    // 23:00 on 28 February. The New York case runs over the year's end, custom gives the same
    // range as one year, and the numbers 8 and -1 have no range.
    const Case cases[] = {
        {"Europe/Berlin", 20140331, D::kLast30Days, 20140301, 20140331, false},
        {"America/New_York", 20141228, D::kNext7Days, 20141228, 20150104, false},
        {"UTC", 20141228, D::kNow, 20141228, 20141228, true},
        {"UTC", 20140331, D::kOneYear, 20130331, 20150331, false},
        {"UTC", 20140331, D::kNext30Days, 20140331, 20140430, false},
        {"Europe/Berlin", 20140331, D::kToday, 20140331, 20140331, false},
        {"UTC", 20140331, D::kLast7Days, 20140324, 20140331, false},
        {"UTC", 20140331, D::kCustom, 20130331, 20150331, false},
        {"UTC", 20140331, 8, 0, 0, false},
        {"UTC", 20140331, -1, 0, 0, false},
    };
    for (const auto& c : cases) {
        at(c.zone, c.today, 23);  // late in the day: the range still starts at midnight
        const auto range = D::dateRangeFromFilterTemplate(c.filterTemplate);
        EXPECT_EQ(day(range.dateStart), c.start) << c.filterTemplate << " " << c.zone;
        EXPECT_EQ(day(range.dateEnd), c.end) << c.filterTemplate << " " << c.zone;
        EXPECT_EQ(range.isNow, c.isNow) << c.filterTemplate;
        // Ranges without a start have nothing to dereference; for the others the hour proves that
        // the clock's 23:00 did not leak into the range.
        if (range.dateStart) {
            EXPECT_EQ(NSDateKXAdditions::components(*range.dateStart).hour, 0);
        }
    }
}

TEST_F(EventFiltersTest, WideningByTheDeviceZone) {
    struct Case {
        const char* zone;
        int start, end;
    };
    // Zone names of this form carry the reversed sign. At UTC+01:00 midnight on 3 March is still
    // 23:00 on 2 March in UTC, so the start moves back. At UTC-05:00 the evening of 10 March is
    // already 11 March in UTC, so the end moves on.
    const Case cases[] = {
        {"Etc/GMT-1", 20140302, 20140310},  // UTC+01:00: the start one day back
        {"Etc/GMT+5", 20140303, 20140311},  // UTC-05:00: the end one day forward
        {"UTC", 20140303, 20140310},
    };
    for (const auto& c : cases) {
        at(c.zone, 20140303, 12);
        const auto range = F2EVTSDateFilter::dateRangeFromFilterTemplate(F2EVTSDateFilter::kNext7Days);
        const auto widened = F2EVTSDateFilter::useDeviceTimeZoneToExpandRange(range);
        EXPECT_EQ(day(widened.dateStart), c.start) << c.zone;
        EXPECT_EQ(day(widened.dateEnd), c.end) << c.zone;
        EXPECT_EQ(day(range.dateStart), 20140303) << "the given range stays";
        EXPECT_EQ(day(range.dateEnd), 20140310);
        EXPECT_FALSE(widened.isNow);
        // "Now" stays now when widened.
        EXPECT_TRUE(F2EVTSDateFilter::useDeviceTimeZoneToExpandRange(F2EVTSDateFilter::dateRangeFromFilterTemplate(F2EVTSDateFilter::kNow)).isNow)
            << c.zone;
    }
}

}  // namespace
