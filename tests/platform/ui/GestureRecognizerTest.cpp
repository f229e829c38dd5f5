/*
 * Drives gesture recognisers with simulated fingers and a clock the tests advance by hand, so no
 * real time passes. A Finger goes down when constructed, then moves and lifts; the window passes
 * the touch to the recognisers and to the view under it. Two logs tell the outcome: `actions`
 * holds what the recognisers reported, and the view's own log holds which touch calls reached it.
 * Tests compare both in order, because a recogniser that succeeds usually turns the view's touch
 * into a cancellation. A test that runs several gestures clears the logs between them or counts on
 * from the earlier entries.
 */
#include "platform/ui/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace {

using platform::ui::AffineTransform;
using platform::ui::Event;
using platform::ui::GestureRecognizer;
using platform::ui::GestureRecognizerDelegate;
using platform::ui::GestureState;
using platform::ui::LongPressGestureRecognizer;
using platform::ui::PanGestureRecognizer;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::RectEdge;
using platform::ui::ScreenEdgePanGestureRecognizer;
using platform::ui::SwipeDirection;
using platform::ui::SwipeGestureRecognizer;
using platform::ui::TapGestureRecognizer;
using platform::ui::Touch;
using platform::ui::TouchSet;
using platform::ui::View;
using platform::ui::Window;
using screen_test::Finger;
using screen_test::tapAt;

// A view that logs the touch calls it gets.
class TouchLogView : public View {
public:
    using View::View;
    void touchesBegan(const TouchSet&, const Event*) override { log.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event*) override { log.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event*) override { log.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event*) override { log.push_back("cancelled"); }
    std::vector<std::string> log;
};

class GestureRecognizerTest : public screen_test::ScreenTest {
protected:
    // The base class is set up first, since makeWindow comes from it. The view sits at the
    // window's origin without a transform, so a point given to a finger has the same coordinates
    // in the view, which the location and translation checks depend on.
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        view = std::make_shared<TouchLogView>(Rect{0, 0, 320, 480});
        window->addSubview(view);
    }

    // An action that logs "<name> <state>".
    GestureRecognizer::Action logger(const std::string& name) {
        // The name is captured by value because the parameter is gone by the time the action runs.
        // The state is read at the moment of the call, so one recogniser leaves one entry for each
        // transition it reports, such as "pan Began" and then "pan Ended".
        return [this, name](GestureRecognizer& r) { actions.push_back(name + " " + gestureStateName(r.state())); };
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TouchLogView> view;
    std::vector<std::string> actions;
};

TEST_F(GestureRecognizerTest, TapTakesItsTouchesFromTheViewWhenRecognized) {
    auto tap = TapGestureRecognizer::create(logger("tap"));
    Point where;
    // A second target beside the logger given to create. It asks for the location during the call,
    // while the touch is still current; afterwards the recogniser has gone back to Possible.
    tap->addTarget([&](GestureRecognizer& r) { where = r.locationIn(view.get()); });
    view->addGestureRecognizer(tap);

    tapAt(window, {50, 60});
    EXPECT_EQ(actions, (std::vector<std::string>{"tap Ended"}));
    EXPECT_EQ(where, (Point{50, 60}));
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(tap->state(), GestureState::Possible) << "reset once the event is over";

    view->log.clear();
    // With cancelling off the tap is still recognised, making two actions in total, but the view
    // now sees its touch through to "ended" instead of "cancelled".
    tap->setCancelsTouchesInView(false);
    tapAt(window, {50, 60});
    EXPECT_EQ(actions.size(), 2u);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "ended"}));

    // A finger that wanders is no tap.
    view->log.clear();
    // The finger ends 11 points from where it went down, which is enough to fail the tap. The
    // action count therefore stays at 2 and the view receives the whole touch.
    Finger finger(window, {50, 60});
    finger.moveTo({61, 60});
    finger.lift();
    EXPECT_EQ(actions.size(), 2u);
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "moved", "ended"}));

    // Disabled recognisers and those whose delegate declines a touch see nothing.
    tap->setEnabled(false);
    tapAt(window, {50, 60});
    tap->setEnabled(true);
    struct Decline : GestureRecognizerDelegate {
        bool shouldReceiveTouch(GestureRecognizer&, Touch&) override { return false; }
    };
    // Kept in a local so that the delegate is alive during the tap below, however the recogniser
    // holds on to it.
    auto decline = std::make_shared<Decline>();
    tap->setDelegate(decline);
    tapAt(window, {50, 60});
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(GestureRecognizerTest, SingleTapWaitsForTheDoubleTapToFail) {
    auto single = TapGestureRecognizer::create(logger("single"));
    auto twice = TapGestureRecognizer::create(logger("double"));
    twice->setNumberOfTapsRequired(2);
    // Makes the single tap depend on the double tap: it may recognise its tap, but must hold the
    // action back until the other recogniser has failed. Without this line the first lift would
    // report "single" at once.
    single->requireToFail(twice);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(twice);

    tapAt(window, {100, 100});
    EXPECT_TRUE(actions.empty());
    // The single tap has seen all it needs and is waiting, yet its public state is still Possible.
    // Pending recognition is thus something to ask for separately, not a state of its own.
    EXPECT_TRUE(single->isPendingRecognition());
    EXPECT_EQ(single->state(), GestureState::Possible);
    // At 0.3 s the double tap may still come, so nothing is reported. The next step brings the
    // clock to 0.36 s, just past the 0.35 s limit, and the waiting single tap is released.
    loop().advance(0.3);
    EXPECT_TRUE(actions.empty());
    loop().advance(0.06);  // the double tap gives up 0.35 s after the lift
    EXPECT_EQ(actions, (std::vector<std::string>{"single Ended"}));

    actions.clear();
    tapAt(window, {100, 100});
    loop().advance(0.1);
    // Comes 0.1 s after the first tap and only 4 points across and 2 down from it, so the two
    // count as one double tap.
    tapAt(window, {104, 102});
    EXPECT_EQ(actions, (std::vector<std::string>{"double Ended"}));
    // Runs the clock well past the 0.35 s limit to show that the single tap was dropped, not
    // merely postponed: no late "single Ended" may follow the double tap.
    loop().advance(1);
    EXPECT_EQ(actions, (std::vector<std::string>{"double Ended"}));
    EXPECT_EQ(single->state(), GestureState::Possible);
    EXPECT_FALSE(single->isPendingRecognition());

    // A second tap too far away is not a double tap.
    actions.clear();
    tapAt(window, {100, 100});
    loop().advance(0.1);
    tapAt(window, {200, 300});
    loop().advance(1);
    EXPECT_EQ(actions, (std::vector<std::string>{"single Ended"}));
}

