// Switching apps: a segue of another app is run in that app's stack before the stack is shown,
// one of an app the user does not have is dropped, the menu's segues switch with one usage event,
// and the notifications say which app is shown.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using user_view_test::UserViewFixture;

std::string appNameIn(const platform::Notification& notification) {
    return notification.userInfo[F2UserViewControllerAppStackNameUserInfoKey].stringValue();
}

class UserAppSwitchTest : public ::testing::TestWithParam<Device::Idiom> {
protected:
    UserAppSwitchTest() : fixture_(GetParam()) {
        fixture_.registerApps({"Home", "News", "Markets"});
        fixture_.setLastRunApp("Markets");
        controller_ = fixture_.show();
        fixture_.notifications.clear();
    }

    UserViewFixture fixture_;
    std::shared_ptr<F2UserViewController> controller_;
};

TEST_P(UserAppSwitchTest, ForeignSeguePutsTheTargetScreenInPlaceBeforeTheSwitch) {
    std::string titleWhenShown;
    auto watch = platform::NotificationCenter::defaultCenter().addObserver(
        F2UserViewControllerDidChangeAppStackNotification,
        [&](const platform::Notification&) { titleWhenShown = fixture_.topTitle("News"); });

    controller_->currentAppStack()->performSegue(fixture_.screenSegue("News", "Story"), true);
    EXPECT_EQ(fixture_.topTitle("News"), "Story") << "performed at once in the other app's stack";
    EXPECT_EQ(fixture_.currentAppName(), "Markets") << "the switch waits for the reporting call to return";

    fixture_.harness.advance(1);
    EXPECT_EQ(fixture_.currentAppName(), "News");
    EXPECT_EQ(titleWhenShown, "Story");
    ASSERT_EQ(fixture_.notifications.size(), GetParam() == Device::Idiom::Pad ? 2u : 1u)
        << "the pad's swap also asks the menu away";
    EXPECT_EQ(fixture_.notifications[0].name, F2UserViewControllerDidChangeAppStackNotification);
    EXPECT_EQ(appNameIn(fixture_.notifications[0]), "News");
    EXPECT_EQ(fixture_.storedLastRunApp(), "News");
    EXPECT_EQ(controller_->appStackCache().count("Markets"), 1u) << "a stack once made is kept";

    // A crash from here on names the app and the screen the person is looking at.
    const auto story = controller_->appStackCache().at("News")->topViewController();
    ASSERT_TRUE(story);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(story.get()));
    const auto& record = F2AppCrashed::sharedInstance().crashInfo();
    EXPECT_EQ(record.lastRunApp(), "News");
    EXPECT_EQ(record.topViewController(), "<" + story->className() + " " + address + ">");
}

TEST_P(UserAppSwitchTest, SegueOfAnAppTheUserDoesNotHaveIsDropped) {
    bool ran = false;
    auto segue = F2Segue::segueWithApp("Radio");
    segue->setRequiresDefaultApp(true);
    segue->setPerform([&](F2Segue&) { ran = true; });
    controller_->currentAppStack()->performSegue(segue, true);
    fixture_.harness.advance(1);

    EXPECT_FALSE(ran);
    EXPECT_EQ(fixture_.currentAppName(), "Markets");
    EXPECT_EQ(controller_->appStackCache().count("Radio"), 0u);
    EXPECT_TRUE(fixture_.notifications.empty());
}

