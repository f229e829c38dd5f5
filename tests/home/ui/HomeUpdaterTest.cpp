// Bringing the live configuration in line with one received from another device.
#include <gtest/gtest.h>

#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/ui/App/F2WidgetConfigurationUpdater.h"
#include "tests/home/ui/HomeFixture.h"

namespace {

using home_test::data;
using home_test::keys;
using Strings = std::vector<std::string>;

// Only the widget list is set; a test that needs a banner, a switch or a history adds it to the
// result.
std::shared_ptr<F2WidgetConfigurationData> received(const std::vector<std::shared_ptr<F2WidgetData>>& widgets) {
    auto config = F2WidgetConfigurationData::create();
    config->setWidgetsData(widgets);
    return config;
}

TEST(HomeUpdaterTest, ReachesTheReceivedOrderThroughMovesInsertsAndRemovals) {
    struct Case {
        const char* what;
        Strings live;
        std::vector<std::shared_ptr<F2WidgetData>> received;
        Strings after;
        Strings events;
    };
    // In the first case B moves from 1 to 0, giving B, A, C; A is then in place, D goes in at 2,
    // giving B, A, D, C, and C is removed last. In the third, A and B already match, and the
    // second A moves the one live A from 0 to 1 instead of making another. In the fourth, X yields
    // no widget and uses up no place, so B is added at 0 and A needs no move.
    const Case cases[] = {
        {"reorder, add and drop", {"A", "B", "C"}, {data("B"), data("A"), data("D")}, {"B", "A", "D"},
         {"move B 1 0", "add D 2", "remove C"}},
        {"the same list changes nothing", {"A", "B"}, {data("A"), data("B")}, {"A", "B"}, {}},
        {"a widget named twice ends at the later place", {"A", "B"}, {data("A"), data("B"), data("A")}, {"B", "A"},
         {"move A 0 1"}},
        {"a widget no app makes is left out and the rest close up", {"A"}, {data("X", "Unknown"), data("B"), data("A")},
         {"B", "A"}, {"add B 0"}},
        {"an empty list empties the column", {"A", "B"}, {}, {}, {"remove A", "remove B"}},
    };
    // A new world per case keeps one case's recorded events out of the next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        home_test::WidgetWorld world;
        auto live = world.configuration(test.live);
        F2WidgetConfigurationUpdater::updateWidgetConfiguration(*live, *received(test.received), world.context);
        EXPECT_EQ(keys(*live), test.after);
        EXPECT_EQ(world.observer->did(), test.events);
    }
}

// One live configuration goes through four updates in turn, and each expectation builds on the
// state the previous update left.
TEST(HomeUpdaterTest, TakesANewBannerAndTheHistoryButNeverTheSwitch) {
    home_test::WidgetWorld world;
    auto live = world.configuration({"A"});
    live->setBannerWidget(world.widget("MSG"));
    // Kept as a pointer so that later comparisons check for the very same widget object, not just
    // an equal key.
    const auto banner = live->bannerWidget();

    // A received configuration with no banner leaves the live one in place. Its switch is on while
    // the live one stays off, and its history is taken over as the same object.
    auto withoutBanner = received({data("A")});
    withoutBanner->setBannerEnabled(true);
    auto history = F2WidgetConfigurationHistory::create();
    history->addPreviousWidgetData(data("Z"), "Z", "");
    withoutBanner->setWidgetsHistory(history);
    F2WidgetConfigurationUpdater::updateWidgetConfiguration(*live, *withoutBanner, world.context);
    EXPECT_EQ(live->bannerWidget(), banner);
    EXPECT_FALSE(live->bannerEnabled());
    EXPECT_EQ(live->widgetsHistory(), history);

    // A banner with the key already shown must not be made anew, which the pointer comparison
    // would reveal.
    auto sameBanner = received({data("A")});
    sameBanner->setBannerWidget(data("MSG"));
    F2WidgetConfigurationUpdater::updateWidgetConfiguration(*live, *sameBanner, world.context);
    EXPECT_EQ(live->bannerWidget(), banner);

    auto otherBanner = received({data("A")});
    otherBanner->setBannerWidget(data("News"));
    F2WidgetConfigurationUpdater::updateWidgetConfiguration(*live, *otherBanner, world.context);
    ASSERT_TRUE(live->bannerWidget());
    EXPECT_EQ(live->bannerWidget()->widgetData()->key(), "News");

    // No app can make this banner, so the "News" banner from the step before stays instead of
    // being cleared.
    auto unmadeBanner = received({data("A")});
    unmadeBanner->setBannerWidget(data("Q", "Unknown"));
    F2WidgetConfigurationUpdater::updateWidgetConfiguration(*live, *unmadeBanner, world.context);
    EXPECT_EQ(live->bannerWidget()->widgetData()->key(), "News");
}

}  // namespace
