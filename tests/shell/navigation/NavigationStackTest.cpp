/*
 * Exercises the controller's stack of screens through pushes, pops and whole replacements, with
 * and without animation. The stack itself changes at once, while the visible screen, the
 * appearance callbacks and the delegate calls follow on a later turn or when a slide ends, so the
 * tests pump or advance the harness before they look at the screen. A shared log records callbacks
 * from screens and delegate in one sequence, which lets a single comparison check their relative
 * order. Popped screens move to a forward list that a later push clears.
 */
#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "tests/shell/navigation/NavigationFixture.h"

using Log = std::vector<std::string>;

namespace {

// Keeps the order of the input, so comparing names also compares positions, and a failure prints
// readable names instead of pointers.
std::vector<std::string> names(const F2NavigationController::ViewControllers& screens) {
    std::vector<std::string> result;
    for (const auto& screen : screens) {
        result.push_back(screenName(screen));
    }
    return result;
}

}  // namespace

TEST(F2NavigationControllerStack, PushesAndPopsInTheOrderScreensAndDelegateExpect) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    scope.controller->setViewControllers({a});
    scope.show();

    scope.controller->pushViewController(b, false);
    EXPECT_EQ(scope.controller->visibleViewController(), a) << "the screen catches up on the next turn";
    scope.harness->pump();
    // Taking the log also empties it, so each comparison covers one operation. Without animation
    // the delegate's "will show" comes before any screen callback, and its "did show" comes last.
    EXPECT_EQ(scope.takeLog(), (Log{"will show B", "A will disappear", "B will appear", "A did disappear", "B did appear", "did show B"}));
    EXPECT_EQ(b->parentViewController(), scope.controller);

    scope.controller->popViewControllerAnimated(true);
    scope.harness->pump();
    // With animation the incoming screen is told before the delegate, the reverse of the
    // unanimated push. This pop reports "did show A animated" twice, on either side of "A did
    // appear"; the animated push below reports its own once.
    EXPECT_EQ(scope.takeLog(), (Log{"A will appear", "will show A animated", "B will disappear", "did show A animated", "A did appear",
                                    "did show A animated", "B did disappear"}));
    EXPECT_EQ(scope.controller->visibleViewController(), a);
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(names(scope.controller->forwardViewControllers()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(scope.controller->currentAnimation(), 0);

    // The same screen object that sits in the forward list is pushed again, so it must get its
    // parent back and also leave that list.
    scope.controller->pushViewController(b, true);
    scope.harness->pump();
    EXPECT_EQ(scope.takeLog(), (Log{"B will appear", "will show B animated", "A will disappear", "B did appear", "did show B animated",
                                    "A did disappear"}));
    EXPECT_TRUE(scope.controller->forwardViewControllers().empty()) << "a push empties the forward list";
    EXPECT_EQ(scope.controller->navigationBar()->items().size(), 2u);
}

TEST(F2NavigationControllerStack, PopRequestsThatDoNotFitTheStack) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    scope.controller->setViewControllers({a, b});
    scope.show();

    // A screen that is not in the stack pops nothing and leaves the log empty. Popping to the
    // screen already on top also returns an empty list, but there the delegate still hears "did
    // show B animated".
    EXPECT_TRUE(scope.controller->popToViewController(scope.screen("stranger"), true).empty());
    EXPECT_TRUE(scope.takeLog().empty());

    EXPECT_TRUE(scope.controller->popToViewController(b, true).empty()) << "popping to the top pops nothing";
    EXPECT_EQ(scope.takeLog(), (Log{"did show B animated"}));
    EXPECT_EQ(scope.controller->viewControllers().size(), 2u);

    scope.controller->setViewControllers({a});
    scope.harness->pump();
    scope.takeLog();
    // The root screen cannot be popped: the result is null and the stack keeps its one screen.
    EXPECT_EQ(scope.controller->popViewControllerAnimated(true), nullptr);
    EXPECT_EQ(scope.controller->viewControllers().size(), 1u);
}

