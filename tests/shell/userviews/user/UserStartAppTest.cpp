// Which app the user view starts in, per idiom: the app that ran last, else (or after a crash)
// the phone's news app with the user's news screen and the menu half a second later, the pad's
// home app (news after a crash in it); and the menu alone when the start app does not exist, which
// the app chosen from it then replaces.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

struct StartCase {
    const char* name;
    Device::Idiom idiom;
    std::vector<std::string> apps;
    std::string lastRun;  // empty: none stored
    bool crashed;
    bool myNews;
    std::string expectedApp;  // empty: no stack shown
    bool expectMenu;
    bool expectStatus;
};

class UserStartAppTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(UserStartAppTest, StartsInTheRightApp) {
    const auto& c = GetParam();
    UserViewFixture fixture(c.idiom);
    fixture.registerApps(c.apps);
    if (c.myNews) fixture.offerMyNews();
    if (!c.lastRun.empty()) fixture.setLastRunApp(c.lastRun);
    if (c.crashed) fixture.recordCrash();
    const auto controller = fixture.show();

    EXPECT_EQ(fixture.currentAppName(), c.expectedApp);
    if (c.expectedApp == kF2AppNameNews && c.idiom == Device::Idiom::Phone && c.myNews) {
        EXPECT_EQ(fixture.topTitle(kF2AppNameNews), "My News") << "the news screen is in place first";
        fixture.harness.advance(0.45);
        EXPECT_FALSE(controller->showingMenu()) << "the menu comes half a second later";
        EXPECT_TRUE(fixture.statuses.empty());
        fixture.harness.advance(0.1);
    }
    EXPECT_EQ(controller->showingMenu(), c.expectMenu);
    EXPECT_EQ(fixture.statuses, c.expectStatus ? std::vector<int>{1} : std::vector<int>{});
    if (!c.expectedApp.empty()) {
        EXPECT_EQ(fixture.storedLastRunApp(), c.expectedApp);
    }
    EXPECT_FALSE(F2AppCrashed::sharedInstance().hadACrash()) << "the crash record is cleared once the start app is chosen";
}

INSTANTIATE_TEST_SUITE_P(
    Idioms, UserStartAppTest,
    ::testing::Values(
        StartCase{"PhoneLastRun", Device::Idiom::Phone, {"News", "Markets"}, "Markets", false, true, "Markets", false, true},
        StartCase{"PhoneFirstRun", Device::Idiom::Phone, {"News", "Markets"}, "", false, true, "News", true, true},
        StartCase{"PhoneFirstRunWithoutMyNews", Device::Idiom::Phone, {"News"}, "", false, false, "News", false, false},
        StartCase{"PhoneCrash", Device::Idiom::Phone, {"News", "Markets"}, "Markets", true, true, "News", true, true},
        StartCase{"PhoneLastRunGone", Device::Idiom::Phone, {"News"}, "Radio", false, true, "News", true, true},
        StartCase{"PhoneNoNews", Device::Idiom::Phone, {"Markets"}, "", false, false, "", true, true},
        StartCase{"PadFirstRun", Device::Idiom::Pad, {"Home", "News"}, "", false, false, "Home", false, true},
        StartCase{"PadLastRun", Device::Idiom::Pad, {"Home", "Markets"}, "Markets", false, false, "Markets", false, true},
        StartCase{"PadCrashInHome", Device::Idiom::Pad, {"Home", "News"}, "Home", true, false, "News", false, true},
        StartCase{"PadCrashElsewhere", Device::Idiom::Pad, {"Home", "News", "Markets"}, "Markets", true, false, "Home",
                  false, true},
        StartCase{"PadCrashInHomeWithoutNews", Device::Idiom::Pad, {"Home"}, "Home", true, false, "Home", false, true},
        StartCase{"PadNoHome", Device::Idiom::Pad, {"News"}, "", false, false, "", true, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The first start's menu is an offer: a person who has opened the menu and gone back into the app
// before it comes has answered it, and the menu does not come over the app afterwards.
TEST(UserStartAppTest, AMenuChoiceBeforeTheFirstMenuCancelsIt) {
    user_view_test::UserViewFixture fixture(platform::Device::Idiom::Phone);
    fixture.registerApps({"News", "Markets"});
    fixture.offerMyNews();
    const auto controller = fixture.show();
    fixture.harness.tap(controller->toolbar()->menuButton());
    fixture.harness.advance(0.3);
    ASSERT_TRUE(controller->showingMenu());
    fixture.harness.tap(controller->toolbar()->menuButton());
    fixture.harness.advance(0.3);
    ASSERT_FALSE(controller->showingMenu());
    fixture.harness.advance(1);
    EXPECT_FALSE(controller->showingMenu()) << "the first menu does not come over the app the person went back to";
    EXPECT_EQ(fixture.currentAppName(), kF2AppNameNews);
    EXPECT_EQ(fixture.statuses, std::vector<int>{1}) << "the interface still reports itself launched, once";
}

// A pad user without Home starts at the menu; the app chosen there comes up and the menu goes, as
// it does for any later choice.
// The pad's first-screen menu (no Home, no last-run app) shows its icons on screen, and the first
// app chosen from it is made current behind it; the menu stays up, as the first screen it is,
// until the person closes it.
TEST(UserStartAppTest, PadAppChosenFromTheFirstMenuIsMadeCurrentBehindIt) {
    user_view_test::UserViewFixture fixture(platform::Device::Idiom::Pad);
    fixture.registerApps({"News"});
    fixture.offerLaunchScreen("News", "Top Stories");
    const auto controller = fixture.show();
    fixture.harness.advance(1);
    ASSERT_TRUE(controller->showingMenu());
    ASSERT_EQ(fixture.currentAppName(), "");
    fixture.harness.savePng("user_view_pad_first_menu");

    fixture.harness.tap(fixture.context->appWithName("News")->launchIconView());
    fixture.harness.advance(1);
    EXPECT_EQ(fixture.currentAppName(), kF2AppNameNews);
    EXPECT_EQ(fixture.topTitle(kF2AppNameNews), "Top Stories");
    EXPECT_EQ(fixture.storedLastRunApp(), kF2AppNameNews);

    fixture.harness.tap(controller->toolbar()->menuButton());
    fixture.harness.advance(1);
    EXPECT_FALSE(controller->showingMenu()) << "the menu button closes the menu over the app";
    fixture.harness.savePng("user_view_pad_first_menu_choice");
}

}  // namespace
