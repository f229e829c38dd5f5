// The pad's own ways: the menu button toggles the menu, asking for the app shown only closes the
// menu, a toast tapped after an app swap opens with the app shown, a long toast that came under
// the menu scrolls once it closes, the app swap's transform groups and their reset, and the edge
// drag's recogniser.

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "platform/ui/Label.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserSwipeGestureRecognizer.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/shell/userviews/user/F2UserViewControllerAnimations.h"
#include "src/shell/userviews/user/F2UserViewControllerPad.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Finger.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using platform::Device;
using platform::ui::GestureState;
using user_view_test::UserViewFixture;

std::vector<std::string> notificationNames(const UserViewFixture& fixture) {
    std::vector<std::string> names;
    for (const auto& n : fixture.notifications) names.push_back(n.name);
    return names;
}

TEST(UserPadTest, MenuButtonTogglesAndTheAppShownOnlyClosesTheMenu) {
    UserViewFixture fixture(Device::Idiom::Pad);
    fixture.registerApps({"Home", "News"});
    const auto controller = fixture.show();
    fixture.notifications.clear();

    fixture.harness.tap(controller->toolbar()->menuButton());
    fixture.harness.advance(1);
    EXPECT_TRUE(controller->showingMenu());
    EXPECT_TRUE(controller->toolbar()->menuButtonIsPressed());
    EXPECT_TRUE(controller->appView()->accessibilityElementsHidden()) << "the app is hidden under the menu";
    EXPECT_EQ(notificationNames(fixture), std::vector<std::string>{F2UserViewControllerWillShowMenuNotification});

    fixture.harness.tap(controller->toolbar()->menuButton());
    fixture.harness.advance(1);
    EXPECT_FALSE(controller->showingMenu());
    EXPECT_FALSE(controller->appView()->accessibilityElementsHidden());

    controller->showMenuAnimated(true);
    fixture.harness.advance(1);
    fixture.notifications.clear();
    controller->setCurrentAppStack(controller->currentAppStack(), true);
    fixture.harness.advance(1);
    EXPECT_FALSE(controller->showingMenu());
    EXPECT_EQ(notificationNames(fixture), std::vector<std::string>{F2UserViewControllerWillDismissMenuNotification})
        << "no app change";
}

// A toast whose segue opens a screen titled "Story" in the app `app`.
class StoryToast : public F2ToastNotification {
public:
    explicit StoryToast(std::shared_ptr<F2Segue> segue) : segue_(std::move(segue)) {}
    std::optional<std::string> toastTitle() const override { return "Story for you"; }
    std::shared_ptr<F2Segue> toastSegue() const override { return segue_; }

private:
    std::shared_ptr<F2Segue> segue_;
};

// The pad shows toasts in the status capsule of its toolbar. After the person went from Home to
// Markets through the menu, a tapped toast opens its screen with the app shown: in Markets itself,
// or through a switch to its own app, never in the stack of Home left behind.
TEST(UserPadTest, AToastTappedAfterAnAppSwapOpensWhereThePersonLooks) {
    for (const char* toastApp : {"Markets", "News", "Home"}) {
        SCOPED_TRACE(toastApp);
        UserViewFixture fixture(Device::Idiom::Pad);
        fixture.registerApps({"Home", "News", "Markets"});
        fixture.offerLaunchScreen("Markets", "Markets front");
        const auto controller = fixture.show();
        ASSERT_EQ(fixture.currentAppName(), "Home");

        fixture.harness.tap(controller->toolbar()->menuButton());
        fixture.harness.advance(1);
        ASSERT_TRUE(controller->showingMenu());
        fixture.harness.tap(fixture.context->appWithName("Markets")->launchIconView());
        fixture.harness.advance(2);
        ASSERT_EQ(fixture.currentAppName(), "Markets");
        ASSERT_FALSE(controller->showingMenu());
        ASSERT_EQ(fixture.topTitle("Markets"), "Markets front");

        fixture.context->toastQueue()->enqueue(std::make_shared<StoryToast>(fixture.screenSegue(toastApp, "Story")));
        fixture.harness.advance(0.1);
        ASSERT_EQ(controller->statusBar()->message().value_or(""), "Story for you");
        const bool pictured = std::string(toastApp) == "News";
        if (pictured) fixture.harness.savePng("user_view_pad_toast_after_swap");
        fixture.harness.tap(controller->statusBar());
        fixture.harness.advance(2);
        if (pictured) fixture.harness.savePng("user_view_pad_toast_opened");

        EXPECT_EQ(fixture.currentAppName(), toastApp) << "the toast's screen is in view";
        EXPECT_EQ(fixture.topTitle(toastApp), "Story");
        if (std::string(toastApp) != "Home") {
            EXPECT_NE(fixture.topTitle("Home"), "Story") << "nothing opened in the stack left behind";
        }
    }
}

