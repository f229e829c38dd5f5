/*
 * Judges a swipe by comparing where the fingers' centroid is now with where it was when the last
 * needed finger landed. A landing stores start point and time; each move tests the offset against
 * the allowed directions and settles on Recognized, Failed or neither yet. Later moves are ignored
 * once the state leaves Possible, and reset clears the stored start for the next stroke.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"

namespace platform::ui {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<SwipeGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
    std::size_t live = liveTouchCount();
    if (live > touchesRequired_) {
        setState(GestureState::Failed);
        return;
    }
    // Each landing up to the required count overwrites the start, so a two-finger swipe is timed
    // and measured from the second finger.
    start_ = liveCentroidInWindow();
    startTime_ = event.timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    if (state() != GestureState::Possible || liveTouchCount() != touchesRequired_) return;
    if (event.timestamp() - startTime_ > kMaximumDuration) {
        setState(GestureState::Failed);
        return;
    }
    Point now = liveCentroidInWindow();
    double dx = now.x - start_.x, dy = now.y - start_.y;
    struct Candidate {
        SwipeDirection direction;
        double along, across;
    };
    const Candidate candidates[] = {{SwipeDirection::Right, dx, std::fabs(dy)},
                                    {SwipeDirection::Left, -dx, std::fabs(dy)},
                                    {SwipeDirection::Down, dy, std::fabs(dx)},
                                    {SwipeDirection::Up, -dy, std::fabs(dx)}};
    // At most one candidate can pass. An offset of (60, 30) is a Right swipe since 30 <= 60 / 2;
    // (60, 31) matches nothing and fails below.
    for (const auto& c : candidates) {
        if (!hasDirection(direction_, c.direction)) continue;
        if (c.along >= kMinimumDistance && c.across <= c.along / 2) {
            // Stored before the state change, so code reacting to Recognized reads the new
            // direction.
            recognized_ = c.direction;
            setState(GestureState::Recognized);
            return;
        }
    }
    // Far enough to tell, and not a swipe this recogniser accepts.
    if (std::max(std::fabs(dx), std::fabs(dy)) >= kMinimumDistance) setState(GestureState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    touchesMoved(touches, event);
    if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) { setState(GestureState::Failed); }

void SwipeGestureRecognizer::reset() {
    GestureRecognizer::reset();
    start_ = {};
    startTime_ = 0;
}

}  // namespace platform::ui
