#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "src/chart/fetch/OHLC.h"
#include "src/chart/fetch/TimeseriesUtils.h"
#include "src/chart/series/Timeseries.h"

namespace {

using Kestrolan::Mobile::Util::OHLC;
using Kestrolan::Mobile::Util::Timeseries;
using Tarvo::Tick::Session;
namespace TimeseriesUtils = Kestrolan::Mobile::Util::TimeseriesUtils;

// Bars at the given times; the open is the time, the close ten more, the volume one less.
OHLC barsAt(const std::vector<double>& times, bool withVolumes = true) {
    OHLC bundle;
    for (double t : times) {
        bundle.opens->Add(t);
        bundle.highs->Add(t + 20);
        bundle.lows->Add(t - 20);
        bundle.closes->Add(t + 10);
        if (withVolumes) bundle.volumes->Add(t - 1);
        bundle.times->Add(t);
    }
    return bundle;
}

std::vector<double> valuesOf(const std::shared_ptr<Timeseries>& s) { return Kestrolan::Mobile::Util::ReadValues(*s); }

// Day d: the day is [d*1000, d*1000+999], its session [d*1000+100, d*1000+500].
Session day(int d) {
    Session s;
    s.date = "day" + std::to_string(d);
    s.dayStart = d * 1000;
    s.dayEnd = d * 1000 + 999;
    s.sessionStart = d * 1000 + 100;
    s.sessionEnd = d * 1000 + 500;
    return s;
}

TEST(TimeseriesUtilsTest, SessionFilterKeepsBothEndsAndDropsOneSecondOutside) {
    const OHLC bundle = barsAt({1099, 1100, 1300, 1500, 1501, 2050, 2100, 3400});
    const OHLC kept = TimeseriesUtils::RemoveOutOfSessionTicks(bundle, {day(3), day(2), day(1)});
    EXPECT_EQ(valuesOf(kept.times), (std::vector<double>{1100, 1300, 1500, 2100, 3400}));
    EXPECT_EQ(valuesOf(kept.closes), (std::vector<double>{1110, 1310, 1510, 2110, 3410}));
    EXPECT_EQ(valuesOf(kept.volumes), (std::vector<double>{1099, 1299, 1499, 2099, 3399}));
    EXPECT_EQ(kept.highs->GetMaximum(), 3420);

    // Without sessions nothing is filtered and the series are shared, not copied.
    const OHLC same = TimeseriesUtils::RemoveOutOfSessionTicks(bundle, {});
    EXPECT_EQ(same.times, bundle.times);

    // Volumes shorter than the bars are copied only where they exist.
    OHLC shortVolumes = barsAt({1100, 1200, 1300}, false);
    shortVolumes.volumes->Add(7);
    const OHLC fromShort = TimeseriesUtils::RemoveOutOfSessionTicks(shortVolumes, {day(1)});
    EXPECT_EQ(fromShort.size(), 3);
    EXPECT_EQ(valuesOf(fromShort.volumes), std::vector<double>{7});
}

TEST(TimeseriesUtilsTest, DaysAreCutToTheLatestDaysWithBars) {
    // Day 4 has no bars yet (today before the open); days 1 to 3 have.
    const OHLC bundle = barsAt({1100, 1200, 2100, 2200, 2300, 3100, 3999});
    const std::vector<Session> latestFirst = {day(4), day(3), day(2), day(1)};
    struct Case {
        int days;
        std::vector<double> times;
    };
    const Case cases[] = {
        {1, {3100, 3999}},
        {2, {2100, 2200, 2300, 3100, 3999}},
        {5, {1100, 1200, 2100, 2200, 2300, 3100, 3999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const OHLC cut = TimeseriesUtils::ConstrainToDays(bundle, latestFirst, c.days);
        EXPECT_EQ(valuesOf(cut.times), c.times);
        EXPECT_EQ(cut.opens->GetMinimum(), c.times.front());
        EXPECT_EQ(cut.opens->GetMaximum(), c.times.back());
    }
    EXPECT_EQ(TimeseriesUtils::ConstrainToDays(bundle, {}, 3).size(), 0);
    EXPECT_EQ(valuesOf(TimeseriesUtils::FindAllTicksBetween(bundle, 2200, 3100).times),
              (std::vector<double>{2200, 2300, 3100}));
}

TEST(TimeseriesUtilsTest, BundlesShareTheirSeriesAndAppendInFront) {
    OHLC a = barsAt({5, 6});
    OHLC copy = a;
    copy.closes->Add(99);
    EXPECT_EQ(a.closes->GetLength(), 3);

    OHLC assigned;
    assigned = a;
    assigned += barsAt({1, 2});
    EXPECT_EQ(valuesOf(a.times), (std::vector<double>{1, 2, 5, 6}));
    EXPECT_EQ(a.times->GetMinimum(), 1);

    OHLC moved = std::move(copy);
    EXPECT_FALSE(copy.times);  // NOLINT(bugprone-use-after-move): the moved-from form is specified
    EXPECT_EQ(moved.times, a.times);

    // Appending a bundle to itself doubles it.
    OHLC self = barsAt({1, 2});
    self += self;
    EXPECT_EQ(valuesOf(self.times), (std::vector<double>{1, 2, 1, 2}));
}

}  // namespace