class TitledToast : public F2ToastNotification {
public:
    explicit TitledToast(std::string title) : title_(std::move(title)) {}
    std::optional<std::string> toastTitle() const override { return title_; }

private:
    std::string title_;
};

TEST(UserPadTest, ALongToastThatCameUnderTheMenuScrollsOnceTheMenuCloses) {
    UserViewFixture fixture(Device::Idiom::Pad);
    fixture.registerApps({"Home", "News"});
    const auto controller = fixture.show();
    const auto bar = std::dynamic_pointer_cast<F2StatusBarPad>(controller->statusBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(fixture.context->toastQueue(), nullptr);

    fixture.harness.tap("Menu");
    fixture.harness.advance(1);
    ASSERT_TRUE(controller->showingMenu());
    const std::string title = "Chat from Ann Wexley: the quarterly figures are in, see the attachment before the call";
    fixture.context->toastQueue()->enqueue(std::make_shared<TitledToast>(title));
    // The ticker's first ticks come while the capsule shows the connection instead.
    fixture.harness.advance(1);
    EXPECT_NE(bar->messageLabel()->text(), title);

    fixture.harness.tap("Menu");
    fixture.harness.advance(0.5);
    ASSERT_FALSE(controller->showingMenu());
    ASSERT_EQ(bar->messageLabel()->text(), title);
    ASSERT_GT(bar->messageLabel()->frame().width(), 210) << "too long for the capsule";
    const double left = bar->messageLabel()->frame().x();
    fixture.harness.advance(1);
    EXPECT_NEAR(bar->messageLabel()->frame().x(), left - 20, 1) << "the rest of the title scrolls into view";
    fixture.harness.savePng("user_pad_toast_after_menu");
}

TEST(UserPadTest, SwapAnimatesBothAppsAndResetsOnCompletion) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto container = platform::ui::ViewController::create();
    auto from = platform::ui::ViewController::create();
    auto to = platform::ui::ViewController::create();
    container->view()->addSubview(to->view());
    container->view()->addSubview(from->view());
    harness.show(container);

    std::vector<bool> finished;
    F2UserViewControllerAnimations::animateSwapFrom(from, to, true, [&](bool done) { finished.push_back(done); });
    const auto& perspective = container->view()->layer()->sublayerTransform();
    EXPECT_EQ(perspective.m[2][3], static_cast<double>(-0.00101957587f));
    const auto outgoing = from->view()->layer()->animationForKey("transform");
    const auto incoming = to->view()->layer()->animationForKey("transform");
    ASSERT_TRUE(outgoing && incoming);
    EXPECT_DOUBLE_EQ(outgoing->duration(), 0.546);
    EXPECT_DOUBLE_EQ(incoming->duration(), 0.663);
    EXPECT_EQ(outgoing->fillMode(), platform::ui::FillMode::Both);
    EXPECT_FALSE(incoming->isRemovedOnCompletion());

    harness.advance(1);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(container->view()->layer()->sublayerTransform().isIdentity());
    EXPECT_EQ(from->view()->layer()->animationForKey("transform"), nullptr);
    EXPECT_EQ(to->view()->layer()->animationForKey("transform"), nullptr);

    // Not animated: the perspective only, and the completion at once.
    F2UserViewControllerAnimations::animateSwapFrom(from, to, false, [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_FALSE(container->view()->layer()->sublayerTransform().isIdentity());
    EXPECT_EQ(to->view()->layer()->animationForKey("transform"), nullptr);
}

// A drag in from the left edge pulls the split screen's master column with the finger; released
// beyond a quarter of its width the master is revealed, short of it concealed.
TEST(UserPadTest, EdgeDragRevealsTheSplitMasterPastAQuarter) {
    for (const double releaseAt : {200.0, 60.0}) {
        SCOPED_TRACE(releaseAt);
        UserViewFixture fixture(Device::Idiom::Pad);
        fixture.registerApps({"Home"});
        const auto controller = fixture.show();
        auto split = F2SplitViewController::create();
        auto master = std::make_shared<F2ViewController>(fixture.context);
        split->setMasterViewController(master);
        split->setDetailViewController(std::make_shared<F2ViewController>(fixture.context));
        controller->currentAppStack()->setViewController(split, false);
        fixture.harness.pump();
        controller->setCurrentMasterStackItem(master->stackItem(), nullptr, false);
        ASSERT_EQ(split->currentLayout(), F2SplitViewLayoutReveal);
        ASSERT_EQ(split->revealOffset(), 0);

        const auto pad = std::dynamic_pointer_cast<F2UserViewControllerPad>(controller);
        ASSERT_TRUE(pad);
        std::vector<double> offsets;
        pad->swipeRecognizer()->addTarget(
            [&](platform::ui::GestureRecognizer&) { offsets.push_back(split->revealOffset()); });
        fixture.harness.drag({4, 500}, {releaseAt, 502});
        fixture.harness.advance(1);
        ASSERT_GE(offsets.size(), 2u);
        EXPECT_GT(offsets[offsets.size() - 2], 0) << "the master followed the finger";
        EXPECT_LT(offsets.front(), split->masterWidth()) << "the master followed the finger";
        EXPECT_EQ(split->revealOffset(), releaseAt > split->masterWidth() / 4 ? split->masterWidth() : 0);
    }
}

struct DragCase {
    const char* name;
    platform::ui::Point from;
    platform::ui::Point to;
    double holdFirst;  // seconds the finger rests where it landed before it moves
    bool begins;
};

class UserSwipeRecognizerTest : public ::testing::TestWithParam<DragCase> {};

// The finger lands, rests, then moves to its end in ten even steps over half a second and lifts.
TEST_P(UserSwipeRecognizerTest, BeginsOnlyForASidewaysDragFromTheEdge) {
    const auto& c = GetParam();
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto root = platform::ui::View::create({0, 0, 768, 1024});
    std::vector<GestureState> states;
    auto recognizer =
        F2UserSwipeGestureRecognizer::create([&](platform::ui::GestureRecognizer& r) { states.push_back(r.state()); });
    root->addGestureRecognizer(recognizer);
    harness.show(root);

    {
        platform::ui::input::Finger finger(harness.keyWindow(), c.from, 1);
        harness.advance(c.holdFirst);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            harness.advance(0.05);
            const double t = static_cast<double>(i) / kSteps;
            finger.moveTo({c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t});
        }
        finger.lift();
    }
    harness.pump();
    const bool began = !states.empty() && states.front() == GestureState::Began;
    EXPECT_EQ(began, c.begins);
    if (c.begins) {
        EXPECT_EQ(states.back(), GestureState::Ended);
    }
}

// "Vertical" goes 20 points down with its first move and passes 5 points sideways with its second;
// a finger held at the edge for more than a second and then dragged is no edge drag, one held for
// half a second still is.
INSTANTIATE_TEST_SUITE_P(
    Drags, UserSwipeRecognizerTest,
    ::testing::Values(DragCase{"FromTheEdge", {4, 500}, {200, 505}, 0, true},
                      DragCase{"NotFromTheEdge", {12, 500}, {200, 500}, 0, false},
                      DragCase{"Vertical", {4, 500}, {30, 700}, 0, false},
                      DragCase{"HeldASecondThenDragged", {4, 500}, {200, 505}, 1.2, false},
                      DragCase{"HeldBrieflyThenDragged", {4, 500}, {200, 505}, 0.5, true}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
