/*
 * Turns the distance between two live fingers into a scale and a velocity. The landing of the
 * second finger stores a starting distance, and later moves compute scaleBase_ * distance /
 * startDistance_, so those two fields have to change together. The state machine leaves Possible
 * only after enough change in distance, and reset() puts the numbers back to neutral for the next
 * gesture.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"

namespace platform::ui {

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<PinchGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

// Measures the first two tracked touches that are neither ended nor cancelled; 0 stands for fewer
// than two such touches.
double PinchGestureRecognizer::liveDistance() const {
    const Touch* first = nullptr;
    const Touch* second = nullptr;
    for (const auto& touch : trackedTouches()) {
        if (touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled) continue;
        if (!first) {
            first = touch.get();
        } else if (!second) {
            second = touch.get();
        }
    }
    if (!first || !second) return 0;
    const Point a = first->locationInWindow();
    const Point b = second->locationInWindow();
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Rebases a running pinch on the present distance: after setScale(1) with fingers 200 apart, a
// move to 300 gives 1 * 300 / 200 = 1.5.
void PinchGestureRecognizer::setScale(double scale) {
    scale_ = scale;
    const double distance = liveDistance();
    scaleBase_ = distance > 0 ? scale : 1;
    if (distance > 0) startDistance_ = distance;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
    const std::size_t live = liveTouchCount();
    if (live > 2) {
        if (state() == GestureState::Possible) {
            setState(GestureState::Failed);
        } else if (state() == GestureState::Began || state() == GestureState::Changed) {
            setState(GestureState::Ended);
        }
        return;
    }
    if (live == 2) {
        startDistance_ = liveDistance();
        scaleBase_ = scale_;
        lastTimestamp_ = event.timestamp();
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    if (liveTouchCount() != 2 || startDistance_ <= 0) return;
    const double distance = liveDistance();
    const double scale = scaleBase_ * distance / startDistance_;
    const double dt = event.timestamp() - lastTimestamp_;
    if (state() == GestureState::Possible) {
        // From a start of 100, a distance of 107 is ignored, while 108 begins the gesture at scale
        // 1.08.
        if (std::fabs(distance - startDistance_) < kMinimumChange) return;
        velocity_ = dt > 0 ? (scale - scale_) / dt : 0;
        scale_ = scale;
        lastTimestamp_ = event.timestamp();
        setState(GestureState::Began);
        return;
    }
    if (state() != GestureState::Began && state() != GestureState::Changed) return;
    // The velocity needs the previous scale_ and timestamp, so it is computed before both are
    // overwritten.
    velocity_ = dt > 0 ? (scale - scale_) / dt : 0;
    scale_ = scale;
    lastTimestamp_ = event.timestamp();
    setState(GestureState::Changed);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (liveTouchCount() >= 2) return;
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Ended);
    } else if (state() == GestureState::Possible && liveTouchCount() == 0) {
        // With one finger still down the state stays Possible, and a new second finger can start
        // the measurement again.
        setState(GestureState::Failed);
    }
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Cancelled);
    } else if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void PinchGestureRecognizer::reset() {
    GestureRecognizer::reset();
    startDistance_ = 0;
    scaleBase_ = 1;
    scale_ = 1;
    velocity_ = 0;
    lastTimestamp_ = 0;
}

}  // namespace platform::ui
