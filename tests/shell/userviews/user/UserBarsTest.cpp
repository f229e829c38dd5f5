// The toolbar's items for one side of the screen, and the phone's bars following the item shown:
// a hidden status strip slides under the toolbar, the app view shrinks only once the bars moved.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/statusbar/F2StatusBarPhone.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

// A screen that refreshes itself (the refresh button shows for it unless it hides the button).
class RefreshingScreen : public F2ViewController {
public:
    using F2ViewController::F2ViewController;
    // This override is all that sets the screen apart from a plain F2ViewController; makeItem
    // picks between the two by the case's refreshes flag.
    bool overridesRefresh() const override { return true; }
};

// Everything is off by default, so {} means a present side with two ordinary bar items, and a case
// names only what differs from that.
struct Side {
    bool refreshes = false;
    bool hidesRefresh = false;
    bool settings = false;
    // Marks the second of the side's two bar items as one that may also appear in a toolbar
    // composed for the other side.
    bool compositeItem = false;
    bool absent = false;  // the side has no stack item
    bool widget = false;  // the item's screen can be added to the home screen
    bool alwaysHidesAddWidget = false;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The order of the expected names counts: the controller's own buttons go by fixed words, the
// other items by their titles.
struct ItemsCase {
    const char* name;
    Device::Idiom idiom;
    Side item;
    Side other;
    std::vector<std::string> expected;
};

class UserToolbarItemsTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(UserToolbarItemsTest, ComposesOneSide) {
    const auto& c = GetParam();
    UserViewFixture fixture(c.idiom);
    fixture.registerApps({"Home", "News"});
    const auto controller = fixture.show();
    // makeItem hands back only the stack item, so this list keeps both screens alive until the
    // test ends.
    std::vector<std::shared_ptr<F2ViewController>> screens;
    auto makeItem = [&](const Side& side, const std::string& prefix) {
        auto screen = side.refreshes ? std::make_shared<RefreshingScreen>(fixture.context)
                                     : std::make_shared<F2ViewController>(fixture.context);
        screen->setHidesRefreshButton(side.hidesRefresh);
        if (side.settings) screen->setSettingsAppName("News");
        screens.push_back(screen);
        // The prefix tells the sides apart in the result, as in "item own" and "other composite".
        auto own = F2ActionItem::itemWithTitle(prefix + " own", {}, {});
        auto composite = F2ActionItem::itemWithTitle(prefix + " composite", {}, {});
        composite->setItemAppearsInCompositeToolbar(side.compositeItem);
        screen->stackItem()->setToolbarItems(F2AppStackItem::BarItems{
            platform::ui::BarButtonItem::createWithCustomView(own),
            platform::ui::BarButtonItem::createWithCustomView(composite)});
        if (side.widget) screen->stackItem()->setWidgetData(F2WidgetData::dataWithApp("News", "Top", 1, std::nullopt));
        screen->stackItem()->setAlwaysHidesAddWidgetButton(side.alwaysHidesAddWidget);
        // An absent side gives a null item, so the controller is also asked to compose a toolbar
        // with no item for its own side.
        return side.absent ? std::shared_ptr<F2AppStackItem>() : screen->stackItem();
    };
    const auto item = makeItem(c.item, "item");
    const auto other = makeItem(c.other, "other");

