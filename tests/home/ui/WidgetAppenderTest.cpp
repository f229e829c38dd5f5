// The widget appender: adding to the home list and setting the banner once per widget data, the
// widened equality of subclasses, unknown apps, and the metrics of what was done.
#include <gtest/gtest.h>

#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

// The order of the members matters: the appender is created from the configuration, so that has to
// be initialised first. The context belongs to the base class and is ready before both.
struct AppenderRig : WidgetRig {
    std::shared_ptr<F2WidgetConfiguration> configuration = F2WidgetConfiguration::create();
    std::shared_ptr<F2WidgetAppender> appender = F2WidgetAppender::create(context, configuration);
};

// Each call makes a new data object, so the second one is refused because its content matches, not
// because it is the same object.
TEST(WidgetAppenderTest, AWidgetDataIsAddedOnce) {
    AppenderRig rig;
    EXPECT_TRUE(rig.appender->canAppendWidgetControllerForData(widgetData("Recording")));
    EXPECT_EQ(rig.configuration->count(), 0) << "asking adds nothing";
    EXPECT_TRUE(rig.appender->appendWidgetControllerForData(widgetData("Recording")));
    EXPECT_TRUE(rig.appender->widgetControllerExistsForData(widgetData("Recording")));
    EXPECT_EQ(rig.appender->existingWidgetControllerForData(widgetData("Recording")), rig.configuration->widgetAtIndex(0));

    EXPECT_FALSE(rig.appender->appendWidgetControllerForData(widgetData("Recording")));
    // The other way in, with a finished controller, is refused for the same reason: the list
    // already holds a widget for its data.
    EXPECT_FALSE(rig.appender->appendWidgetController(rig.recording()));
    EXPECT_EQ(rig.configuration->count(), 1);

    const auto events = rig.events("WIDGET_ADDED");
    // One event for three attempts: the two that were refused are not logged.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"app\":\"WidgetTestApp\""), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("\"key\":\"Recording\""), std::string::npos);
    EXPECT_NE(events[0].find("\"version\":2"), std::string::npos);
}

// Whether data is already on the list is decided by the widget there, which may answer for more
// than its own key.
TEST(WidgetAppenderTest, AWidgetThatStandsForOtherDataBlocksThem) {
    AppenderRig rig;
    ASSERT_TRUE(rig.appender->appendWidgetControllerForData(widgetData("Wide")));
    // The widget on the list answers for "Recording" too, so that cannot be added beside it.
    EXPECT_FALSE(rig.appender->canAppendWidgetControllerForData(widgetData("Recording")));
    EXPECT_FALSE(rig.appender->appendWidgetControllerForData(widgetData("Recording")));
    // The wide widget does not answer for "Table", so this one goes on the list as its second
    // entry.
    EXPECT_TRUE(rig.appender->appendWidgetControllerForData(widgetData("Table")));
    EXPECT_EQ(rig.configuration->count(), 2);
}

TEST(WidgetAppenderTest, WidgetsOfUnknownAppsAreNeitherAddedNorMadeBanner) {
    AppenderRig rig;
    // Two ways to be unknown: an app that is not registered, and a key that the known app has no
    // widget for. Both end with no controller, and without one neither the list nor the banner
    // changes.
    for (const auto& data : {widgetData("Recording", "NoSuchApp"), widgetData("NoSuchKey")}) {
        EXPECT_EQ(rig.appender->createWidgetControllerForData(data), nullptr);
        EXPECT_FALSE(rig.appender->canAppendWidgetControllerForData(data));
        EXPECT_FALSE(rig.appender->appendWidgetControllerForData(data));
        EXPECT_FALSE(rig.appender->canSetBannerWidgetControllerForData(data));
        EXPECT_FALSE(rig.appender->setBannerWidgetControllerForData(data));
    }
    EXPECT_FALSE(rig.appender->appendWidgetController(nullptr));
    EXPECT_EQ(rig.configuration->count(), 0);
    EXPECT_EQ(rig.configuration->bannerWidget(), nullptr);
    // A refused attempt must not appear in the metrics, for the list or for the banner.
    EXPECT_TRUE(rig.events("WIDGET_ADDED").empty());
    EXPECT_TRUE(rig.events("BANNER_SET").empty());
}

// Setting the same data again is refused, while other data replaces the banner: "Market" is
// accepted, then refused, and "Table" takes its place.
TEST(WidgetAppenderTest, TheBannerIsSetOncePerWidgetData) {
    AppenderRig rig;
    EXPECT_FALSE(rig.appender->bannerWidgetControllerIsSetForData(widgetData("Market")));
    EXPECT_TRUE(rig.appender->setBannerWidgetControllerForData(widgetData("Market")));
    EXPECT_TRUE(rig.appender->bannerWidgetControllerIsSetForData(widgetData("Market")));
    EXPECT_NE(rig.appender->existingBannerWidgetControllerForData(widgetData("Market")), nullptr);
    EXPECT_FALSE(rig.appender->setBannerWidgetControllerForData(widgetData("Market")));
    EXPECT_TRUE(rig.appender->setBannerWidgetControllerForData(widgetData("Table")));
    EXPECT_EQ(*rig.configuration->bannerWidget()->widgetData()->key(), "Table");
    EXPECT_EQ(rig.configuration->count(), 0) << "the banner is not a widget of the list";
    // Three attempts were made and two succeeded, so two events are logged.
    EXPECT_EQ(rig.events("BANNER_SET").size(), 2u);
}

}  // namespace
}  // namespace widgets_test