TEST(F2NavigationControllerStack, PoppingSeveralScreensFillsTheForwardListNearestFirst) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    auto c = scope.screen("C");
    auto d = scope.screen("D");
    scope.controller->setViewControllers({a, b, c, d});
    scope.show();

    auto popped = scope.controller->popToRootViewControllerAnimated(false);
    // Popped screens are returned from the top down, D, C, B, while the forward list runs the
    // other way, so its first entry is the screen that sat directly above the new top. Both are
    // read before the pump, because the lists change at once.
    EXPECT_EQ(names(popped), (std::vector<std::string>{"D", "C", "B"}));
    EXPECT_EQ(names(scope.controller->forwardViewControllers()), (std::vector<std::string>{"B", "C", "D"}));
    scope.harness->pump();
    EXPECT_EQ(scope.controller->visibleViewController(), a);
    EXPECT_EQ(scope.controller->navigationBar()->items().size(), 1u);
    for (const auto& screen : popped) {
        EXPECT_EQ(screen->parentViewController(), nullptr);
    }
}

TEST(F2NavigationControllerStack, ScreensGivenBeforeTheViewLoadsShowOnceInAWindow) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    scope.controller->setViewControllers({a, b});
    // Asking for the view loads it without putting it in a window, so the pump below has a loaded
    // view and a filled stack but nowhere to show a screen.
    scope.controller->view();
    scope.harness->pump();
    EXPECT_EQ(scope.controller->visibleViewController(), nullptr) << "nothing is swapped outside a window";

    scope.harness->show(scope.controller);
    scope.harness->pump();
    EXPECT_EQ(scope.controller->visibleViewController(), b);
    EXPECT_EQ(b->appearState(), platform::ui::AppearState::Appeared);
    EXPECT_EQ(f2NavigationController(*b), scope.controller);
}

TEST(F2NavigationControllerStack, APushDuringASlideComesOnScreenWhenTheSlideEnds) {
    auto options = testing_support::ScreenHarness::Options::phone();
    // Timed animations run on the harness's clock, which keeps the slide under way until the test
    // advances it.
    options.animationMode = platform::ui::Animation::Mode::Timed;
    NavigationScope scope(options);
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    auto c = scope.screen("C");
    scope.controller->setViewControllers({a});
    scope.show();

    scope.controller->pushViewController(b, true);
    // The rest of the test depends on a slide being in progress, so it stops here if none has
    // started.
    ASSERT_EQ(scope.controller->currentAnimation(), 1);
    scope.controller->pushViewController(c, true);
    // The second push enters the stack and gets its parent immediately; just its appearance on
    // screen waits for the running slide.
    EXPECT_EQ(scope.controller->viewControllers().back(), c);
    EXPECT_EQ(c->parentViewController(), scope.controller);
    scope.harness->advance(0.1);
    EXPECT_NE(scope.controller->visibleViewController(), c) << "no second slide while one runs";

    // The condition is checked as time advances, for up to 2 seconds, so the test does not depend
    // on the exact moment at which the waiting screen is swapped in.
    ASSERT_TRUE(scope.harness->advanceUntil([&] { return scope.controller->visibleViewController() == c; }, 2));
    EXPECT_EQ(scope.controller->currentAnimation(), 0);
    EXPECT_EQ(c->appearState(), platform::ui::AppearState::Appeared);
    EXPECT_EQ(b->appearState(), platform::ui::AppearState::Disappeared);
}

TEST(F2NavigationControllerStack, SettingScreensAnimatedCrossFadesTheWholeView) {
    NavigationScope scope;
    scope.controller->setViewControllers({scope.screen("A")});
    scope.show();
    scope.controller->setViewControllers({scope.screen("B")}, true);
    // There is no pump in between: the fade is already on the layer, and the new screen is already
    // the visible one, when the call returns.
    auto fade = scope.controller->view()->layer()->animationForKey("fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.3);
    EXPECT_EQ(screenName(scope.controller->visibleViewController()), "B");
}