    std::vector<std::string> names;
    for (const auto& view : controller->toolbarItemsForStackItem(item, other)) {
        // The controller's three buttons are recognised by identity, before the cast, so that they
        // get their fixed words whatever class they have; only what is left is named by its title.
        if (view == controller->itemRefresh()) {
            names.push_back("refresh");
        } else if (view == controller->itemSettings()) {
            names.push_back("settings");
        } else if (view == controller->itemAddWidget()) {
            names.push_back("add widget");
        } else if (const auto action = std::dynamic_pointer_cast<F2ActionItem>(view)) {
            names.push_back(action->title());
        }
    }
    EXPECT_EQ(names, c.expected);
}

// Refresh appears when either side refreshes, settings only for the own side, and both stand
// before the items. Add widget comes last, on the pad only, for a widget on either side unless the
// own item hides it. The other side always has two items as well, yet in Plain neither shows; with
// compositeItem set, "other composite" alone joins after the own two.
INSTANTIATE_TEST_SUITE_P(
    Sides, UserToolbarItemsTest,
    ::testing::Values(
        ItemsCase{"Plain", Device::Idiom::Phone, {}, {}, {"item own", "item composite"}},
        ItemsCase{"RefreshAndSettingsInFront", Device::Idiom::Phone, {.refreshes = true, .settings = true}, {},
                  {"refresh", "settings", "item own", "item composite"}},
        ItemsCase{"RefreshForTheOtherSide", Device::Idiom::Pad, {}, {.refreshes = true},
                  {"refresh", "item own", "item composite"}},
        ItemsCase{"SettingsOnlyForTheOwnSide", Device::Idiom::Phone, {}, {.settings = true}, {"item own", "item composite"}},
        ItemsCase{"HiddenRefresh", Device::Idiom::Phone, {.refreshes = true, .hidesRefresh = true}, {},
                  {"item own", "item composite"}},
        ItemsCase{"OthersCompositeItemsFollow", Device::Idiom::Pad, {}, {.compositeItem = true},
                  {"item own", "item composite", "other composite"}},
        ItemsCase{"AddWidgetForTheOwnSide", Device::Idiom::Pad, {.widget = true}, {},
                  {"item own", "item composite", "add widget"}},
        ItemsCase{"AddWidgetForTheOtherSide", Device::Idiom::Pad, {}, {.widget = true},
                  {"item own", "item composite", "add widget"}},
        ItemsCase{"AddWidgetThroughTheOtherSideWhenThisSideIsEmpty", Device::Idiom::Pad, {.absent = true},
                  {.widget = true}, {"add widget"}},
        ItemsCase{"AddWidgetHiddenByTheOwnItem", Device::Idiom::Pad, {.alwaysHidesAddWidget = true}, {.widget = true},
                  {"item own", "item composite"}},
        ItemsCase{"NoAddWidgetOnThePhone", Device::Idiom::Phone, {.widget = true}, {}, {"item own", "item composite"}}),
    [](const ::testing::TestParamInfo<ItemsCase>& info) { return std::string(info.param.name); });

// The phone's bars follow the master item shown.
TEST(UserPhoneBarsTest, HiddenStatusStripSlidesUnderTheToolbarAndTheAppViewFollows) {
    UserViewFixture fixture(Device::Idiom::Phone);
    fixture.registerApps({"News"});
    fixture.setLastRunApp("News");
    const auto controller = fixture.show();
    auto screen = std::make_shared<F2ViewController>(fixture.context);
    controller->currentAppStack()->setViewController(screen, false);
    fixture.harness.pump();

    const double height = controller->view()->bounds().size.height;
    // These are references to the live views, so later reads see the moved frames, while the
    // heights below are copies taken before anything moves.
    const auto& toolbar = *controller->toolbar();
    const auto& status = *controller->statusBar();
    const double toolbarHeight = toolbar.frame().size.height;
    const double statusHeight = status.frame().size.height;
    // At rest the strip stands directly on the toolbar, and the app view gets what is left above
    // both.
    EXPECT_EQ(status.frame().maxY(), toolbar.frame().origin.y);
    EXPECT_EQ(controller->appView()->frame().size.height, height - toolbarHeight - statusHeight);

    screen->stackItem()->setHidesStatusbar(true);
    // The frames are read without moving the clock, so they already hold the end of the slide. In
    // a view 568 high with a toolbar of 44, the strip's top would be at 568 - 44 + 5 = 529.
    EXPECT_EQ(status.frame().origin.y, height - toolbarHeight + 5) << "5 points below the toolbar's top";
    EXPECT_EQ(toolbar.frame().origin.y, status.frame().origin.y) << "the toolbar follows it";
    // Growing first lets the sliding strip uncover the app view instead of an empty band. On the
    // way back the order is reversed for the same reason: shrinking early would open that band
    // before the strip has arrived.
    EXPECT_EQ(controller->appView()->frame().size.height, height - toolbarHeight) << "the app view grows at once";

    screen->stackItem()->setHidesStatusbar(false);
    EXPECT_EQ(controller->appView()->frame().size.height, height - toolbarHeight)
        << "the app view shrinks only once the bars have moved";
    // The clock has to pass the end of the bars' movement, since the new height is set only then.
    fixture.harness.advance(0.3);
    EXPECT_EQ(controller->appView()->frame().size.height, height - toolbarHeight - statusHeight);

    screen->stackItem()->setHidesMenuButton(true);
    EXPECT_TRUE(toolbar.hidesMenuButton());
}

// A feature screen's transient message goes through its app stack to the user view's status bar
// and leaves by itself after its time, on both devices.
TEST(UserBarsTest, AStacksTransientMessageShowsInTheStatusBarForItsTime) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == Device::Idiom::Phone ? "phone" : "pad");
        // Each device gets its own fixture, so no message or app stack carries over from the phone
        // to the pad.
        UserViewFixture fixture(idiom);
        fixture.registerApps({"News"});
        fixture.setLastRunApp("News");
        const auto controller = fixture.show();
        auto screen = std::make_shared<F2ViewController>(fixture.context);
        controller->currentAppStack()->setViewController(screen, false);
        fixture.harness.pump();
        const auto& label = controller->statusBar()->messageLabel();
        ASSERT_TRUE(label);
        // The last argument is the time in seconds the message stays.
        controller->currentAppStack()->displayTransientMessage("Saved to Saved Searches", platform::ui::Color::whiteColor(), nullptr, 5);
        fixture.harness.advance(0.6);  // the pad starts a long message's scroll half a second later
        EXPECT_EQ(controller->statusBar()->message(), std::optional<std::string>("Saved to Saved Searches"));
        EXPECT_EQ(label->text(), "Saved to Saved Searches");
        EXPECT_FALSE(label->isHidden());
        fixture.harness.savePng(idiom == Device::Idiom::Phone ? "status-bar-transient-message-phone" : "status-bar-transient-message-pad");
        // The clock now stands at 6.6 s, well past the message's five seconds, and nothing in
        // between asked for it to go.
        fixture.harness.advance(6);
        EXPECT_FALSE(controller->statusBar()->message()) << "gone after its five seconds";
    }
}

