/*
 * Turns touches on a parent view into tracking, pan and zoom calls on a chart controller. install
 * creates the recognisers and makes this object their delegate, so it also decides which gestures
 * may begin and which may run together. Each handler first offers the event to the optional owner
 * and stops if the owner handled it. Pan and pinch record a starting state when they begin and
 * work out later positions from it. Touch-down halts any glide before another gesture moves the
 * chart.
 */
#include "src/chart/ui/F2InteractiveChartDecorator.h"

#include <cmath>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/theme/GestureRecognizers/F2TouchDownGestureRecognizer.h"
#include "src/uihelpers/Gestures/F2LongPressGestureRecognizer.h"

using platform::ui::GestureRecognizer;
using platform::ui::GestureState;
using DecoratorPoint = platform::ui::Point;

namespace {

bool decoratorActive(GestureState state) { return state == GestureState::Began || state == GestureState::Changed; }

Kestrolan::Mobile::UI::Point decoratorEnginePoint(DecoratorPoint p) {
    return Kestrolan::Mobile::UI::Point(static_cast<float>(p.x), static_cast<float>(p.y));
}

}  // namespace

// Construction takes two steps because install needs shared_from_this, which does not work inside
// the constructor.
std::shared_ptr<F2InteractiveChartDecorator> F2InteractiveChartDecorator::initWithParentView(
    const std::shared_ptr<platform::ui::View>& parentView, std::shared_ptr<F2MultiChartController> chartController) {
    auto decorator = std::make_shared<F2InteractiveChartDecorator>(parentView, std::move(chartController));
    decorator->install();
    return decorator;
}

F2InteractiveChartDecorator::F2InteractiveChartDecorator(const std::shared_ptr<platform::ui::View>& parentView,
                                                         std::shared_ptr<F2MultiChartController> chartController)
    : parentView_(parentView), chartController_(std::move(chartController)) {}

// The parent view may outlive the decorator, so the recognisers are taken off it here. The
// pointers are null if install never ran.
F2InteractiveChartDecorator::~F2InteractiveChartDecorator() {
    if (auto view = parentView_.lock()) {
        for (const GestureRecognizer* r : std::initializer_list<const GestureRecognizer*>{
                 longPress_.get(), tap_.get(), doubleTap_.get(), pinch_.get(), touchDown_.get(), pan_.get()})
            if (r) view->removeGestureRecognizer(r);
    }
}

// The recognisers belong to this object, so their actions hold it weakly; a strong capture would
// form a cycle and the destructor would not run.
void F2InteractiveChartDecorator::install() {
    std::weak_ptr<F2InteractiveChartDecorator> weak =
        std::static_pointer_cast<F2InteractiveChartDecorator>(shared_from_this());
    auto target = [weak](void (F2InteractiveChartDecorator::*action)(GestureRecognizer&)) {
        return [weak, action](GestureRecognizer& recognizer) {
            if (auto self = weak.lock()) ((*self).*action)(recognizer);
        };
    };
    longPress_ = F2LongPressGestureRecognizer::create(target(&F2InteractiveChartDecorator::didLongPress));
    // Two touches are allowed because the second finger places tracking line B.
    longPress_->setMaxTouches(2);
    tap_ = platform::ui::TapGestureRecognizer::create(target(&F2InteractiveChartDecorator::didTap));
    tap_->setNumberOfTapsRequired(1);
    doubleTap_ = platform::ui::TapGestureRecognizer::create(target(&F2InteractiveChartDecorator::didDoubleTap));
    doubleTap_->setNumberOfTapsRequired(2);
    pinch_ = platform::ui::PinchGestureRecognizer::create(target(&F2InteractiveChartDecorator::didPinch));
    touchDown_ = F2TouchDownGestureRecognizer::create(target(&F2InteractiveChartDecorator::didTouchDown));
    pan_ = platform::ui::PanGestureRecognizer::create(target(&F2InteractiveChartDecorator::didPan));
    // With a one-finger limit, a two-finger movement is left to the pinch.
    pan_->setMaximumNumberOfTouches(1);

    std::weak_ptr<platform::ui::GestureRecognizerDelegate> asDelegate =
        std::static_pointer_cast<F2InteractiveChartDecorator>(shared_from_this());
    auto view = parentView_.lock();
    for (const std::shared_ptr<GestureRecognizer>& r : {std::static_pointer_cast<GestureRecognizer>(longPress_),
                                                         std::static_pointer_cast<GestureRecognizer>(tap_),
                                                         std::static_pointer_cast<GestureRecognizer>(doubleTap_),
                                                         std::static_pointer_cast<GestureRecognizer>(pinch_),
                                                         std::static_pointer_cast<GestureRecognizer>(touchDown_),
                                                         std::static_pointer_cast<GestureRecognizer>(pan_)}) {
        r->setDelegate(asDelegate);
        if (view) view->addGestureRecognizer(r);
    }
}

