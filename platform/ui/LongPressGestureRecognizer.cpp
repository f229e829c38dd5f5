/*
 * Touch callbacks and one delayed call drive a single gesture state. Landing records a start point
 * and schedules the check; moving or lifting can fail the press before that check runs. After it
 * succeeds, the same callbacks report changes and the end instead.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"

namespace platform::ui {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<LongPressGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    std::size_t live = liveTouchCount();
    if (state() == GestureState::Possible) {
        // With two touches required, the first finger just waits, the second starts the timer, and
        // a third before recognition fails the press.
        if (live > touchesRequired_) {
            setState(GestureState::Failed);
            return;
        }
        if (live == touchesRequired_ && !timerRunning_) {
            start_ = liveCentroidInWindow();
            timerRunning_ = true;
            performAfter(minimumPressDuration_, [this] { pressHeldLongEnough(); });
        }
    }
}

// State and finger count are tested again here because either may have changed during the delay.
void LongPressGestureRecognizer::pressHeldLongEnough() {
    timerRunning_ = false;
    if (state() == GestureState::Possible && liveTouchCount() == touchesRequired_) setState(GestureState::Began);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() == GestureState::Possible) {
        Point now = liveCentroidInWindow();
        // Straight-line distance from the starting centroid: with the default 10, a shift of (6,
        // 8) measures exactly 10 and still passes, while (8, 8) fails.
        if (std::hypot(now.x - start_.x, now.y - start_.y) > allowableMovement_) setState(GestureState::Failed);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Ended);
    }
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Cancelled);
    }
}

void LongPressGestureRecognizer::reset() {
    GestureRecognizer::reset();
    timerRunning_ = false;
}

}  // namespace platform::ui
