// The home screen: the app's setup, widget views only near the visible band, coalesced height
// changes, the default banner and its relocation, and the "Customize" popover.
#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "testing/harness/ViewQuery.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"
#include "src/home/ui/Screen/F2HomeViewController.h"
#include "src/home/ui/Screen/F2WidgetListViewController.h"
#include "src/home/ui/Widgets/F2BannerViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2HomeInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/home/ui/HomeStoreFixture.h"

namespace {

using home_test::CountingWidget;
using home_test::keys;
using Strings = std::vector<std::string>;

// Shows the home app over a stored configuration of counting widgets and checks what its screen
// does with them. The configuration must be in the store before the app's setup, which loads it,
// and the home controller is made after that. The app's configuration, the list and the Customize
// table work on the same widgets, so a change made through one is read back through another.
// Animations, delayed layout and turns move on only as the harness clock is advanced.
struct HomeScreenTest : ::testing::Test, home_test::HomeStoreFixture {
    // The home app set up over a stored configuration of these widgets, its screen on show.
    void showHome(const std::vector<std::string>& widgetKeys) {
        kvs->setObject(platform::Value(text(widgetKeys)), kF2KeyValueStoreHomeWidgetConfigurationKey,
                       kF2KeyValueStoreAppHomeContext);
        app = F2HomeApp::initWithUserContext(context);
        context->appRegistry()->registerApp(app);
        app->setup();
        home = F2HomeViewController::initWithUserContext(context);
        harness.show(platform::ui::NavigationController::create(home));
        harness.pump();
    }
    // Gives null when the widget at this index is not a counting one, so callers that are unsure
    // assert on it first.
    std::shared_ptr<CountingWidget> widget(int index) {
        return std::dynamic_pointer_cast<CountingWidget>(app->widgetConfiguration()->widgetAtIndex(index));
    }
    // The visible popover is found through a static call, not through this fixture, so one left
    // open would carry over into the next test. It is closed before the screen it was opened from
    // is released.
    void TearDown() override {
        if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        home.reset();
        if (app) app->tearDown();
    }