TEST_F(GestureRecognizerTest, LongPressBeginsOnlyOnceTheClockPassesItsDuration) {
    auto press = LongPressGestureRecognizer::create(logger("press"));
    view->addGestureRecognizer(press);

    Finger finger(window, {50, 50});
    // The press needs 0.5 s in all. At 0.4 s it is still Possible, and the further 0.1 s reaches
    // the duration exactly, which is enough. No touch event arrives in between, so it is the clock
    // alone that makes it begin.
    loop().advance(0.4);
    EXPECT_EQ(press->state(), GestureState::Possible);
    EXPECT_TRUE(actions.empty());
    loop().advance(0.1);
    EXPECT_EQ(actions, (std::vector<std::string>{"press Began"}));
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "cancelled"}));
    // Once begun, a press follows the finger instead of failing on movement: this move is far
    // longer than the 11 points that spoil a press still waiting in the table below, and it gives
    // "Changed".
    finger.moveTo({80, 90});
    finger.lift();
    EXPECT_EQ(actions, (std::vector<std::string>{"press Began", "press Changed", "press Ended"}));
    // The view was told "cancelled" when the press began, so the later move and lift must not
    // reach it; its log stays at two entries.
    EXPECT_EQ(view->log.size(), 2u);

    struct PressCase {
        const char* name;
        Point moveTo;
        double holdBeforeLift;
    };
    // Each row breaks one condition only. The first stays on its spot but lifts after 0.3 s of the
    // 0.5 s needed; the second stays down for a full second but has moved 11 points.
    const PressCase failing[] = {
        {"lifted early", {50, 50}, 0.3},
        {"moved too far", {50, 61}, 1.0},
    };
    for (const auto& c : failing) {
        actions.clear();
        Finger f(window, {50, 50});
        f.moveTo(c.moveTo);
        loop().advance(c.holdBeforeLift);
        f.lift();
        // Time goes on after the lift so that a timer left running by the failed press would fire
        // here and show up in `actions`.
        loop().advance(1);
        EXPECT_TRUE(actions.empty()) << c.name;
    }
}