// A screen's refresh puts the time of its data in the phone's status strip, whatever screen it is,
// unless its stack item hides the time stamp.
TEST(UserPhoneBarsTest, ARefreshedScreensTimeShowsInTheStatusStripUnlessItsItemHidesIt) {
    UserViewFixture fixture(Device::Idiom::Phone);
    fixture.registerApps({"News"});
    fixture.setLastRunApp("News");
    const auto controller = fixture.show();
    auto screen = std::make_shared<F2ViewController>(fixture.context);
    controller->currentAppStack()->setViewController(screen, false);
    fixture.harness.pump();
    // The time label is reached through the phone's status bar class, so the cast has to succeed
    // before anything else can be checked.
    const auto status = std::dynamic_pointer_cast<F2StatusBarPhone>(controller->statusBar());
    ASSERT_TRUE(status);
    const auto& label = status->updatedLabel();
    EXPECT_EQ(label->text(), "") << "no data yet";

    // A time 90 seconds back differs from the present, so the label has to use the time handed to
    // refreshCompleted and not the moment of the call.
    const auto dataTime = platform::Date::now().addingTimeInterval(-90);
    screen->refreshCompleted(dataTime);
    fixture.harness.pump();
    // The expected text comes from the shared formatter, so a change of its wording does not break
    // this test.
    EXPECT_EQ(label->text(), NSDateKXAdditions::lastUpdatedString(dataTime));
    EXPECT_FALSE(label->isHidden());
    fixture.harness.savePng("status-strip-last-updated-phone");

    // No new refresh follows: the flag alone must hide a label that is already showing a time.
    screen->stackItem()->setHidesTimestamp(true);
    fixture.harness.pump();
    EXPECT_TRUE(label->isHidden());
}