    std::shared_ptr<F2HomeApp> app;
    std::shared_ptr<F2HomeViewController> home;
};

TEST_F(HomeScreenTest, TheAppHandsItsConfigurationAppenderAndInterfaceToTheUserContext) {
    showHome({"A", "B"});
    EXPECT_EQ(context->widgetConfiguration(), app->widgetConfiguration());
    EXPECT_EQ(context->widgetAppender(), app->widgetAppender());
    EXPECT_TRUE(context->interfaceManager()->providerForInterface<F2HomeInterface>());
    EXPECT_EQ(home->widgetListViewController()->widgetConfiguration(), app->widgetConfiguration());
    EXPECT_EQ(home->title(), "Home");
}

// The pad's frame starts in the home screen; its toolbar offers the refresh button, and a tap
// reloads the widgets in view.
TEST_F(HomeScreenTest, TheToolbarsRefreshButtonReloadsTheWidgetsInView) {
    // The steps of showHome are repeated without its last part, because here the user's frame has
    // to bring up the home screen itself.
    kvs->setObject(platform::Value(text({"A", "B"})), kF2KeyValueStoreHomeWidgetConfigurationKey,
                   kF2KeyValueStoreAppHomeContext);
    app = F2HomeApp::initWithUserContext(context);
    context->appRegistry()->registerApp(app);
    app->setup();
    const auto user = F2UserViewController::controllerWithUserContext(context);
    harness.show(user);
    harness.pump();
    ASSERT_TRUE(widget(0));
    ASSERT_EQ(widget(0)->appearances, 1) << "in view";
    const auto refresh = harness.requireTappable("Refresh");
    // Compared as the same object, so a button elsewhere that is also called "Refresh" would not
    // pass.
    EXPECT_EQ(refresh, std::static_pointer_cast<platform::ui::View>(user->itemRefresh())) << "the frame's own button";
    harness.savePng("home-toolbar-pad");

    harness.tap(refresh);
    // The widget counts only refreshes made with force, so this also shows that the button forces
    // the reload.
    EXPECT_EQ(widget(0)->forcedRefreshes, 1);
}

TEST_F(HomeScreenTest, TheLaunchSegueOpensTheHomeScreenAndTheHomeInterfaceScrollsToAWidget) {
    showHome({"A", "B", "C", "D", "E", "F"});
    const auto stack = app->appStack();
    ASSERT_TRUE(stack);
    // Shown in place of the navigation controller from showHome. The segue below builds its screen
    // in this stack, which is why the controller is fetched from the stack and not taken from the
    // fixture.
    harness.show(stack);
    const auto launch = app->launchSegue();
    // A segue is given its stack before it is performed, as is the one that reveals the widget.
    launch->setAppStack(stack);
    launch->doPerform();
    harness.pump();
    const auto shown = std::dynamic_pointer_cast<F2HomeViewController>(stack->rootViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(shown);

    // The sixth panel starts at 10 + 5 * 526 = 2640, far below a window of 1024 points, so it can
    // come into view only by scrolling.
    const auto last = shown->widgetListViewController()->widgetConfiguration()->widgetAtIndex(5);
    const auto reveal = context->interfaceManager()->providerForInterface<F2HomeInterface>()->viewWidgetController(last, false);
    EXPECT_EQ(reveal->defaultApp(), "Home");
    EXPECT_TRUE(reveal->requiresDefaultApp());
    reveal->setAppStack(stack);
    reveal->doPerform();
    harness.advance(1);
    const auto& scroll = shown->widgetListViewController()->scrollView();
    const auto visible = scroll->bounds();
    EXPECT_TRUE(visible.intersects(last->view()->frame())) << "scrolled to the sixth panel";
}

// A delay given alone: the list jumps to the panel and the panel flies in once the delay is over.
TEST_F(HomeScreenTest, ScrollingToAWidgetWithADelayFliesItInWithoutAnimatingTheScroll) {
    showHome({"A", "B", "C", "D", "E", "F"});
    const auto list = home->widgetListViewController();
    const auto last = widget(5);
    // Timed animations last for a span of harness time, which lets the test look at the panel in
    // the middle of its flight.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    list->scrollToWidgetController(last, 0.2);
    EXPECT_TRUE(list->scrollView()->bounds().intersects(last->view()->frame()));
    // The list has already arrived and is at rest; only the panel moves.
    EXPECT_FALSE(list->scrollView()->isAnimating());
    EXPECT_TRUE(last->view()->isAnimating()) << "flying in";
    // The frame already reads its final position while the flight is running.
    EXPECT_EQ(last->view()->frame().x(), 20);
    // The flight ends 0.2 + 0.35 = 0.55 seconds after the call. It is still running at 0.3 and
    // over at 0.6.
    harness.advance(0.3);
    EXPECT_TRUE(last->view()->isAnimating()) << "0.35 seconds after the delay";
    harness.advance(0.3);
    EXPECT_FALSE(last->view()->isAnimating());
}

TEST_F(HomeScreenTest, OnlyPanelsNearTheVisibleBandHoldAWidgetView) {
    // Panels of 506 points every 526: the fifth starts at 2114, beyond the visible band widened
    // by 1000 points.
    showHome({"A", "B", "C", "D", "E"});
    const auto list = home->widgetListViewController();
    ASSERT_EQ(list->overRender(), 1000.0);
    // The panels start at 10, 536, 1062, 1588 and 2114. With at most 1024 points on show, the band
    // ends at 2024 or earlier, which takes in the fourth but not the fifth.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(widget(i)->widgetView()) << i;
    const auto far = widget(4);
    EXPECT_FALSE(far->widgetView());
    EXPECT_EQ(far->appearances, 0);

    // The band now reaches 1600 points plus the height of the list and so passes 2114. The screen
    // itself ends at 1624 at most, so the fifth panel is still out of sight: a widget appears on
    // entering the band, not on becoming visible to the user.
    list->scrollView()->setContentOffset({0, 600});
    harness.pump();
    EXPECT_TRUE(far->widgetView());
    EXPECT_TRUE(far->isWidgetVisible());
    EXPECT_EQ(far->appearances, 1);

    // Back to the top: the first panel leaves the band (it lies more than 1000 points above),
    // gives its view to the cache, and the next one to need a view takes it.
    list->scrollView()->setContentOffset({0, 1700});
    harness.pump();
    // The band's upper edge is at 1700 - 1000 = 700. The first panel ends at 516 and drops out,
    // while the second ends at 1042 and keeps its view, so exactly one view is cached.
    EXPECT_FALSE(widget(0)->widgetView());
    EXPECT_EQ(list->cachedViewCount("Grid"), 1u);
    list->scrollView()->setContentOffset({0, 0});
    harness.pump();
    EXPECT_TRUE(widget(0)->widgetView());
    // Still 1: the widget got its view back from the cache and was not asked to make another.
    EXPECT_EQ(widget(0)->viewsMade, 1);
}

TEST_F(HomeScreenTest, HeightChangesFollowAtOnceAndTheColumnIsRelaidOnce) {
    showHome({"A", "B"});
    const auto first = widget(0);
    const auto second = widget(1);
    // Kept to show that the second panel does not move until the queued pass runs.
    const double secondY = second->view()->frame().y();
    first->setPreferredHeight(600);
    // The panel is 36 points taller than its widget, the height of the header. Its own frame
    // follows at once.
    EXPECT_EQ(first->view()->frame().height(), 636);
    harness.advance(0.1);
    first->setPreferredHeight(700);
    EXPECT_EQ(first->view()->frame().height(), 736);
    harness.advance(0.2);
    // 0.3 seconds after the first change the panels below are still where they were, although the
    // first has grown over them. By 0.4 the single pass has run.
    EXPECT_EQ(second->view()->frame().y(), secondY);
    EXPECT_TRUE(home->widgetListViewController()->isRepositionQueued());
    harness.advance(0.1);
    // Top margin, the final height and the gap: 766. The height of 636 in between never moved this
    // panel.
    EXPECT_EQ(second->view()->frame().y(), 10 + 736 + 20);
    EXPECT_FALSE(home->widgetListViewController()->isRepositionQueued());
}

TEST_F(HomeScreenTest, TheDefaultBannerIsHiddenUntilSwitchedOnAndComesBackToTheColumnWhenSwitchedOff) {
    showHome({"A"});
    const auto configuration = app->widgetConfiguration();
    ASSERT_TRUE(configuration->bannerWidget());
    EXPECT_EQ(configuration->bannerWidget()->widgetData()->app(), "MSG");
    EXPECT_EQ(configuration->bannerWidget()->widgetData()->key(), "MessageList");
    EXPECT_FALSE(configuration->bannerEnabled());
    // Hidden means parked above the top edge by its full height of 140, with the list taking its
    // place at 0.
    EXPECT_EQ(home->bannerViewController()->view()->frame().y(), -140);
    EXPECT_EQ(home->widgetListViewController()->view()->frame().y(), 0);

    home->setBannerEnabled(true);
    // Laid out explicitly and without animation, so the frames can be read straight away.
    home->layoutForInterfaceOrientation(platform::ui::InterfaceOrientation::Portrait, false);
    EXPECT_EQ(home->bannerViewController()->view()->frame().y(), 0);
    EXPECT_EQ(home->widgetListViewController()->view()->frame().y(), 140);

    home->setBannerEnabled(false);
    // Switching off puts the banner's widget at the front of the column rather than dropping it.
    EXPECT_EQ(keys(*configuration), (Strings{"MessageList", "A"}));
    // Off again with the banner's widget already in the column: no second copy.
    home->setBannerEnabled(true);
    home->setBannerEnabled(false);
    EXPECT_EQ(keys(*configuration), (Strings{"MessageList", "A"}));
}

TEST_F(HomeScreenTest, TheBannerStandsAcrossTheTopInPortraitAndDownTheSideInLandscape) {
    showHome({"A"});
    const auto& banner = home->bannerViewController();
    const auto& list = home->widgetListViewController();
    struct Case {
        platform::DeviceOrientation from, to;
        bool bannerOn;
        std::int32_t layout;
        double bannerX, bannerY, listWidth;
    };
    using platform::DeviceOrientation;
    // The banner is 140 points high in portrait and 256 wide in landscape. Switched on in
    // landscape it starts at 1024 - 256 = 768 and leaves the list 768. Switched off it lies just
    // outside: at x 1024 in landscape and at y -140 in portrait, with the full width left to the
    // list.
    const Case cases[] = {
        {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft, true, 0, 1024 - 256, 0, 768},
        {DeviceOrientation::LandscapeLeft, DeviceOrientation::Portrait, true, 1, 0, 0, 768},
        {DeviceOrientation::Portrait, DeviceOrientation::LandscapeRight, false, 0, 1024, 0, 1024},
        {DeviceOrientation::LandscapeRight, DeviceOrientation::Portrait, false, 1, 0, -140, 768},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.to) << " banner " << test.bannerOn);
        // Laid out for the starting orientation; the turn alone must re-lay the screen out.
        harness.rotate(test.from);
        // Lets the first turn finish, so that its animation does not run into the one under test.
        harness.advance(1);
        home->setBannerEnabled(test.bannerOn);
        // Makes the banner's new state take effect before the turn. After the turn no layout is
        // requested, so the frames read below come from the turn itself.
        home->layoutViewsWithoutAffectingAnimations();
        harness.rotate(test.to);
        harness.advance(1);
        EXPECT_EQ(banner->widgetLayout(), test.layout);
        EXPECT_EQ(banner->view()->frame().x(), test.bannerX);
        EXPECT_EQ(banner->view()->frame().y(), test.bannerY);
        EXPECT_EQ(list->view()->frame().width(), test.listWidth);
    }
}

