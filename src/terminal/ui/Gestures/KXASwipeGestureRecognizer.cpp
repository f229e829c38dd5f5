/*
 * Judges a one-finger swipe from its start point, a timer and a running average of speed. Each
 * move updates the average first; once the finger has gone far enough in the set direction, drift
 * and speed decide between success and failure. If that distance is not reached in time, the timer
 * fails the gesture.
 */
#include "src/terminal/ui/Gestures/KXASwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui = platform::ui;

std::shared_ptr<KXASwipeGestureRecognizer> KXASwipeGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<KXASwipeGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

KXASwipeGestureRecognizer::KXASwipeGestureRecognizer() { setCancelsTouchesInView(false); }

void KXASwipeGestureRecognizer::reset() {
    GestureRecognizer::reset();
    m_startPoint = {0, 0};
    m_lastPoint = {0, 0};
    // Clearing the time keeps the pause between two gestures from counting as a speed sample.
    m_lastPointTime.reset();
    m_velocityCount = 0;
    m_velocityAverage = 0;
}

void KXASwipeGestureRecognizer::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (touches.empty()) return;
    // A swipe is one finger's: a second one (a pinch, a right click) is no swipe.
    if (liveTouchCount() > 1) {
        setState(ui::GestureState::Failed);
        return;
    }
    const auto owner = view();
    m_startPoint = touches.front()->locationIn(owner.get());
    std::weak_ptr<KXASwipeGestureRecognizer> weak = std::static_pointer_cast<KXASwipeGestureRecognizer>(shared_from_this());
    // The thresholds are public fields, so the duration in force is the one set when the touch
    // begins. The weak pointer lets the recognizer go before the timer fires.
    performAfter(maximumDuration, [weak] {
        if (auto self = weak.lock()) self->cancelGesture();
    });
}

void KXASwipeGestureRecognizer::cancelGesture() {
    // A gesture that is already decided keeps its result.
    if (state() == ui::GestureState::Possible) setState(ui::GestureState::Failed);
}

void KXASwipeGestureRecognizer::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
    GestureRecognizer::touchesMoved(touches, event);
    if (touches.empty() || state() != ui::GestureState::Possible) return;
    const auto owner = view();
    const auto point = touches.front()->locationIn(owner.get());
    switch (direction) {
    // Distances are measured as start minus current, so right and down come out negative and need
    // the sign -1. A right swipe from x 50 to 160 gives -110, which becomes 110 and passes a
    // minimum of 100.
    case Right: handleMoved(point, true, -1); break;
    case Left: handleMoved(point, true, 1); break;
    case Up: handleMoved(point, false, 1); break;
    case Down: handleMoved(point, false, -1); break;
    // Combined direction bits match no case, so such a gesture makes no progress.
    default: break;
    }
}

void KXASwipeGestureRecognizer::updatePosition(ui::Point point) {
    const auto now = platform::Date::now();
    if (m_lastPointTime) {
        const bool horizontal = direction == Right || direction == Left;
        const double moved = std::fabs(horizontal ? m_lastPoint.x - point.x : m_lastPoint.y - point.y);
        const double seconds = now.secondsSince1970 - m_lastPointTime->secondsSince1970;
        // Two moves with the same clock reading would divide by zero, so they add no sample.
        if (seconds > 0) {
            const double sample = moved / seconds;
            // A mean of the samples, each weighing the same whatever time it covers: an average of
            // 200 over 2 samples and a new one of 500 give (500 + 400) / 3 = 300.
            m_velocityAverage = (sample + m_velocityAverage * m_velocityCount) / (m_velocityCount + 1);
            ++m_velocityCount;
        }
    }
    m_lastPoint = point;
    m_lastPointTime = now;
}

void KXASwipeGestureRecognizer::handleMoved(ui::Point point, bool horizontal, double sign) {
    // Comes first so that the deciding move counts towards the speed. The first move of a gesture
    // only sets the base point; if it already covers the length, the average is still 0.
    updatePosition(point);
    const double along = horizontal ? m_startPoint.x - point.x : m_startPoint.y - point.y;
    const double across = horizontal ? m_startPoint.y - point.y : m_startPoint.x - point.x;
    // Too short, or the wrong way: keep waiting until a later move or the timer decides.
    if (sign * along < minimumGestureLength) return;
    cancelDelayedWork();
    // The limits themselves pass: with a variance of 50, a drift of exactly 50 is accepted and 51
    // fails.
    const bool fails = std::fabs(across) > maximumGestureVariance || m_velocityAverage < minimumVelocity;
    setState(fails ? ui::GestureState::Failed : ui::GestureState::Recognized);
}