TEST_F(GestureRecognizerTest, PanReportsTranslationAndVelocityInViewCoordinates) {
    auto pan = PanGestureRecognizer::create(logger("pan"));
    view->addGestureRecognizer(pan);
    auto scaled = View::create({300, 400, 10, 10});  // away from the finger
    // This view gets no touches; it is only a coordinate system to ask in. One of its points
    // covers two window points, so a translation converted to it is halved.
    scaled->setTransform(AffineTransform::scale(2, 2));
    window->addSubview(scaled);
    std::vector<Point> translations;
    pan->addTarget([&](GestureRecognizer&) { translations.push_back(pan->translationIn(view.get())); });

    Finger finger(window, {100, 100});
    loop().advance(0.1);
    finger.moveTo({105, 100});  // not yet 10 points
    EXPECT_EQ(pan->state(), GestureState::Possible);
    loop().advance(0.1);
    finger.moveTo({120, 100});
    EXPECT_EQ(pan->state(), GestureState::Began);
    // Translation counts from where the finger went down, not from where the pan began: 120 - 100
    // = 20. Passing null asks for the value without a view to convert to.
    EXPECT_EQ(pan->translationIn(nullptr), (Point{20, 0}));
    // Velocity comes from the latest move, not from the whole drag: 15 points from 105 to 120 in
    // 0.1 s give 150 points per second. The average since the start would be 100.
    Point velocity = pan->velocityIn(nullptr);
    EXPECT_NEAR(velocity.x, 150, 1e-6);
    EXPECT_NEAR(velocity.y, 0, 1e-6);
    loop().advance(0.1);
    finger.moveTo({150, 110});
    EXPECT_EQ(pan->translationIn(view.get()), (Point{50, 10}));
    // The translation in the window is (50, 10), so the view scaled by two reports (25, 5).
    Point inScaled = pan->translationIn(scaled.get());
    EXPECT_NEAR(inScaled.x, 25, 1e-9);
    EXPECT_NEAR(inScaled.y, 5, 1e-9);
    // The latest move went 30 points across and 10 down in 0.1 s, hence (300, 100).
    velocity = pan->velocityIn(view.get());
    EXPECT_NEAR(velocity.x, 300, 1e-6);
    EXPECT_NEAR(velocity.y, 100, 1e-6);

    // Makes the present position the new zero. The move from 150 to 160 then reads as 10 rather
    // than 60, and lifting on the same spot leaves that as the last value recorded.
    pan->setTranslation({0, 0}, view.get());
    loop().advance(0.1);
    finger.moveTo({160, 110});
    finger.lift();
    EXPECT_EQ(actions, (std::vector<std::string>{"pan Began", "pan Changed", "pan Changed", "pan Ended"}));
    EXPECT_EQ(translations.back(), (Point{10, 0}));
    // The one "moved" is the 5-point move made while the pan was still undecided. Beginning at 20
    // points cancelled the view's touch, so the three later events are missing here.
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "moved", "cancelled"}));

    // Lifted before it began: it fails without telling its targets.
    actions.clear();
    Finger still(window, {10, 10});
    still.moveTo({14, 10});
    still.lift();
    EXPECT_TRUE(actions.empty());
}

TEST_F(GestureRecognizerTest, SwipesMustBeFastStraightAndInAnAllowedDirection) {
    auto swipe = SwipeGestureRecognizer::create(logger("swipe"));
    // Directions combine as a mask, and a swipe along any one of them is accepted. The upwards
    // case below checks that the others are refused.
    swipe->setDirection(SwipeDirection::Right | SwipeDirection::Left);
    view->addGestureRecognizer(swipe);

    struct SwipeCase {
        const char* name;
        Point via, to;
        double step;  // seconds between moves
        bool recognized;
    };
    // All drags start at (100, 100) and pass through `via` to `to`, with `step` seconds before
    // each move. "quick left" covers 60 points in 0.1 s and drifts by 5. "too slow" goes farther,
    // 70 points, but takes 0.6 s; "too crooked" goes 50 across and 40 down; "too short" stops
    // after 30.
    const SwipeCase cases[] = {
        {"quick left", {70, 102}, {40, 105}, 0.05, true},
        {"quick right", {130, 102}, {160, 108}, 0.05, true},
        {"too slow", {130, 100}, {170, 100}, 0.3, false},
        {"too crooked", {120, 120}, {150, 140}, 0.05, false},
        {"upwards", {100, 70}, {100, 40}, 0.05, false},
        {"too short", {110, 100}, {130, 100}, 0.05, false},
    };
    for (const auto& c : cases) {
        actions.clear();
        Finger finger(window, {100, 100});
        loop().advance(c.step);
        finger.moveTo(c.via);
        loop().advance(c.step);
        finger.moveTo(c.to);
        finger.lift();
        EXPECT_EQ(!actions.empty(), c.recognized) << c.name;
    }
    tapAt(window, {100, 100});
    Finger finger(window, {100, 100});
    finger.moveTo({40, 100});
    finger.lift();
    // Reports the single direction of the swipe, not the mask of allowed ones. The last case
    // recognised in the table went right, so Left can only come from this final drag.
    EXPECT_EQ(swipe->recognizedDirection(), SwipeDirection::Left);
}