TEST_F(HomeScreenTest, CustomizeOpensThePopoverAndClosesItWhenPressedAgain) {
    showHome({"A", "B", "C"});
    harness.tap("Customize");
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    // The popover wraps the Customize screen in a navigation controller of its own.
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
    ASSERT_TRUE(navigation);
    const auto customize = std::dynamic_pointer_cast<F2HomeCustomizeViewController>(navigation->topViewController());
    ASSERT_TRUE(customize);
    harness.require(testing_support::ViewQuery::text("BANNER OPTIONS"));
    harness.require(testing_support::ViewQuery::text("Add New"));

    // Reorder and delete through the table: the live configuration follows.
    customize->moveRow(*customize->tableView(), platform::ui::IndexPath::forRow(2, 2), platform::ui::IndexPath::forRow(0, 2));
    EXPECT_EQ(keys(*app->widgetConfiguration()), (Strings{"C", "A", "B"}));
    // Row 1 is counted after the move, so this deletes A and not B.
    customize->commitEditingStyle(*customize->tableView(), platform::ui::TableViewCellEditingStyle::Delete,
                                  platform::ui::IndexPath::forRow(1, 2));
    EXPECT_EQ(keys(*app->widgetConfiguration()), (Strings{"C", "B"}));
    // The table's row count has to follow the configuration, since a table view requires its data
    // source to agree with the rows removed.
    EXPECT_EQ(customize->numberOfRows(*customize->tableView(), 2), 2u);

    // Choosing the banner option switches the banner on and lays the screen out for it.
    harness.tap(customize->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    EXPECT_TRUE(app->widgetConfiguration()->bannerEnabled());
    harness.pump();
    // The list has moved down by the banner's 140 points without the test asking for a layout.
    EXPECT_EQ(home->widgetListViewController()->view()->frame().y(), 140);

    // Pressed again: the finger lands on the popover's cover over the bar, which closes it.
    const auto button = home->customizeButton()->view();
    ASSERT_TRUE(button);
    // Tapped by its point in the window and not by its view, so the touch goes to whatever lies on
    // top there.
    harness.tapAt(button->convertPoint(button->bounds().center(), nullptr));
    harness.pump();
    EXPECT_FALSE(F2PopoverController::visiblePopover());
}

}  // namespace
