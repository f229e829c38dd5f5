// The chat launcher, the screen that stands in for a room while the chat is not signed in, over a
// real sign-in tracker whose sign-on exchanges the test answers: what it shows in each state, the
// room it opens once signed in, the involuntary sign-out notice and its part as the waiting screen
// of a slow sign-out.

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/chat/ui/F2ChatRoomLauncherViewController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQSignInView.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ui/ChatTrackerFixture.h"

namespace chat_test {
namespace {

using testing_support::ScreenHarness;

// An app stack that records what it is asked to run and show.
class LauncherStack : public F2AppStackController {
public:
    using F2AppStackController::F2AppStackController;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { performed.push_back(segue); }
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context, bool animated) override {
        shown.push_back({controller, context, animated});
    }
    struct Shown {
        std::shared_ptr<platform::ui::ViewController> controller;
        int context;
        bool animated;
    };
    std::vector<std::shared_ptr<F2Segue>> performed;
    std::vector<Shown> shown;
};

class LauncherMenuOwner : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&, const std::shared_ptr<F2AppStackItem>&,
                                       bool) override {}
    void appStackShowMenu(F2AppStackController&, bool animated) override { menus.push_back(animated); }
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::vector<bool> menus;
};

class LauncherHomeApp : public F2App {
public:
    using F2App::F2App;
    std::string name() const override { return kF2AppNameHome; }
    std::string userDescription() const override { return "Home"; }
    std::shared_ptr<F2Segue> launchSegue() override { return segue; }
    std::shared_ptr<F2Segue> segue = F2Segue::segueWithApp(kF2AppNameHome);
};

class ChatLauncherTest : public ChatTrackerFixture {
protected:
    void SetUp() override {
        ChatTrackerFixture::SetUp();
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
        stack->setDelegate(owner);
    }
    std::shared_ptr<F2ChatRoomLauncherViewController> launch(ScreenHarness& harness) {
        auto launcher = F2ChatRoomLauncherViewController::initWithSignInTracker(tracker, context);
        launcher->setPresentingAppStack(stack);
        harness.show(launcher);
        harness.pump();
        return launcher;
    }
    std::shared_ptr<platform::ui::Button> signInButton(const F2ChatRoomLauncherViewController& launcher) {
        if (!launcher.signInView()) return nullptr;
        for (const auto& view : launcher.signInView()->subviews()) {
            if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(view); button && button->currentTitle() == F2ZQSignInView::kSignInTitle) return button;
        }
        return nullptr;
    }

    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
    std::shared_ptr<LauncherStack> stack = std::make_shared<LauncherStack>(nullptr, context);
    std::shared_ptr<LauncherMenuOwner> owner = std::make_shared<LauncherMenuOwner>();
};

// Signed out the phone offers the sign-in area and the chat's settings; the tap starts a sign-in,
// which hides both; signed in without a room to open, the launcher only hides its area. The pad
// never shows the area.
TEST_F(ChatLauncherTest, TheLauncherFollowsTheSignInState) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        const auto launcher = launch(harness);
        EXPECT_EQ(launcher->settingsAppName(), kF2AppNameZQ);
        if (pad) {
            EXPECT_FALSE(launcher->signInView());
            launcher->signIn();  // what the pad's own sign-in offers do
        } else {
            ASSERT_TRUE(launcher->signInView());
            EXPECT_FALSE(launcher->signInView()->isHidden());
            const auto button = signInButton(*launcher);
            ASSERT_TRUE(button);
            harness.tap(button);
            EXPECT_TRUE(launcher->signInView()->isHidden());
        }
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::InitiatingSignIn);
        EXPECT_TRUE(launcher->settingsAppName().empty());
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
        harness.pump();
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedIn);
        if (!pad) {
            EXPECT_TRUE(launcher->signInView()->isHidden());
        }
        EXPECT_TRUE(stack->performed.empty());
        // Signed out again: the area comes back on the phone only.
        tracker->signOut();
        connection->signOffs.back()->onSignOffSuccess();
        harness.pump();
        ASSERT_EQ(tracker->currentState(), F2ZQSignInTracker::SignedOut);
        EXPECT_EQ(launcher->settingsAppName(), kF2AppNameZQ);
        if (pad) {
            EXPECT_FALSE(launcher->signInView());
        } else {
            EXPECT_FALSE(launcher->signInView()->isHidden());
        }
        platform::UserDefaults::standard().remove(F2ZQSignInTracker::kAutoLogonKey);
    }
}

