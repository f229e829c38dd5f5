/*
 * Drives the controller with simulated fingers to check swiping back and forward between screens,
 * and checks the edge recogniser on its own. A touch that lands near an edge and moves far enough
 * across begins a slide that follows the finger; on release the slide either completes, moving a
 * screen between the stack and the forward list, or returns to where it began. Other tests cover
 * what competes with a swipe: taps on rows, a running animation, a second finger and the screen's
 * own recognisers. Tests about timing use timed animations and advance the clock, while the others
 * pump until the work is done.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationSwipeGestureRecognizer.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "testing/harness/Finger.h"
#include "tests/shell/navigation/NavigationFixture.h"

using platform::ui::GestureState;
using platform::ui::Point;
using testing_support::Finger;

namespace {

// The height at which the swipes run, well below the bars, which end at 108 points on a phone in
// portrait.
constexpr double kY = 300;

// How a swipe ends: the finger lifts, the system cancels the touch, or a second finger lands.
enum class Release { Lift, SystemCancel, SecondFinger };

// A back swipe from the left edge of a phone to `progress` of its 320-point width, then released.
void backSwipe(NavigationScope& scope, double progress, Release release) {
    auto window = scope.controller->view()->window();
    Finger finger(window, {2, kY});
    // The short first move of 7 points makes the recogniser begin; the second then carries the
    // slide to its position, for example x = 192 for a progress of 0.6.
    finger.moveTo({9, kY});
    finger.moveTo({320 * progress, kY});
    switch (release) {
        case Release::Lift: finger.lift(); break;
        case Release::SystemCancel: finger.cancel(); break;
        case Release::SecondFinger: {
            // The second finger lands while the first is still down. Both are lifted afterwards,
            // so no touch is left over for the pushes that follow.
            Finger second(window, {160, 200});
            second.lift();
            finger.lift();
            break;
        }
    }
    scope.harness->pump();
}

// A list of three rows filling the screen's view; selecting a row pushes a screen named after it.
class RowList : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    // The table takes the view's size at this moment, and the flexible mask lets it follow when
    // the controller later gives the view its real frame.
    RowList(NavigationScope& scope, const std::shared_ptr<LoggingScreen>& screen) : scope_(scope) {
        table = platform::ui::TableView::create(screen->view()->bounds());
        table->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        screen->view()->addSubview(table);
    }
    // This is a separate step because the table is handed a shared pointer to this object, and
    // none exists yet while the constructor runs.
    void attach(const std::shared_ptr<RowList>& self) {
        table->setDataSource(self);
        table->setDelegate(self);
    }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 3; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override {
        auto cell = platform::ui::TableViewCell::create();
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row()));
        return cell;
    }
    void didSelect(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override {
        // The pushed screen carries the zero-based row number, so the second row opens "Row 1".
        scope_.controller->pushViewController(scope_.screen("Row " + std::to_string(indexPath.row())), true);
    }

    std::shared_ptr<platform::ui::TableView> table;

private:
    // Held by reference, so the scope has to outlive the list.
    NavigationScope& scope_;
};

// Progress is a fraction of the 320-point width; completes says whether the swipe should end on
// the previous screen.
struct SwipeCase {
    double progress;
    Release release;
    bool completes;
};

}  // namespace

TEST(F2NavigationControllerSwipe, ABackSwipeCompletesBeyondThirtyPercentAndSlidesBackOtherwise) {
    // The place where the finger stops decides the result, not the way the touch ends: at 0.6 even
    // a cancelled touch goes back. The limit itself is not enough: 0.3, or x = 96, slides back.
    const SwipeCase cases[] = {
        {0.6, Release::Lift, true},          {0.25, Release::Lift, false},       {0.3, Release::Lift, false},
        {0.6, Release::SystemCancel, true},  {0.2, Release::SystemCancel, false},
        // A second finger fails the recogniser; the slide still ends (and later pushes work).
        {0.6, Release::SecondFinger, true},  {0.2, Release::SecondFinger, false},
    };
    for (const auto& swipe : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << swipe.progress << " release " << static_cast<int>(swipe.release));
        NavigationScope scope;
        auto a = scope.screen("A");
        auto b = scope.screen("B");
        scope.controller->setViewControllers({a, b});
        scope.show();
        // Kept so that a swipe that slides back can be shown to restore an equal layout.
        const auto layoutBefore = scope.controller->currentLayout();

        backSwipe(scope, swipe.progress, swipe.release);
        EXPECT_EQ(scope.controller->currentTransition(), nullptr) << "the slide ended";
        EXPECT_FALSE(scope.delegate->progress.empty()) << "the delegate hears the progress while the finger moves";
        if (swipe.completes) {
            EXPECT_EQ(scope.controller->viewControllers(), F2NavigationController::ViewControllers{a});
            EXPECT_EQ(scope.controller->forwardViewControllers(), F2NavigationController::ViewControllers{b});
            EXPECT_EQ(scope.controller->visibleViewController(), a);
            EXPECT_EQ(b->parentViewController(), nullptr);
        } else {
            // A returned swipe must leave no trace: the stack and parent are unchanged, nothing
            // enters the forward list, and the bar has both items again. The screen below had
            // begun to appear, so it must be told that it disappeared, and that is the last entry
            // in the log. The extra parentheses stop the macro from splitting the list at its
            // comma.
            EXPECT_EQ(scope.controller->viewControllers(), (F2NavigationController::ViewControllers{a, b}));
            EXPECT_TRUE(scope.controller->forwardViewControllers().empty());
            EXPECT_EQ(scope.controller->visibleViewController(), b);
            EXPECT_EQ(b->parentViewController(), scope.controller);
            EXPECT_EQ(b->appearState(), platform::ui::AppearState::Appeared);
            EXPECT_EQ(a->appearState(), platform::ui::AppearState::Disappeared);
            EXPECT_EQ(scope.controller->navigationBar()->items().size(), 2u);
            EXPECT_TRUE(scope.controller->currentLayout()->isEqual(*layoutBefore));
            EXPECT_EQ(scope.log->back(), "A did disappear");
        }

        // A slide that was not properly ended would hold up this push, so it runs after every
        // case, whether the swipe completed or not.
        auto c = scope.screen("C");
        scope.controller->pushViewController(c, true);
        scope.harness->pump();
        EXPECT_EQ(scope.controller->visibleViewController(), c) << "a later push is not blocked";
    }
}

TEST(F2NavigationControllerSwipe, ATapNearAnEdgeReachesTheScreenAndASwipeFromThereStillGoesBack) {
    // Rows are 44 points high; the middle of the second row, at the left edge, the right edge
    // and away from both.
    for (const double x : {5.0, 315.0, 160.0}) {
        SCOPED_TRACE(x);
        NavigationScope scope;
        auto a = scope.screen("A");
        auto b = scope.screen("B");
        auto rows = std::make_shared<RowList>(scope, b);
        rows->attach(rows);
        scope.controller->setViewControllers({a, b});
        scope.show();

        // The y of 66 is one full row of 44 plus half of the next, 22.
        scope.harness->tapAt(rows->table, {x, 66});
        scope.harness->pump();
        // The swipe below needs an opened row to go back from, so the test stops if the tap did
        // not reach the table.
        ASSERT_EQ(screenName(scope.controller->visibleViewController()), "Row 1") << "the row opened";

        // A finger lifted before it moved the begin distance was no swipe; one that moves on is.
        auto window = scope.controller->view()->window();
        Finger finger(window, {2, kY});
        finger.moveTo({9, kY});
        // At 200 of 320 points the progress is about 0.63, beyond the limit, so lifting here goes
        // back to the screen that holds the list.
        finger.moveTo({200, kY});
        finger.lift();
        scope.harness->pump();
        EXPECT_EQ(scope.controller->visibleViewController(), b) << "the edge swipe went back";
    }
}

TEST(F2NavigationControllerSwipe, ForwardSwipesBringBackPoppedScreensNearestFirst) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    auto c = scope.screen("C");
    scope.controller->setViewControllers({a, b, c});
    scope.show();
    // Popping to the root leaves the other two screens in the forward list, B before C, which is
    // the order in which the swipes below should return them.
    scope.controller->popToRootViewControllerAnimated(true);
    scope.harness->pump();

    auto window = scope.controller->view()->window();
    for (const auto& expected : {b, c}) {
        // The second round starts from the stack the first one left, so the screens come back one
        // at a time: B onto A, then C onto B. Each swipe runs leftwards from 318 to 100, about two
        // thirds of the width.
        Finger finger(window, {318, kY});
        finger.moveTo({310, kY});
        finger.moveTo({100, kY});
        finger.lift();
        scope.harness->pump();
        EXPECT_EQ(scope.controller->visibleViewController(), expected);
        EXPECT_EQ(expected->parentViewController(), scope.controller);
    }
    EXPECT_EQ(scope.controller->viewControllers(), (F2NavigationController::ViewControllers{a, b, c}));
    EXPECT_TRUE(scope.controller->forwardViewControllers().empty());

    // Nothing to go forward to: the swipe does nothing.
    Finger finger(window, {318, kY});
    finger.moveTo({310, kY});
    // Checked while the finger is still down and past the begin distance, to show that no slide
    // was started at all, not just that one was undone.
    EXPECT_EQ(scope.controller->currentTransition(), nullptr);
    finger.lift();
}

TEST(F2NavigationControllerSwipe, ReleasedSwipesFinishInTheRestOfTheSlideTime) {
    struct DurationCase {
        double progress;
        double seconds;  // until the slide ends
    };
    // 0.3 s × the rest of the way, at least 0.1 s: 0.12 from 0.6, 0.1 from 0.8 and (back) from 0.25.
    const DurationCase cases[] = {{0.6, 0.12}, {0.8, 0.1}, {0.25, 0.1}};
    // From 0.6 the remaining 0.4 takes 0.3 × 0.4 = 0.12 s. From 0.8 it would be 0.06 s, and
    // sliding back from 0.25 would be 0.075 s, so both are raised to 0.1 s.
    for (const auto& swipe : cases) {
        SCOPED_TRACE(swipe.progress);
        auto options = testing_support::ScreenHarness::Options::phone();
        options.animationMode = platform::ui::Animation::Mode::Timed;
        NavigationScope scope(options);
        scope.controller->setViewControllers({scope.screen("A"), scope.screen("B")});
        scope.show();

        Finger finger(scope.controller->view()->window(), {2, kY});
        finger.moveTo({9, kY});
        finger.moveTo({320 * swipe.progress, kY});
        finger.lift();
        // The two advances bracket the expected end: for 0.12 s the slide must still run at 0.11 s
        // and be over at 0.13 s.
        scope.harness->advance(swipe.seconds - 0.01);
        EXPECT_NE(scope.controller->currentTransition(), nullptr);
        scope.harness->advance(0.02);
        EXPECT_EQ(scope.controller->currentTransition(), nullptr);
    }
}

TEST(F2NavigationControllerSwipe, AnEdgeSwipeDuringAnAnimatedSlideLeavesTheSlideToItself) {
    struct SlideCase {
        const char* what;
        bool push;
    };
    const SlideCase cases[] = {{"an animated push", true}, {"an animated pop", false}};
    for (const auto& slide : cases) {
        SCOPED_TRACE(slide.what);
        auto options = testing_support::ScreenHarness::Options::phone();
        options.animationMode = platform::ui::Animation::Mode::Timed;
        NavigationScope scope(options);
        auto a = scope.screen("A");
        auto b = scope.screen("B");
        auto c = scope.screen("C");
        // The push starts with two screens and the pop with three, so in both cases the slide is
        // between B and C.
        if (slide.push) {
            scope.controller->setViewControllers({a, b});
        } else {
            scope.controller->setViewControllers({a, b, c});
        }
        scope.show();
        if (slide.push) {
            scope.controller->pushViewController(c, true);
        } else {
            scope.controller->popViewControllerAnimated(true);
        }
        const auto shown = slide.push ? c : b;
        const auto stack = slide.push ? F2NavigationController::ViewControllers{a, b, c} : F2NavigationController::ViewControllers{a, b};
        // This stops partway through the slide; without a running transition the finger below
        // would start an ordinary swipe and the test would prove nothing.
        scope.harness->advance(0.1);
        ASSERT_NE(scope.controller->currentTransition(), nullptr) << "still sliding";

        // A finger at the left edge, as after a tap on a row near it, drags half across.
        Finger finger(scope.controller->view()->window(), {2, kY});
        finger.moveTo({9, kY});
        finger.moveTo({160, kY});
        // The finger stays down at the middle while the slide's time runs out, so a slide that had
        // been tied to it would still be in progress here.
        scope.harness->advance(0.3);
        EXPECT_EQ(scope.controller->currentTransition(), nullptr) << "the slide ended in its own time";
        EXPECT_EQ(scope.controller->visibleViewController(), shown);
        EXPECT_EQ(scope.controller->contentContainer()->frame(), scope.controller->currentLayout()->contentViewFrame)
            << "the new screen sits at its place, not where the finger was";
        // The frame alone does not say where the screen ends up in the window, so its bounds are
        // converted too: x must be 0 although the finger rests at 160.
        EXPECT_EQ(shown->view()->convertRect(shown->view()->bounds(), nullptr).x(), 0);

        // At 250 of 320 points, about 0.78, this release would complete an ordinary back swipe;
        // here the stack has to stay as it was.
        finger.moveTo({250, kY});
        finger.lift();
        scope.harness->advance(0.5);
        EXPECT_EQ(scope.controller->visibleViewController(), shown) << "the finger took nothing back";
        EXPECT_EQ(scope.controller->viewControllers(), stack);
        EXPECT_EQ(scope.controller->currentTransition(), nullptr);

        // The next swipe from the edge goes back as usual.
        Finger next(scope.controller->view()->window(), {2, kY});
        next.moveTo({9, kY});
        next.moveTo({250, kY});
        next.lift();
        scope.harness->advance(0.5);
        // One screen fewer than the slide left: three become two after the push, and two become
        // one after the pop. This shows that the ignored finger did not disable the recogniser.
        EXPECT_EQ(scope.controller->viewControllers().size(), stack.size() - 1);
    }
}

TEST(F2NavigationSwipeGestureRecognizer, RecognisesOnlyHorizontalDragsFromAnEdge) {
    // Without a moveTo the finger stays where it landed. The direction is compared for gestures
    // that begin, 0 from the left edge and 1 from the right; in the other rows its value is not
    // checked.
    struct GestureCase {
        const char* what;
        Point start;
        std::optional<Point> moveTo;
        double waitSeconds;
        GestureState expected;
        unsigned direction;
    };
    // Moving 11 points down with 2 across cancels the gesture, while 6 across with 3 down begins
    // it. A finger that has not moved is given up within a second, but one that moved 3 across and
    // 6 down is still possible after two. From the right edge 7 points leftwards begin a swipe,
    // and 8 points rightwards do not.
    const GestureCase cases[] = {
        {"away from the edges", {160, kY}, std::nullopt, 0, GestureState::Failed, 0},
        {"down before across", {2, kY}, Point{4, kY + 11}, 0, GestureState::Cancelled, 0},
        {"held still", {2, kY}, std::nullopt, 1.0, GestureState::Cancelled, 0},
        {"a little movement has no time limit", {2, kY}, Point{5, kY + 6}, 2.0, GestureState::Possible, 0},
        {"across from the left", {2, kY}, Point{8, kY + 3}, 0, GestureState::Began, 0},
        {"leftwards from the right edge", {318, kY}, Point{311, kY}, 0, GestureState::Began, 1},
        {"rightwards from the right edge", {311, kY}, Point{319, kY}, 0, GestureState::Possible, 1},
    };
    for (const auto& gesture : cases) {
        SCOPED_TRACE(gesture.what);
        // Each case has its own harness and a plain view, so the recogniser runs without the
        // controller and no state carries over from the previous gesture.
        testing_support::ScreenHarness harness;
        auto view = platform::ui::View::create({0, 0, 320, 568});
        auto recognizer = F2NavigationSwipeGestureRecognizer::create();
        view->addGestureRecognizer(recognizer);
        auto window = harness.show(view);

        Finger finger(window, gesture.start);
        if (gesture.moveTo) {
            finger.moveTo(*gesture.moveTo);
        }
        harness.advance(gesture.waitSeconds);
        // The state is read while the finger is still down, since ending the touch could change
        // it.
        EXPECT_EQ(recognizer->state(), gesture.expected);
        if (gesture.expected == GestureState::Began) {
            EXPECT_EQ(recognizer->direction(), gesture.direction);
        }
        // Ends the touch before the finger, window and harness of this round go away.
        finger.cancel();
    }
}

TEST(F2NavigationControllerSwipe, TheEdgeSwipeStopsTheScreensOwnSwipes) {
    NavigationScope scope;
    auto a = scope.screen("A");
    auto b = scope.screen("B");
    int swipes = 0;
    // Counts the swipes seen by the screen's own recogniser, which gets its touches from the same
    // area as the controller's edge swipe.
    b->view()->addGestureRecognizer(platform::ui::SwipeGestureRecognizer::create([&](platform::ui::GestureRecognizer&) { ++swipes; }));
    scope.controller->setViewControllers({a, b});
    scope.show();

    testing_support::Finger finger(scope.controller->view()->window(), {2, kY});
    // The move across is made in several steps, so the screen's recogniser has movement to react
    // to after the edge swipe has begun. The count must stay at 0 while the same touch takes the
    // controller back to A.
    finger.moveTo({9, kY});
    finger.moveTo({100, kY});
    finger.moveTo({200, kY});
    finger.lift();
    scope.harness->pump();
    EXPECT_EQ(swipes, 0);
    EXPECT_EQ(scope.controller->visibleViewController(), a);
}
