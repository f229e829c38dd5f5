#include <gtest/gtest.h>


#include "platform/foundation/Clock.h"
#include "platform/text/Calendar.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/Heartbeat/KXAUtils.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeatGraph.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"

namespace {

// A moment of the device's local calendar (so that no expectation depends on the zone).
platform::Date localTime(int hour, int minute, int second) {
    platform::text::DateComponents when;
    when.year = 2026;
    when.month = 6;
    when.day = 10;
    when.hour = hour;
    when.minute = minute;
    when.second = second;
    return platform::text::Calendar::date(when);
}

class HeartbeatGraphTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(localTime(10, 2, 30)); }
    void TearDown() override { platform::Clock::useReal(); }

    // Round trips at the given seconds after the start (-1: the application went to the background).
    std::shared_ptr<KXAHeartbeatDataManager> history(const std::vector<std::pair<double, long long>>& points) {
        auto manager = std::make_shared<KXAHeartbeatDataManager>(dir.path());
        const auto start = localTime(10, 2, 30);
        for (const auto& [at, roundTrip] : points) {
            platform::Clock::set(start.addingTimeInterval(at));
            if (roundTrip < 0) manager->appToBackground();
            else manager->addHeartbeat(static_cast<std::uint32_t>(roundTrip));
        }
        return manager;
    }
    static KXAHeartbeatGraphInfo info() {
        KXAHeartbeatGraphInfo i;
        i.frame = {0, 0, 500, 250};
        i.warningThreshold = 200;
        i.errorThreshold = 500;
        i.maxMilliseconds = 500 + 2 * 200;
        i.timespanSeconds = 300;
        return i;
    }
    testing_support::TempDir dir;
};

TEST_F(HeartbeatGraphTest, RoundTripsBecomePointsDownwardsAndTheBackgroundBreaksTheLine) {
    auto manager = history({{0, 450}, {2, KXAHeartbeatInfo::kMissedBeat}, {4, 950}, {6, -1}, {8, 0}, {60, 90}});
    auto graph = KXAHeartbeatGraph::create(info(), manager);
    const platform::ui::Rect rect(0, 0, 500, 250);
    const double f = 0.92 * 250;
    const auto points = graph->graphPoints(manager->heartbeatData(), rect);
    ASSERT_EQ(points.size(), 5u);
    struct Expected {
        double x, y;
        bool start;
    };
    const Expected expected[] = {
        {0, std::floor(f / 2), true},                     // 450 of 900 ms: half the graph's height
        {500.0 / 300 * 2, std::floor(f - 4), false},      // a missed beat, 4 above the bottom
        {500.0 / 300 * 4, std::floor(f - 14), false},     // above the maximum, 14 above it
        {500.0 / 300 * 8, 0, true},                       // after the background: a new stretch
        {500.0 / 300 * 60, std::floor(90 * f / 900), false},
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-9);
        EXPECT_EQ(points[i].y, expected[i].y);
        EXPECT_EQ(points[i].isStart, expected[i].start);
    }
}

TEST_F(HeartbeatGraphTest, PagesAndTimeLinesFollowTheScale) {
    struct Case {
        double span;
        std::uint32_t timespan;
        int pages;
    };
    const Case cases[] = {{0, 300, 1}, {299, 300, 1}, {300, 300, 2}, {600, 300, 3}, {600, 900, 1}, {1800, 1800, 2}};
    for (const auto& c : cases) {
        auto manager = history({{0, 10}, {c.span, 10}});
        EXPECT_EQ(KXAHeartbeatGraph::pageCount(manager->heartbeatData(), c.timespan), c.pages) << c.span << " s at " << c.timespan;
    }
    // A first point at 10:02:30 on the 5-minute page: the first line and the label "10:03" 30 s in,
    // then one a minute.
    auto manager = history({{0, 10}, {600, 10}});
    auto graph = KXAHeartbeatGraph::create(info(), manager);
    const auto xs = graph->timeLinePositions(manager->heartbeatData(), {0, 0, 1500, 250});
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 500.0 * 30 / 300, 1e-9);
    EXPECT_NEAR(xs[1] - xs[0], 100, 1e-9);
    EXPECT_EQ(KXAUtils::hoursAndMinutes(KXAUtils::roundDateUp(manager->heartbeatData().front().eventTime, 1)), "10:03");
    graph->updateTimespan(1800);
    EXPECT_EQ(graph->timeLineStepMinutes(), 5);
    const auto wide = graph->timeLinePositions(manager->heartbeatData(), {0, 0, 500, 250});
    ASSERT_GE(wide.size(), 2u);
    EXPECT_NEAR(wide[0], 500.0 * 150 / 1800, 1e-9);  // 10:05 is 150 s after 10:02:30
    EXPECT_NEAR(wide[1] - wide[0], 500.0 / 6, 1e-9);
}

TEST_F(HeartbeatGraphTest, KXAUtilsStepsToTheNextBoundary) {
    struct Case {
        int minute, second, step;
        int seconds;
        const char* rounded;
    };
    const Case cases[] = {{2, 30, 1, 30, "10:03"}, {2, 30, 5, 150, "10:05"}, {5, 0, 5, 300, "10:10"},
                          {59, 59, 3, 1, "11:00"}, {0, 0, 1, 60, "10:01"}};
    for (const auto& c : cases) {
        const auto date = localTime(10, c.minute, c.second);
        EXPECT_EQ(KXAUtils::secondsUntilNextMinuteInterval(c.step, date), c.seconds) << c.minute << ":" << c.second;
        EXPECT_EQ(KXAUtils::hoursAndMinutes(KXAUtils::roundDateUp(date, c.step)), c.rounded);
    }
    EXPECT_EQ(KXAUtils::secondsUntilNextMinute(localTime(10, 2, 45)), 15);
}

TEST_F(HeartbeatGraphTest, AnEmptyHistoryDrawsOnlyTheClearedArea) {
    const auto draw = [&](const std::shared_ptr<KXAHeartbeatDataManager>& manager) {
        auto graph = KXAHeartbeatGraph::create(info(), manager);
        auto context = platform::ui::GraphicsContext::createBitmap({500, 250});
        graph->draw(*context, graph->bounds());
        return context->makeImage();
    };
    auto empty = draw(history({}));
    auto full = draw(history({{0, 100}, {30, 300}, {60, 700}, {90, KXAHeartbeatInfo::kMissedBeat}, {120, 150}}));
    const auto pixel = [](const platform::ui::Image& image, int x, int y) { return image.pixel(x, y); };
    EXPECT_EQ(pixel(*empty, 250, 10).alpha, 0) << "nothing but the cleared area";
    EXPECT_EQ(pixel(*empty, 250, 240).alpha, 0);
    EXPECT_GT(pixel(*full, 250, 10).alpha, 0.5) << "the background under the line";
    EXPECT_GT(pixel(*full, 250, 240).alpha, 0.5) << "the time band";
    full->writePng(testing_support::ScreenHarness::outputFolder() / "terminal-heartbeat-graph-pad.png");
}

}  // namespace
