// The home screen over a feature app's real widget kinds: a table widget and a grid widget over
// the "WEI" market view. Views are made for far panels only once a scroll rests near them; the
// populated screen is drawn for a person to look at.
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Screen/F2HomeViewController.h"
#include "src/home/ui/Screen/F2WidgetListViewController.h"
#include "src/home/ui/Widgets/F2BannerViewController.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "tests/home/ui/HomeStoreFixture.h"
#include "tests/home/ui/HomeTestApp.h"

namespace {

using home_test::HomeTestApp;
using home_test::WorldIndicesWidget;

struct HomeWidgetsAppTest : ::testing::Test, home_test::HomeStoreFixture {
    // The home app over a stored configuration of these widget data, its screen on show.
    void showHome(const std::vector<std::shared_ptr<F2WidgetData>>& widgets, bool withBanner) {
        KXTheme::setTheme(F2ThemePad::create());
        context->appRegistry()->registerApp(std::make_shared<HomeTestApp>(context));
        auto config = F2WidgetConfigurationData::create();
        config->setWidgetsData(widgets);
        if (withBanner) config->setBannerWidget(HomeTestApp::widgetData("Movers"));
        config->setBannerEnabled(withBanner);
        kvs->setObject(platform::Value(F2JsonWidgetSerializer::serialize(*config)), kF2KeyValueStoreHomeWidgetConfigurationKey,
                       kF2KeyValueStoreAppHomeContext);
        app = F2HomeApp::initWithUserContext(context);
        context->appRegistry()->registerApp(app);
        app->setup();
        home = F2HomeViewController::initWithUserContext(context);
        harness.show(platform::ui::NavigationController::create(home));
        harness.pump();
    }
    void TearDown() override {
        home.reset();
        if (app) app->tearDown();
    }

    std::shared_ptr<F2HomeApp> app;
    std::shared_ptr<F2HomeViewController> home;
};

TEST_F(HomeWidgetsAppTest, AFarGridPanelGetsItsViewOnlyWhenAScrollRestsWithinAThousandPoints) {
    // Six panels of 506 points and the table's before the grid's, which starts 3322 points down.
    showHome({home_test::data("A"), home_test::data("B"), home_test::data("C"), home_test::data("D"),
              home_test::data("E"), home_test::data("F"), HomeTestApp::widgetData("Movers"),
              HomeTestApp::widgetData("WEI")},
             false);
    const auto list = home->widgetListViewController();
    const auto& scroll = list->scrollView();
    const auto grid = std::dynamic_pointer_cast<WorldIndicesWidget>(app->widgetConfiguration()->widgetAtIndex(7));
    ASSERT_TRUE(grid);
    // How far the grid's panel lies below the visible band.
    const auto below = [&] { return grid->view()->frame().y() - scroll->bounds().maxY(); };
    ASSERT_GT(below(), 1000);
    EXPECT_FALSE(grid->widgetView());

    struct Step {
        double scrollBy;
        bool viewExpected;
    };
    // 1,500 points below, then 1,300 (still too far), then within the band.
    const Step steps[] = {{below() - 1500, false}, {200, false}, {400, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scrollBy);
        harness.scroll(scroll, {0, step.scrollBy});
        harness.advance(1);
        EXPECT_EQ(below() <= 1000, step.viewExpected) << below();
        EXPECT_EQ(grid->widgetView() != nullptr, step.viewExpected);
        EXPECT_EQ(grid->appearances, step.viewExpected ? 1 : 0);
    }
    // The grid shows the "WEI" view's sections from its data source.
    ASSERT_TRUE(grid->gridView());
    EXPECT_EQ(grid->viewsMade, 1);
    EXPECT_EQ(grid->gridView()->sections().size(), 3u);
}

TEST_F(HomeWidgetsAppTest, ThePopulatedHomeIsDrawnInBothOrientations) {
    showHome({HomeTestApp::widgetData("WEI"), HomeTestApp::widgetData("Movers"), home_test::data("A")}, true);
    const auto& banner = home->bannerViewController();
    struct Case {
        platform::DeviceOrientation orientation;
        const char* picture;
        double width, height;
    };
    const Case cases[] = {{platform::DeviceOrientation::Portrait, "home-populated-portrait", 768, 1024},
                          {platform::DeviceOrientation::LandscapeLeft, "home-populated-landscape", 1024, 768}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.picture);
        harness.rotate(test.orientation);
        harness.advance(1);
        const auto window = harness.keyWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->bounds().width(), test.width);
        EXPECT_EQ(window->bounds().height(), test.height);
        EXPECT_TRUE(banner->view()->frame().intersects(window->bounds())) << "the banner is on screen";
        const auto grid = std::dynamic_pointer_cast<WorldIndicesWidget>(app->widgetConfiguration()->widgetAtIndex(0));
        ASSERT_TRUE(grid && grid->gridView());
        EXPECT_FALSE(grid->gridView()->indexPathsForVisibleCells().empty());
        EXPECT_TRUE(std::filesystem::exists(harness.savePng(test.picture)));
    }
}

}  // namespace