// Null when there is no controller, when it has no chart view, or when that object is not a View.
std::shared_ptr<platform::ui::View> F2InteractiveChartDecorator::chartView() const {
    return chartController_ ? std::dynamic_pointer_cast<platform::ui::View>(chartController_->chartView()) : nullptr;
}

// Without an answer from the owner, the pan is the one recogniser that can be refused here. It
// must be at least as horizontal as vertical: a velocity of (30, -40) is refused, (40, -40) goes
// on to the next checks.
bool F2InteractiveChartDecorator::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->answersShouldBegin()) return owner->gestureRecognizerShouldBegin(recognizer);
    if (&recognizer != pan_.get()) return true;
    auto chart = chartView();
    const DecoratorPoint velocity = pan_->velocityIn(chart.get());
    // Mostly vertical: leave it to an enclosing scroll view.
    if (std::fabs(velocity.y) > std::fabs(velocity.x)) return false;
    // While a tracking line is shown, a pan may only drag that line, so it must start near it
    // horizontally. With the line at x = 200, a start at 150 is accepted (50 away) and one at 260
    // is refused (exactly 60 away).
    if (chartController_->isTracking()) {
        const DecoratorPoint start = pan_->locationOfTouch(0, chart.get());
        return std::fabs(start.x - chartController_->currentTrackingA().x) < kTrackingGrabDistance;
    }
    // A leftward or purely still start is accepted; a rightward one needs room to pan left.
    // Refusing it leaves the touch to other recognisers.
    return velocity.x <= 0 || chartController_->canPanLeft();
}

bool F2InteractiveChartDecorator::shouldReceiveTouch(GestureRecognizer& recognizer, platform::ui::Touch& touch) {
    if (auto owner = delegate(); owner && owner->answersShouldReceiveTouch()) return owner->shouldReceiveTouch(recognizer, touch);
    return true;
}

bool F2InteractiveChartDecorator::shouldRecognizeSimultaneously(GestureRecognizer& recognizer, GestureRecognizer& other) {
    if (auto owner = delegate(); owner && owner->answersShouldRecognizeSimultaneously())
        return owner->shouldRecognizeSimultaneously(recognizer, other);
    // The tap does not wait for the double tap, and its recognising must not fail the double tap.
    const auto* a = &recognizer;
    // The question can be asked with the two recognisers in either order, so both orders are
    // tested. Every other pair is kept exclusive, which also keeps pan and pinch from overwriting
    // each other's initialCenter_.
    const auto* b = &other;
    return (a == tap_.get() && b == doubleTap_.get()) || (a == doubleTap_.get() && b == tap_.get());
}

// The end of the press is ignored, so the lines stay on the chart after the fingers lift.
// isTracking_ stays true as well, which is what lets a later tap hide them.
void F2InteractiveChartDecorator::didLongPress(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didLongPress(recognizer)) return;
    if (!decoratorActive(recognizer.state())) return;
    const auto& touches = longPress_->touches();
    auto chart = chartView();
    // Lifting the second finger leaves one line.
    if (touches.size() == 1 && chartController_->currentTrackingB().x != F2MultiChartController::kNotShown)
        chartController_->hideTracking();
    if (!touches.empty()) chartController_->showTrackingA(decoratorEnginePoint(touches[0]->locationIn(chart.get())));
    // The first touch drives line A and the second line B. hideTracking above clears both lines,
    // which is why A is shown again after it.
    if (touches.size() >= 2) chartController_->showTrackingB(decoratorEnginePoint(touches[1]->locationIn(chart.get())));
    isTracking_ = true;
}