// An app with a settings screen.
class AppWithSettings : public shell_frame_test::TestApp {
public:
    using TestApp::TestApp;
    // Supplies the root screen of the settings sheet. The label gives the saved pictures some
    // content to show.
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override {
        auto settings = std::make_shared<F2ViewController>(userContext());
        settings->setTitle("News Settings");
        auto label = platform::ui::Label::create();
        label->setText("Headline alerts");
        label->setTextColor(platform::ui::Color::whiteColor());
        label->setFrame({20, 80, 260, 30});
        settings->view()->addSubview(label);
        return settings;
    }
};

// The settings button of a screen opens its app's settings in a form sheet whose Done button is
// the shell's blue one, like every other Done of the app; Done closes the sheet.
TEST(UserBarsTest, TheSettingsButtonOpensASheetClosedByTheBlueDoneButton) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == Device::Idiom::Phone ? "phone" : "pad");
        UserViewFixture fixture(idiom);
        // The theme is shared by the whole process and is set before show(), so the user view is
        // built under the one for its device.
        if (idiom == Device::Idiom::Pad) {
            KXTheme::setTheme(F2ThemePad::create());
        } else {
            KXTheme::setTheme(F2Theme::create());
        }
        // A shared_ptr made with a deleter calls it even for a null pointer, so the theme is reset
        // at the end of each round, also when an ASSERT leaves the test early. It is declared
        // after the fixture and therefore runs before the fixture is torn down.
        const std::shared_ptr<void> themeBack(nullptr, [](void*) { KXTheme::setTheme(nullptr); });
        // The app is registered directly because the sheet needs this class's settings screen. Its
        // name must match the one given to setSettingsAppName below.
        fixture.context->appRegistry()->registerApp(std::make_shared<AppWithSettings>(fixture.context, "News"));
        fixture.setLastRunApp("News");
        const auto controller = fixture.show();
        auto screen = std::make_shared<F2ViewController>(fixture.context);
        screen->setSettingsAppName("News");
        controller->currentAppStack()->setViewController(screen, false);
        fixture.harness.pump();

        fixture.harness.tap(controller->itemSettings());
        // One second lets the sheet finish appearing before it is examined.
        fixture.harness.advance(1);
        const auto sheet = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedViewController());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
        ASSERT_EQ(sheet->viewControllers().size(), 1u);
        // The settings screen is the only one in the sheet's navigation controller, and Done is
        // its left bar item. The cast gives null for a plain bar button, so it also proves that
        // the shell's own class is used.
        const auto done = std::dynamic_pointer_cast<F2BarButtonItem>(sheet->viewControllers().front()->navigationItem()->leftBarButtonItem());
        ASSERT_TRUE(done) << "the shell's own button";
        EXPECT_EQ(done->title(), "Done");
        const auto attributes = done->titleTextAttributes();
        // The attributes may be missing, so this must stop the test before the colour is read
        // through them.
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->color, UIColorF2Theme::F2blue4()) << "blue";
        fixture.harness.savePng(idiom == Device::Idiom::Phone ? "settings-sheet-phone" : "settings-sheet-pad");

        // The tap finds the button by its title, so the sheet is closed the way a person would
        // close it, through the button's own action.
        fixture.harness.tap("Done");
        fixture.harness.advance(1);
        EXPECT_EQ(screen->presentedViewController(), nullptr);
    }
}

}  // namespace
