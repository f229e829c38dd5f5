// The chart's gestures, driven by fingers: one table of what a person does and what the chart
// then shows.
#include <functional>

#include "platform/ui/input/Gestures.h"
#include "src/chart/ui/F2InteractiveChartDecorator.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/chart/ui/ChartPictureSupport.h"

namespace chart_test {
namespace {

using platform::ui::Point;
using Hands = platform::ui::input::Gestures;

// Hears every pan event; takes them itself when asked to, else leaves them to the decorator.
// Long presses it only hears: `heard` runs before the decorator acts on each of them.
class PanTaker : public F2InteractiveChartDecoratorDelegate {
public:
    // Takes pans by default, as an owner with its own use for them would. Passing false makes it a
    // plain listener that counts them and lets the chart move.
    explicit PanTaker(bool takes = true) : takes_(takes) {}
    bool didPan(platform::ui::GestureRecognizer&) override {
        ++pans;
        return takes_;
    }
    // Returning false leaves the press to the decorator, so tracking works as it would without a
    // listener.
    bool didLongPress(platform::ui::GestureRecognizer&) override {
        if (heard) heard();
        return false;
    }
    int pans = 0;
    std::function<void()> heard;

private:
    bool takes_;
};

// Holds one complete screen for one case: parent, chart view, controller, decorator and the
// simulated fingers. The pace is virtual, so holds and long drags take simulated time.
struct Rig {
    testing_support::ScreenHarness harness;
    std::shared_ptr<platform::ui::View> parent;
    std::shared_ptr<F2MultiChartControllerQuartz> controller;
    std::shared_ptr<F2InteractiveChartDecorator> decorator;
    Hands hands{Hands::Pace::Virtual};
    std::shared_ptr<PanTaker> listener = std::make_shared<PanTaker>(false);