TEST_P(UserAppSwitchTest, MenuSegueForAnotherAppSwitchesWithOneUsageEvent) {
    controller_->showMenuAnimated(true);
    fixture_.harness.advance(1);
    ASSERT_TRUE(controller_->showingMenu());
    ASSERT_EQ(fixture_.notifications.front().name, F2UserViewControllerWillShowMenuNotification);
    EXPECT_EQ(appNameIn(fixture_.notifications.front()), "Markets");

    auto segue = fixture_.screenSegue("News", "Top stories");
    segue->setCommand(F2Command::create("TOP", {}, {"TOP"}));
    controller_->performSegue(segue, true);
    fixture_.harness.advance(2);

    EXPECT_EQ(fixture_.currentAppName(), "News");
    EXPECT_EQ(fixture_.topTitle("News"), "Top stories");
    EXPECT_FALSE(controller_->showingMenu());
    EXPECT_EQ(fixture_.usageEvents("LAUNCH_APP"), std::vector<std::string>{R"(LAUNCH_APP_News {"v":"TOP"})"});

    // A segue of the app shown runs in its stack and the menu goes; no usage event.
    controller_->showMenuAnimated(true);
    fixture_.harness.advance(1);
    ASSERT_TRUE(controller_->showingMenu());
    controller_->performSegue(fixture_.screenSegue("News", "More", false), true);
    fixture_.harness.advance(2);
    EXPECT_EQ(fixture_.topTitle("News"), "More");
    EXPECT_FALSE(controller_->showingMenu());
    EXPECT_EQ(fixture_.usageEvents("LAUNCH_APP").size(), 1u);
}

// The phone's base form would fade the app view in again, the pad's swap would turn the stack away
// and back; neither happens, and the app is not recorded again. The pad only asks the menu away.
TEST_P(UserAppSwitchTest, AskingForTheStackShownChangesNothing) {
    const auto stack = controller_->currentAppStack();
    const auto children = controller_->childViewControllers();
    controller_->setCurrentAppStack(stack, true);
    EXPECT_EQ(controller_->appView()->layer()->animationForKey("fade"), nullptr);
    EXPECT_EQ(stack->view()->layer()->animationForKey("transform"), nullptr);
    fixture_.harness.advance(1);
    EXPECT_EQ(controller_->childViewControllers(), children);
    EXPECT_EQ(stack->view()->superview(), controller_->appView());
    std::vector<std::string> names;
    for (const auto& n : fixture_.notifications) names.push_back(n.name);
    EXPECT_EQ(names, GetParam() == Device::Idiom::Pad
                         ? std::vector<std::string>{F2UserViewControllerWillDismissMenuNotification}
                         : std::vector<std::string>{});
}

// Only a first-generation pad lets go of the stacks not shown on a memory warning; a return to such
// an app builds its stack anew.
TEST_P(UserAppSwitchTest, MemoryWarningOnAFirstPadDropsTheStacksNotShown) {
    controller_->currentAppStack()->performSegue(fixture_.screenSegue("Markets", "Story"), false);
    ASSERT_EQ(fixture_.topTitle("Markets"), "Story");
    const std::weak_ptr<F2AppStackController> left = controller_->currentAppStack();
    controller_->setCurrentAppStack(controller_->dequeOrCreateAppStack(fixture_.context->appWithName("News")), false);
    fixture_.harness.advance(1);
    for (const char* model : {"iPad2,1", "iPad1,1"}) {
        platform::Device::current().setHardwareModel(model);
        fixture_.harness.memoryWarning();
        const bool firstPad = std::string(model) == "iPad1,1";
        EXPECT_EQ(controller_->appStackCache().count("Markets"), firstPad ? 0u : 1u) << model;
        EXPECT_EQ(left.expired(), firstPad) << model << ": the stack is let go of, not just forgotten";
        EXPECT_EQ(controller_->appStackCache().count("News"), 1u) << "the stack shown stays";
    }

    controller_->setCurrentAppStack(controller_->dequeOrCreateAppStack(fixture_.context->appWithName("Markets")), false);
    fixture_.harness.advance(1);
    EXPECT_EQ(fixture_.currentAppName(), "Markets");
    EXPECT_NE(fixture_.topTitle("Markets"), "Story") << "a new stack, without the screen the old one showed";
    EXPECT_EQ(controller_->appStackCache().count("Markets"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Idioms, UserAppSwitchTest, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const ::testing::TestParamInfo<Device::Idiom>& info) {
                             return std::string(platform::idiomName(info.param));
                         });

}  // namespace
