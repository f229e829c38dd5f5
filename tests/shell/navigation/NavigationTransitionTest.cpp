/*
 * Checks how the navigation controller moves its bars and screens during a push, a pop, a
 * finger-driven pop and a rotation. The tests build a NavigationScope, set the view controllers,
 * show them, start a change and then read frames, layouts, snapshots or the delegate's log. Where
 * a test stops inside a timed animation it moves the clock itself, and a snapshot that is there
 * halfway and gone at the end marks a container shown as a picture only while it moves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "testing/harness/Finger.h"
#include "tests/shell/navigation/NavigationFixture.h"

namespace {

// With timed animations a push takes simulated time, so advancing by 0.05 to 0.15 s stops inside
// the transition, where currentTransition() is not null.
testing_support::ScreenHarness::Options timedPhone() {
    auto options = testing_support::ScreenHarness::Options::phone();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    return options;
}

// Announces a narrower view for every screen shown.
class NarrowingDelegate : public LoggingNavigationDelegate {
public:
    using LoggingNavigationDelegate::LoggingNavigationDelegate;
    // Both arguments are ignored, so whichever screen is asked about, the answer is 200, narrower
    // than the 320 points of the phone.
    std::optional<double> navigationControllerWidth(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>&) override {
        return 200;
    }
};

}  // namespace

TEST(F2NavigationTransition, ABarOnlyOneScreenShowsTravelsWithThatScreen) {
    NavigationScope scope(timedPhone());
    auto a = scope.screen("A");
    a->item->hidesAction = false;
    // B keeps the fixture's own setting, and the expectations below hold only while that setting
    // hides the action bar.
    auto b = scope.screen("B");
    scope.controller->setViewControllers({a});
    scope.show();
    ASSERT_EQ(scope.controller->actionBarContainer()->frame(), platform::ui::Rect(0, 64, 320, 44));

    scope.controller->pushViewController(b, true);
    scope.harness->advance(0.15);
    auto transition = scope.controller->currentTransition();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->fromLayout()->actionBarFrame, platform::ui::Rect(0, 64, 320, 44));
    // One screen width to the left, 0 - 320 = -320, with the size and the vertical place
    // unchanged, so the bar keeps level with the screen it belongs to.
    EXPECT_EQ(transition->toLayout()->actionBarFrame, platform::ui::Rect(-320, 64, 320, 44))
        << "the action bar leaves to the left beside the old screen";
    EXPECT_NE(scope.controller->actionBarContainer()->snapshot(), nullptr) << "as a picture";
    EXPECT_EQ(scope.controller->navigationBarContainer()->frame().x(), 0) << "the bar both show stays";

    ASSERT_TRUE(scope.harness->advanceUntil([&] { return scope.controller->currentTransition() == nullptr; }, 1));
    scope.harness->advance(0.5);
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr) << "gone at the end";
    EXPECT_EQ(scope.controller->actionBarContainer()->snapshot(), nullptr);
    // Without the action bar the content starts right under the 64 points of the navigation bar
    // and gets the other 504 of the 568.
    EXPECT_EQ(scope.controller->contentContainer()->frame(), platform::ui::Rect(0, 64, 320, 568 - 64));
}

TEST(F2NavigationTransition, APopDroppedBehindARunningTransitionTellsTheDelegateNothing) {
    NavigationScope scope(timedPhone());
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    auto c = scope.screen("C");
    scope.controller->setViewControllers({a, b, c});
    scope.show();

    scope.controller->popViewControllerAnimated(true);
    scope.harness->advance(0.05);
    const auto running = scope.controller->currentTransition();
    ASSERT_NE(running, nullptr);
    // Takes out what the setup and the first pop logged, so the loop below sees only lines that
    // came after this point.
    scope.takeLog();

    // A second animated pop while the first slides: dropped. Its screen leaves its parent at
    // once, but the delegate is not told that A shows, for B is still on screen.
    const auto popped = scope.controller->popToViewController(a, true);
    // Only B comes back: C left the stack with the first pop, and A is the target and stays.
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(scope.controller->currentTransition(), running) << "the running transition goes on";
    EXPECT_EQ(b->parentViewController(), nullptr);
    // rfind with position 0 tests for a prefix, so the line is caught with or without a trailing
    // word such as animated.
    for (const auto& line : scope.takeLog()) EXPECT_NE(line.rfind("did show A", 0), 0u) << line;

    // The running pop ends on B, then the screen catches up with the stack: only now does A show.
    ASSERT_TRUE(scope.harness->advanceUntil([&] { return scope.controller->currentTransition() == nullptr; }, 1));
    scope.harness->pump();
    const auto log = scope.takeLog();
    const auto showsB = std::find(log.begin(), log.end(), "did show B animated");
    const auto showsA = std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("did show A", 0) == 0; });
    EXPECT_NE(showsB, log.end());
    ASSERT_NE(showsA, log.end()) << "A is told once it is on screen";
    EXPECT_LT(showsB, showsA);
    EXPECT_EQ(scope.controller->visibleViewController(), a);
}

TEST(F2NavigationTransition, AnInteractivePopShowsTheScreenBelowAsAFadingPicture) {
    NavigationScope scope;
    scope.controller->setViewControllers({scope.screen("A"), scope.screen("B")});
    scope.show();

    testing_support::Finger finger(scope.controller->view()->window(), {2, 300});
    finger.moveTo({9, 300});
    // 160 of 320 points is halfway: the alpha is 160 / 320 = 0.5, and the uncovered screen stands
    // at 160 - 320 = -160.
    finger.moveTo({160, 300});
    scope.harness->pump();
    auto peek = scope.controller->contentPeekContainer();
    ASSERT_NE(peek, nullptr);
    ASSERT_NE(peek->snapshot(), nullptr);
    EXPECT_NEAR(peek->snapshot()->alpha(), 0.5, 0.01);
    EXPECT_NE(scope.controller->navigationBarContainer()->snapshot(), nullptr) << "the bar cross-fades under the finger";
    EXPECT_EQ(peek->frame().x(), -160) << "the uncovered screen comes in from the left";
    finger.lift();
    scope.harness->pump();
    // The pointer taken before the lift is compared here: the container that held the peek is now
    // the content container, so the pop ends by a change of roles and not with a new container.
    EXPECT_EQ(scope.controller->contentContainer(), peek);
    EXPECT_EQ(peek->snapshot(), nullptr);
}

TEST(F2NavigationTransition, AnAnnouncedWidthCrossFadesTheNavigationBar) {
    NavigationScope scope(timedPhone());
    auto delegate = std::make_shared<NarrowingDelegate>(scope.log);
    scope.controller->setDelegate(delegate);
    scope.controller->setViewControllers({scope.screen("A")});
    scope.show();
    scope.controller->pushViewController(scope.screen("B"), true);
    scope.harness->advance(0.1);
    EXPECT_NE(scope.controller->navigationBarContainer()->snapshot(), nullptr);
    ASSERT_NE(scope.controller->currentTransition(), nullptr);
    EXPECT_EQ(scope.controller->currentTransition()->toLayout()->width, 200);
    ASSERT_TRUE(scope.harness->advanceUntil([&] { return scope.controller->currentTransition() == nullptr; }, 1));
    EXPECT_EQ(scope.controller->navigationBarContainer()->snapshot(), nullptr);
}

TEST(F2NavigationControllerLayout, TurningAPhoneGivesTheBarRoomForTheStatusBar) {
    NavigationScope scope;
    scope.controller->setViewControllers({scope.screen("A")});
    scope.show();
    scope.harness->rotate(platform::DeviceOrientation::LandscapeLeft);
    scope.harness->pump();
    // Of the 52 points the top 20 are left free, as the offset and the bar's y both say, which
    // leaves 32 for the bar itself.
    EXPECT_EQ(scope.controller->navigationBarContainer()->frame().height(), 52);
    EXPECT_EQ(scope.controller->navigationBar()->barOffset(), 20);
    EXPECT_EQ(scope.controller->navigationBar()->navigationBar()->frame().y(), 20);
}
