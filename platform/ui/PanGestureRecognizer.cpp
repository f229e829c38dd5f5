/*
 * Recognises a drag from the centroid of the live touches, tracked in window coordinates and
 * converted to a view only when asked. The first touch fixes the start point, moves update the
 * centroid and velocity, and enough distance with enough fingers begins the gesture. Translation
 * is the last centroid minus the start plus a base that setTranslation() adjusts. reset() clears
 * this state for the next gesture.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// A window-space vector in `view`'s coordinates (its transforms' rotation and scale undone).
Point panVectorToView(Point v, const View* view) {
    if (!view) return v;
    // Converting both the origin and the tip and subtracting cancels the view's offset. For an
    // unscaled view at x = 40, a vector of 30 gives -10 - (-40) = 30.
    Point a = view->convertPointFrom({0, 0}, nullptr);
    Point b = view->convertPointFrom(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

Point panVectorFromView(Point v, const View* view) {
    if (!view) return v;
    Point a = view->convertPoint({0, 0}, nullptr);
    Point b = view->convertPoint(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

}  // namespace

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<PanGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

Point PanGestureRecognizer::centroidInWindow() const { return liveCentroidInWindow(); }

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    std::size_t live = liveTouchCount();
    if (live > maximumTouches_) {
        // Too many fingers fail the gesture only while it is still undecided; a pan under way
        // keeps its state.
        if (state() == GestureState::Possible) setState(GestureState::Failed);
        return;
    }
    Point centroid = centroidInWindow();
    if (!started_) {
        // Only the touch that opens the gesture is tested; later fingers may land anywhere. On
        // refusal started_ stays false, so the move and end handlers ignore the rest.
        if (!acceptsStart(touches.front()->locationInWindow())) {
            setState(GestureState::Failed);
            return;
        }
        started_ = true;
        start_ = centroid;
        translationBase_ = {};
        velocity_ = {};
    } else {
        // Another finger moves the centroid; the translation must not jump.
        start_.x += centroid.x - lastCentroid_.x;
        start_.y += centroid.y - lastCentroid_.y;
    }
    lastCentroid_ = centroid;
    lastTimestamp_ = event.timestamp();
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    if (!started_) return;
    Point centroid = centroidInWindow();
    double dt = event.timestamp() - lastTimestamp_;
    // Events with the same timestamp keep the previous velocity, avoiding a division by zero.
    if (dt > 0) {
        velocity_ = {(centroid.x - lastCentroid_.x) / dt, (centroid.y - lastCentroid_.y) / dt};
        lastTimestamp_ = event.timestamp();
    }
    lastCentroid_ = centroid;
    if (state() == GestureState::Possible) {
        double distance = std::hypot(centroid.x - start_.x, centroid.y - start_.y);
        // The start is not moved on recognition, so the first translation already includes the
        // distance travelled to get here.
        if (liveTouchCount() >= minimumTouches_ && distance >= kMinimumDistance) setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches;
    if (!started_) return;
    std::size_t live = liveTouchCount();
    // Dropping below the minimum finishes the gesture even with a finger still down: with a
    // minimum of 2, lifting one of two fingers ends it. The zero test covers a minimum of 0.
    if (live == 0 || live < minimumTouches_) {
        double dt = event.timestamp() - lastTimestamp_;
        Point centroid = liveCentroidInWindow();
        if (dt > 0) velocity_ = {(centroid.x - lastCentroid_.x) / dt, (centroid.y - lastCentroid_.y) / dt};
        lastCentroid_ = centroid;
        if (state() == GestureState::Began || state() == GestureState::Changed) {
            setState(GestureState::Ended);
        } else {
            setState(GestureState::Failed);
        }
        return;
    }
    Point centroid = centroidInWindow();
    // Enough fingers remain, so the pan goes on; the start follows the centroid's jump, as when a
    // finger is added.
    start_.x += centroid.x - lastCentroid_.x;
    start_.y += centroid.y - lastCentroid_.y;
    lastCentroid_ = centroid;
}

void PanGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Cancelled);
    } else {
        // A pan that never began fails instead of being cancelled.
        setState(GestureState::Failed);
    }
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    // Makes the next touch count as an opening one, which sets a new start and timestamp.
    started_ = false;
    start_ = {};
    translationBase_ = {};
    lastCentroid_ = {};
    velocity_ = {};
}

Point PanGestureRecognizer::translationIn(const View* view) const {
    Point t{lastCentroid_.x - start_.x + translationBase_.x, lastCentroid_.y - start_.y + translationBase_.y};
    return panVectorToView(t, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    Point wanted = panVectorFromView(translation, view);
    // Picks the base that makes the current translation equal the wanted one, leaving the start
    // alone. With start 100 and last 130, setting 0 gives a base of -30; a move to 145 then reads
    // 15.
    translationBase_ = {wanted.x - (lastCentroid_.x - start_.x), wanted.y - (lastCentroid_.y - start_.y)};
}

Point PanGestureRecognizer::velocityIn(const View* view) const { return panVectorToView(velocity_, view); }

}  // namespace platform::ui
