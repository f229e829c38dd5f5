// The release history's alignment onto one time axis: carried-forward values, gaps, unknown
// fields, duplicates, unreadable dates and a "date" array shorter than its values.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/chart/series/Timeseries.h"
#include "src/economic/Utils/F2ECOChartFilterUtils.h"

namespace {

// Puts a whole series on one line, so a case can state its expected points as text. NaN, the
// chart's gap, becomes "-" and a number is cut to its whole part, so the inputs stay whole
// numbers: 10.9 would print as 10. An empty series gives "". The pointer is read without a check,
// so callers must rule out null first.
std::string render(const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>& series) {
    std::string out;
    for (int i = 0; i < series->GetLength(); ++i) {
        const double v = series->GetValue(i);
        out += (i ? " " : "") + (std::isnan(v) ? std::string("-") : std::to_string(static_cast<int>(v)));
    }
    return out;
}

// Server dates such as 20250101 become midnights of the local zone, so the zone is pinned before
// each test and cleared afterwards, or the times would follow the machine and leak into later
// tests.
class ChartSeriesAlignmentTest : public ::testing::Test {
protected:
    void SetUp() override { platform::text::TimeZone::setLocal(platform::text::TimeZone::named("America/New_York")); }
    void TearDown() override { platform::text::TimeZone::setLocal(std::nullopt); }
};

TEST_F(ChartSeriesAlignmentTest, CasesAsTheChartSeesThem) {
    struct Case {
        const char* name;
        const char* fieldData;
        const char* survey;
        const char* actual;
        const char* revised;
    };
    // In the expected columns PR291 feeds the survey, PR296 the actual and PR005 the revised
    // value. Each series has one entry per distinct date found in any field. In the second case
    // March exists for PR291 alone, so the actual repeats 20, while revised has nothing to carry
    // and stays "-". Values are carried forward, not back, hence "- - 7". A marker between dates
    // carries the last value (10 10 30), but one that repeats a date wipes that date's 5.
    const Case cases[] = {
        {"empty", "[]", "", "", ""},
        {"actual carried to the survey's extra date",
         R"([{"fieldId":"PR291","date":[20250101,20250201,20250301],"value":[1,2,3]},
             {"fieldId":"PR296","date":[20250101,20250201],"value":[10,20]}])",
         "1 2 3", "10 20 20", "- - -"},
        {"no-value marker and a late first value",
         R"([{"fieldId":"PR296","date":[20250101,20250201,20250301],"value":[10,-999998,30]},
             {"fieldId":"PR005","date":[20250301],"value":[7]}])",
         "- - -", "10 10 30", "- - 7"},
        {"unknown field adds a point only",
         R"([{"fieldId":"PR296","date":[20250101],"value":[10]},{"fieldId":"ZZZ","date":[20250201],"value":[99]}])",
         "- -", "10 10", "- -"},
        {"the later duplicate wins, a marker clears",
         R"([{"fieldId":"PR296","date":[20250101,20250101],"value":[10,11]},
             {"fieldId":"PR291","date":[20250101,20250101],"value":[5,-999998]}])",
         "-", "11", "-"},
        {"an unreadable date sorts first (time 0)",
         R"([{"fieldId":"PR296","date":[20250101,"garbage"],"value":[10,3]}])", "- -", "3 10", "- -"},
        {"a short date array is read to its end",
         R"([{"fieldId":"PR296","date":[20250101],"value":[10,20,30]}])", "-", "10", "-"},
        {"a value that is no number counts as none",
         R"([{"fieldId":"PR296","date":[20250101,20250201],"value":[10,"x"]}])", "- -", "10 10", "- -"},
    };
    for (const auto& c : cases) {
        const auto series = F2ECOChartFilterUtils::buildChartSeriesFromData(platform::JsonSerialization::parse(c.fieldData));
        // The null check has to be fatal because render() dereferences the series. It ends the
        // whole test, so later cases do not run after it fails.
        ASSERT_TRUE(series.timeSeries && series.surveySeries && series.actualSeries && series.revisedSeries) << c.name;
        EXPECT_EQ(render(series.surveySeries), c.survey) << c.name;
        EXPECT_EQ(render(series.actualSeries), c.actual) << c.name;
        EXPECT_EQ(render(series.revisedSeries), c.revised) << c.name;
        // Chart points pair a time with a value by index, so both series need the same length,
        // including 0 for "[]".
        EXPECT_EQ(series.timeSeries->GetLength(), series.actualSeries->GetLength()) << c.name;
    }
}

// The input runs backwards and mixes a number with a string date, so the result "1 2" shows that
// values move with their dates when the axis is sorted.
TEST_F(ChartSeriesAlignmentTest, TimesAreLocalMidnightsAscending) {
    const auto data = platform::JsonSerialization::parse(R"([{"fieldId":"PR296","date":[20250201,"20250101"],"value":[2,1]}])");
    struct Case {
        const char* zone;
        std::optional<platform::text::Locale> locale;
        double first, second;
    };
    // The two times lie 2678400 s apart, the 31 days of January. Tokyo's midnights come 50400 s,
    // or 14 hours, before New York's.
    const Case cases[] = {
        {"America/New_York", std::nullopt, 1735707600.0, 1738386000.0},  // 2025-01-01 00:00 at New York (UTC-5)
        {"Asia/Tokyo", std::nullopt, 1735657200.0, 1738335600.0},        // the same days at Tokyo (UTC+9)
        // A user on another calendar: the server's dates are still Gregorian days.
        {"America/New_York", platform::text::Locale("th_TH@calendar=buddhist"), 1735707600.0, 1738386000.0},
    };
    for (const auto& c : cases) {
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named(c.zone));
        platform::text::Locale::setCurrent(c.locale);
        const auto series = F2ECOChartFilterUtils::buildChartSeriesFromData(data);
        // Cleared before the first assertion, because a fatal one leaves the test at once and
        // TearDown resets the zone but not the locale.
        platform::text::Locale::setCurrent(std::nullopt);
        ASSERT_EQ(series.timeSeries->GetLength(), 2) << c.zone;
        EXPECT_EQ(series.timeSeries->GetValue(0), c.first) << c.zone;
        EXPECT_EQ(series.timeSeries->GetValue(1), c.second) << c.zone;
        EXPECT_EQ(render(series.actualSeries), "1 2") << c.zone;
    }
    // Nothing at all (no array) gives four empty series, not null ones.
    const auto none = F2ECOChartFilterUtils::buildChartSeriesFromData(platform::Value());
    // Fatal, since the next line dereferences the series.
    ASSERT_TRUE(none.timeSeries);
    EXPECT_TRUE(none.timeSeries->IsEmpty());
}

}  // namespace