// The room asked for before sign-in opens once the chat is signed in, and only once.
TEST_F(ChatLauncherTest, TheRoomAskedForOpensOnceSignedIn) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto launcher = launch(harness);
    const auto room = F2Segue::segueWithApp(kF2AppNameZQ);
    launcher->setOnSignInSegue(room);
    harness.tap(signInButton(*launcher));
    EXPECT_TRUE(stack->performed.empty());
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    harness.pump();
    ASSERT_EQ(stack->performed.size(), 1u);
    EXPECT_EQ(stack->performed.front(), room);
    // The launcher coming on screen again while signed in opens nothing more.
    launcher->beginAppearanceTransition(false, false);
    launcher->endAppearanceTransition();
    launcher->beginAppearanceTransition(true, false);
    launcher->endAppearanceTransition();
    harness.pump();
    EXPECT_EQ(stack->performed.size(), 1u);
}

// An involuntary sign-out's notice: home on the pad, the launcher menu on the phone.
TEST_F(ChatLauncherTest, TheDismissNoticeGoesHomeOnThePadAndToTheMenuOnThePhone) {
    auto home = std::make_shared<LauncherHomeApp>(context);
    context->appRegistry()->registerApp(home);
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        stack->performed.clear();
        owner->menus.clear();
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        const auto launcher = launch(harness);
        platform::NotificationCenter::defaultCenter().post(F2ZQSignInTracker::kDismissNotification, nullptr);
        harness.pump();
        if (pad) {
            EXPECT_EQ(stack->performed, std::vector<std::shared_ptr<F2Segue>>{home->segue});
            EXPECT_TRUE(owner->menus.empty());
        } else {
            EXPECT_TRUE(stack->performed.empty());
            EXPECT_EQ(owner->menus, std::vector<bool>{true});
        }
    }
}

// The waiting screen of a slow sign-out takes the detail place of the screen it stands for; on
// the phone that screen comes back when the wait ends, on the pad it does not; a released one
// never does.
TEST_F(ChatLauncherTest, TheSignOutWaitingScreenPutsTheLandingScreenBackOnThePhone) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        stack->shown.clear();
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        const auto launcher = launch(harness);
        auto landing = std::make_shared<F2ViewController>(context);
        landing->setPresentingAppStack(stack);
        launcher->pushViewControllerForSignout(landing);
        ASSERT_EQ(stack->shown.size(), 1u);
        EXPECT_EQ(stack->shown[0].controller, launcher);
        EXPECT_EQ(stack->shown[0].context, F2AppStackContextDetail);
        EXPECT_FALSE(stack->shown[0].animated);
        launcher->popViewControllerForSignout();
        if (pad) {
            EXPECT_EQ(stack->shown.size(), 1u);
        } else {
            ASSERT_EQ(stack->shown.size(), 2u);
            EXPECT_EQ(stack->shown[1].controller, landing);
            EXPECT_EQ(stack->shown[1].context, F2AppStackContextDetail);
            EXPECT_FALSE(stack->shown[1].animated);
        }
        // Popped once: a second pop has nothing to put back.
        launcher->popViewControllerForSignout();
        launcher->pushViewControllerForSignout(landing);
        launcher->releaseViewControllerForSignout();
        launcher->popViewControllerForSignout();
        EXPECT_EQ(stack->shown.size(), pad ? 2u : 3u);
    }
}

}  // namespace
}  // namespace chat_test