    Rig() {
        parent = platform::ui::View::create({0, 0, 320, 568});
        controller = F2MultiChartControllerQuartz::create({0, 100, 320, 300});
        auto chart = std::static_pointer_cast<platform::ui::View>(controller->quartzView());
        // The chart covers 100 to 400 down a parent 568 high. A tap at {160, 40} in the parent
        // therefore falls above the chart, while the same numbers in the chart's own coordinates
        // fall inside it.
        chart->setFrame({0, 100, 320, 300});
        parent->addSubview(chart);
        harness.show(parent);
        controller->setMultiChart(BuildPicture(PictureSettings(0, 0), controller->fontMetrics(), 400), 3);
        controller->zoomOut();
        // Created after the chart view has joined the parent, since the decorator is given the
        // parent and the controller but not the view.
        decorator = F2InteractiveChartDecorator::initWithParentView(parent, controller);
        decorator->setDelegate(listener);
    }
    std::shared_ptr<platform::ui::View> chart() const {
        return std::static_pointer_cast<platform::ui::View>(controller->quartzView());
    }
    // Zoomed in with the latest bars in view, so that the chart can pan either way.
    void zoomIn() {
        controller->setZoom(controller->zoom() * 4);
        // Pan values here are zero or negative. Minus half the maximum puts the view midway, with
        // as much room on one side as on the other.
        controller->setPan(-controller->multiChart()->GetMaximumPanLeft() / 2);
    }
    // Zoomed in with the oldest bars at the left edge: nothing further left to show.
    void zoomInAtTheStart() {
        controller->setZoom(controller->zoom() * 4);
        // A whole view width is further than the chart may go, and the controller limits it to the
        // edge.
        controller->setPan(static_cast<float>(chart()->bounds().size.width));  // held at the left edge
    }
    // The content position under a point of the chart, in points of the unzoomed chart.
    float contentAt(float x) const { return (x - controller->pan()) / controller->zoom(); }
    bool trackingA() const { return controller->currentTrackingA().x != F2MultiChartController::kNotShown; }
    bool trackingB() const { return controller->currentTrackingB().x != F2MultiChartController::kNotShown; }
    // Starts as not shown, so if line B never appears during the press the check against 200
    // fails.
    float lineBWhileHeld = F2MultiChartController::kNotShown;
};

// The first step is optional. Zoom and pan are read after it and before the fingers move, so the
// check compares only what the gesture did.
struct Case {
    const char* name;
    std::function<void(Rig&)> before;
    std::function<void(Rig&)> fingers;
    std::function<void(Rig&, float zoomBefore, float panBefore)> check;
};

TEST(DecoratorTest, FingersOnTheChart) {
    const Case cases[] = {
        {"a mostly vertical swipe never pans", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) { r.hands.dragIn(r.chart(), {160, 60}, {150, 260}); },
         [](Rig& r, float, float pan) { EXPECT_FLOAT_EQ(r.controller->pan(), pan); }},
        {"a leftward drag pans with nothing tracked", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) { r.hands.dragIn(r.chart(), {200, 150}, {100, 150}, 10, 1.0); },
         [](Rig& r, float, float pan) { EXPECT_LT(r.controller->pan(), pan - 50); }},
        {"a rightward drag does not begin when the chart cannot pan left", [](Rig& r) { r.zoomInAtTheStart(); },
         [](Rig& r) {
             // Confirms the starting position, because the case means nothing if the chart can
             // still pan left.
             EXPECT_FALSE(r.controller->canPanLeft());
             r.hands.dragIn(r.chart(), {100, 150}, {220, 150}, 10, 1.0);
         },
         [](Rig& r, float, float pan) {
             // No pan event at all means the gesture was refused at the start, which is stricter
             // than the chart merely not moving.
             EXPECT_EQ(r.listener->pans, 0);
             EXPECT_FLOAT_EQ(r.controller->pan(), pan);
         }},
        {"a rightward drag pans when the chart can pan left", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) { r.hands.dragIn(r.chart(), {100, 150}, {200, 150}, 10, 1.0); },
         [](Rig& r, float, float pan) {
             EXPECT_GE(r.listener->pans, 3);
             // The finger travels 100 points but only 50 are required, because a recognizer may
             // use up part of the movement before it begins.
             EXPECT_GT(r.controller->pan(), pan + 50);
         }},
        {"two fingers held give two lines; lifting one leaves line A at the other", nullptr,
         [](Rig& r) {
             // The second finger rests long enough to join (0.8 s), then lifts; line B is looked at
             // as the press goes on, before each of its events.
             r.listener->heard = [&r] {
                 // Line B exists only while the second finger is down, so its position has to be
                 // noted during the press; by the time of the check it has gone.
                 if (r.trackingB()) r.lineBWhileHeld = r.controller->currentTrackingB().x;
             };
             r.hands.twoFingerPressAt(r.chart(), {80, 150}, Point{200, 150}, std::nullopt, 1.6);
         },
         [](Rig& r, float, float) {
             EXPECT_NEAR(r.lineBWhileHeld, 200, 1) << "line B under the second finger while both are held";
             EXPECT_TRUE(r.trackingA());
             EXPECT_FALSE(r.trackingB());
             // The first finger, at 80, is the one still down after the second lifts, so the
             // remaining line must be there and not at 200.
             EXPECT_NEAR(r.controller->currentTrackingA().x, 80, 1);
             EXPECT_TRUE(r.decorator->isTracking());
         }},
        {"a tap inside the chart hides the tracking",
         [](Rig& r) { r.hands.pressAt(r.chart(), {120, 150}); },
         [](Rig& r) {
             // The press in the first step has to leave a line behind, or there would be nothing
             // for the tap to hide.
             EXPECT_TRUE(r.trackingA());
             r.hands.tapAt(r.chart(), {40, 40});
         },
         [](Rig& r, float, float) {
             EXPECT_FALSE(r.trackingA());
             EXPECT_FALSE(r.decorator->isTracking());
         }},
        {"a tap outside the chart leaves the tracking",
         [](Rig& r) { r.hands.pressAt(r.chart(), {120, 150}); },
         [](Rig& r) { r.hands.tapAt(r.parent, {160, 40}); },
         [](Rig& r, float, float) { EXPECT_TRUE(r.trackingA()); }},
        {"a pan near tracking line A drags the line, not the chart",
         [](Rig& r) {
             r.zoomIn();
             r.hands.pressAt(r.chart(), {120, 150});
         },
         [](Rig& r) { r.hands.dragIn(r.chart(), {140, 150}, {60, 150}, 10, 1.0); },
         [](Rig& r, float, float pan) {
             EXPECT_FLOAT_EQ(r.controller->pan(), pan);
             // The line goes to the finger and does not keep its offset. The drag starts 20 points
             // right of the line at 120 and ends at 60; moving the line by the finger's 80 points
             // would have put it at 40.
             EXPECT_NEAR(r.controller->currentTrackingA().x, 60, 2);
         }},
        {"a pan far from tracking line A does not begin",
         [](Rig& r) {
             r.zoomIn();
             // Line A stands at 40 and the next drag starts at 200, 160 points away, so neither
             // the line nor the chart may move.
             r.hands.pressAt(r.chart(), {40, 150});
         },
         [](Rig& r) { r.hands.dragIn(r.chart(), {200, 150}, {120, 150}, 10, 1.0); },
         [](Rig& r, float, float pan) {
             EXPECT_FLOAT_EQ(r.controller->pan(), pan);
             EXPECT_NEAR(r.controller->currentTrackingA().x, 40, 1);
         }},
        {"a pinch zooms about the fingers: what lay under them stays there", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) { r.hands.pinch(r.chart(), 2.0); },
         [](Rig& r, float zoom, float pan) {
             EXPECT_NEAR(r.controller->zoom() / zoom, 2.0, 0.25);
             // The pinch's centre is the chart's: 160 across.
             EXPECT_NEAR(r.contentAt(160), (160 - pan) / zoom, 1);
         }},
        {"a double tap zooms out", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) { r.hands.doubleTapAt(r.chart(), {160, 150}); },
         [](Rig& r, float zoom, float) { EXPECT_LT(r.controller->zoom(), zoom); }},
        {"a fling glides and a touch stops it", [](Rig& r) { r.zoomIn(); },
         [](Rig& r) {
             r.hands.fling(r.chart(), {250, 150}, {150, 150});
             // Checked before the tap, so that the later check shows the touch stopping the glide
             // and not a glide that never began.
             EXPECT_TRUE(r.controller->isScrolling());
             // The touch lands outside the chart and must stop the glide all the same.
             r.hands.tapAt(r.parent, {160, 40});
         },
         [](Rig& r, float, float pan) {
             EXPECT_FALSE(r.controller->isScrolling());
             EXPECT_LT(r.controller->pan(), pan);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new rig, so no zoom, tracking line or running glide carries over to the
        // next.
        Rig rig;
        if (c.before) c.before(rig);
        const float zoom = rig.controller->zoom();
        const float pan = rig.controller->pan();
        c.fingers(rig);
        c.check(rig, zoom, pan);
    }
}

TEST(DecoratorTest, AnOwnerThatTakesPansGetsThemAndTheChartStays) {
    Rig rig;
    rig.zoomIn();
    auto owner = std::make_shared<PanTaker>();
    // Replaces the rig's plain listener with one that takes the pans.
    rig.decorator->setDelegate(owner);
    const float pan = rig.controller->pan();
    rig.hands.dragIn(rig.chart(), {200, 150}, {100, 150}, 10, 1.0);
    // Several events must arrive, which shows that the owner gets the drag as it goes on and not
    // just its start.
    EXPECT_GE(owner->pans, 3);
    // The same drag moves the chart when the listener declines it, so an unchanged pan here comes
    // from the owner's answer.
    EXPECT_FLOAT_EQ(rig.controller->pan(), pan);
}

}  // namespace
}  // namespace chart_test
