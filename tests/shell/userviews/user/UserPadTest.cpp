// The pad's own ways: the menu button toggles the menu, asking for the app shown only closes the
// menu, a long toast that came under the menu scrolls once it closes, the app swap's transform
// groups and their reset, and the edge drag's recogniser.

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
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
#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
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

    controller->toolbarPressedMenuButton(*controller->toolbar());
    fixture.harness.advance(1);
    EXPECT_TRUE(controller->showingMenu());
    EXPECT_TRUE(controller->toolbar()->menuButtonIsPressed());
    EXPECT_TRUE(controller->appView()->accessibilityElementsHidden()) << "the app is hidden under the menu";

    controller->toolbarPressedMenuButton(*controller->toolbar());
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
    double holdFirst;  // seconds the finger rests before moving
    bool begins;
};

class UserSwipeRecognizerTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(UserSwipeRecognizerTest, BeginsOnlyForASidewaysDragFromTheEdge) {
    const auto& c = GetParam();
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto root = platform::ui::View::create({0, 0, 768, 1024});
    std::vector<GestureState> states;
    auto recognizer =
        F2UserSwipeGestureRecognizer::create([&](platform::ui::GestureRecognizer& r) { states.push_back(r.state()); });
    root->addGestureRecognizer(recognizer);
    harness.show(root);

    if (c.holdFirst > 0) {
        harness.pressAt(root, c.from, c.holdFirst);
    } else {
        harness.drag(c.from, c.to);
    }
    const bool began = !states.empty() && states.front() == GestureState::Began;
    EXPECT_EQ(began, c.begins);
    if (c.begins) {
        EXPECT_EQ(states.back(), GestureState::Ended);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, UserSwipeRecognizerTest,
    ::testing::Values(DragCase{"FromTheEdge", {4, 500}, {200, 505}, 0, true},
                      DragCase{"NotFromTheEdge", {12, 500}, {200, 500}, 0, false},
                      DragCase{"Vertical", {4, 500}, {8, 600}, 0, false},
                      DragCase{"HeldStill", {4, 500}, {4, 500}, 1.5, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