TEST_F(GestureRecognizerTest, EdgePanBeginsOnlyFromItsEdge) {
    auto edge = ScreenEdgePanGestureRecognizer::create(logger("edge"));
    edge->setEdges(RectEdge::Left);
    // Attached to the window rather than the view, so that it hears touches wherever they begin.
    window->addGestureRecognizer(edge);

    Finger inside(window, {100, 200});
    // The drag is 60 points, longer than the one from the edge that succeeds below. Only its
    // starting point, 100 points in, keeps the recogniser from beginning.
    inside.moveTo({160, 200});
    inside.lift();
    EXPECT_TRUE(actions.empty());

    Finger fromEdge(window, {5, 200});
    fromEdge.moveTo({40, 200});
    fromEdge.lift();
    EXPECT_EQ(actions, (std::vector<std::string>{"edge Began", "edge Ended"}));

    actions.clear();
    // Several edges form a mask and one of them suffices: the finger starts at x = 310, close to
    // the right edge, and nowhere near the bottom.
    edge->setEdges(RectEdge::Right | RectEdge::Bottom);
    Finger fromRight(window, {310, 200});
    fromRight.moveTo({250, 200});
    fromRight.lift();
    EXPECT_EQ(actions, (std::vector<std::string>{"edge Began", "edge Ended"}));
}

TEST_F(GestureRecognizerTest, NestedRecognizersExcludeEachOtherUnlessTheDelegateAllows) {
    auto inner = std::make_shared<TouchLogView>(Rect{50, 50, 200, 200});
    view->addSubview(inner);
    auto outerPan = PanGestureRecognizer::create(logger("outer"));
    auto innerPan = PanGestureRecognizer::create(logger("inner"));
    view->addGestureRecognizer(outerPan);
    inner->addGestureRecognizer(innerPan);
    // One gesture with a single 30-point move, so a pan that wins reports Began and Ended with no
    // Changed between. The point (100, 100) lies inside both views, so both recognisers are
    // offered the touch. Clearing first lets each call be judged alone.
    auto drag = [&] {
        actions.clear();
        Finger finger(window, {100, 100});
        finger.moveTo({130, 100});
        finger.lift();
    };

    drag();
    EXPECT_EQ(actions, (std::vector<std::string>{"inner Began", "inner Ended"})) << "the deepest recogniser wins";

    struct Policy : GestureRecognizerDelegate {
        bool simultaneous = false;
        bool begin = true;
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
        bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return simultaneous; }
    };
    auto policy = std::make_shared<Policy>();
    // Only the inner recogniser gets the delegate. Its consent is enough for both to run together,
    // and the outer one needs no delegate of its own.
    innerPan->setDelegate(policy);
    policy->simultaneous = true;
    drag();
    EXPECT_EQ(actions, (std::vector<std::string>{"inner Began", "outer Began", "inner Ended", "outer Ended"}));

    // Simultaneous recognition is switched off again, so the outer pan can run only because the
    // inner one was refused its beginning. A refused recogniser must not keep blocking the other.
    policy->simultaneous = false;
    policy->begin = false;
    drag();
    EXPECT_EQ(actions, (std::vector<std::string>{"outer Began", "outer Ended"}));
}

TEST_F(GestureRecognizerTest, DelayedTouchesReachTheViewOnlyWhenTheRecognizerFails) {
    auto tap = TapGestureRecognizer::create(logger("tap"));
    // Holds back "began" itself until the tap is decided. Without it the view would hear "began"
    // at once and "cancelled" after a successful tap, as in the first test.
    tap->setDelaysTouchesBegan(true);
    view->addGestureRecognizer(tap);

    tapAt(window, {50, 50});
    EXPECT_EQ(actions, (std::vector<std::string>{"tap Ended"}));
    EXPECT_TRUE(view->log.empty()) << "a recognised tap leaves the view nothing";

    Finger finger(window, {50, 50});
    EXPECT_TRUE(view->log.empty());
    finger.moveTo({80, 50});  // the tap fails: what waited is delivered, then the move
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "moved"}));
    finger.lift();
    EXPECT_EQ(view->log, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(GestureRecognizerTest, RecognizerOfAViewThatLeavesTheWindowIsCancelled) {
    auto press = LongPressGestureRecognizer::create(logger("press"));
    view->addGestureRecognizer(press);
    Finger finger(window, {50, 50});
    loop().advance(0.5);
    EXPECT_EQ(press->state(), GestureState::Began);
    // The finger is still down at this point. Removing the view has to end the running press by
    // itself: the targets hear Cancelled, and the recogniser is Possible again without waiting for
    // the lift.
    view->removeFromSuperview();
    EXPECT_EQ(actions, (std::vector<std::string>{"press Began", "press Cancelled"}));
    EXPECT_EQ(press->state(), GestureState::Possible);
    // The lift belongs to a gesture that has already been cancelled, so it may add nothing to the
    // two actions.
    finger.lift();
    EXPECT_EQ(actions.size(), 2u);
}

}  // namespace