void F2InteractiveChartDecorator::didTap(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didTap(recognizer)) return;
    // A tap with no tracking on show does nothing, and so does one outside the bounds of the
    // chart.
    if (recognizer.state() != GestureState::Ended || !isTracking_) return;
    auto chart = chartView();
    if (!chart) return;
    const DecoratorPoint at = recognizer.locationIn(chart.get());
    if (!chart->bounds().contains(at)) return;
    chartController_->hideTracking();
    isTracking_ = false;
}

void F2InteractiveChartDecorator::didDoubleTap(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didDoubleTap(recognizer)) return;
    if (recognizer.state() == GestureState::Ended) chartController_->zoomOut();
}

// Keeps the chart point that was under the fingers at the start beneath their centre as they move
// and spread.
void F2InteractiveChartDecorator::didPinch(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didPinch(recognizer)) return;
    // When one finger lifts, the reported centre may jump to the remaining one; stopping here
    // keeps the chart from jumping with it.
    if (recognizer.numberOfTouches() != 2) return;
    const GestureState state = recognizer.state();
    if (state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed) return;
    auto parent = parentView();
    const DecoratorPoint centre = recognizer.locationIn(parent.get());
    if (state == GestureState::Began) {
        initialZoom_ = chartController_->zoom();
        // Converts the centre to a position on the unzoomed chart. With zoom 2, pan -100 and the
        // centre at 150 this gives (100 + 150) / 2 = 125.
        initialCenter_ = {(std::fabs(chartController_->pan()) + centre.x) / initialZoom_, centre.y};
    }
    // The scale is applied to the zoom at the start of the pinch, not to the current one, so
    // repeated events do not compound it.
    const float zoom = initialZoom_ * static_cast<float>(pinch_->scale());
    chartController_->setZoom(zoom);
    // Uses the zoom read back from the controller, so the pan matches what setZoom really applied;
    // the zoom must therefore be set first. Continuing the example, scale 1.5 gives zoom 3 and pan
    // 150 - 125 * 3 = -225, and (225 + 150) / 3 is again 125.
    chartController_->setPan(static_cast<float>(centre.x - initialCenter_.x * chartController_->zoom()));
}

void F2InteractiveChartDecorator::didTouchDown(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didTouchDown(recognizer)) return;
    // A zero pan stops a glide under way.
    if (recognizer.state() == GestureState::Began) chartController_->pan(0, 0);
}

// Has two modes: with tracking shown it moves line A, otherwise it scrolls the chart.
void F2InteractiveChartDecorator::didPan(GestureRecognizer& recognizer) {
    if (auto owner = delegate(); owner && owner->didPan(recognizer)) return;
    auto chart = chartView();
    if (chartController_->isTracking()) {
        chartController_->showTrackingA(decoratorEnginePoint(recognizer.locationIn(chart.get())));
        isTracking_ = true;
        return;
    }
    auto parent = parentView();
    const DecoratorPoint at = recognizer.locationIn(parent.get());
    // Here initialCenter_ is the plain finger position in the parent view, unlike in didPinch,
    // where it is an unzoomed chart position.
    if (recognizer.state() == GestureState::Began) {
        initialPan_ = chartController_->pan();
        initialCenter_ = at;
    }
    // Offset from the starting pan, so events do not add up: starting at pan -100 with the finger
    // at 200, a finger at 230 gives -70 however many events came between.
    chartController_->setPan(static_cast<float>(initialPan_ + (at.x - initialCenter_.x)));
    // The last position is set before the glide takes over with the finger's horizontal speed.
    if (recognizer.state() == GestureState::Ended)
        chartController_->panWithVelocity(static_cast<float>(pan_->velocityIn(chart.get()).x), 0);
}
