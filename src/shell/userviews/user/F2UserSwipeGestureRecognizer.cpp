/*
 * Turns a single touch into a drag by moving the recogniser's state. A touch near the left edge
 * stores its origin and starts a timer; moves are measured from that origin until they begin or
 * cancel the gesture, and later moves report a change. The timer and the first move compete:
 * whichever comes first settles whether the wait counts.
 */
#include "src/shell/userviews/user/F2UserSwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

using platform::ui::GestureState;

std::shared_ptr<F2UserSwipeGestureRecognizer> F2UserSwipeGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<F2UserSwipeGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

// The state test lets a late call leave a drag that has already begun alone.
void F2UserSwipeGestureRecognizer::cancelIfPossible() {
    if (state() == GestureState::Possible) setState(GestureState::Cancelled);
}

void F2UserSwipeGestureRecognizer::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    const auto recognizerView = view();
    const auto point = locationIn(recognizerView.get());
    // The limit is exclusive: a touch at x 9.5 is taken, one at 10 fails.
    if (state() == GestureState::Possible && !touches.empty() && point.x < kEdgeWidth) {
        m_origin = point;
        cancelDelayedWork();
        // Held weakly so that a pending timer does not keep the recogniser alive.
        const std::weak_ptr<platform::Object> weak = weak_from_this();
        performAfter(kHoldTimeout, [weak] {
            if (auto self = std::static_pointer_cast<F2UserSwipeGestureRecognizer>(weak.lock())) self->cancelIfPossible();
        });
        return;
    }
    setState(GestureState::Failed);
}

void F2UserSwipeGestureRecognizer::touchesMoved(const platform::ui::TouchSet&, const platform::ui::Event&) {
    const auto recognizerView = view();
    const auto point = locationIn(recognizerView.get());
    if (state() == GestureState::Possible) {
        cancelDelayedWork();
        // Height is tested first, so a move of (6, 11) cancels while (6, 4) begins. Exactly 5
        // points sideways is still undecided.
        if (std::fabs(point.y - m_origin.y) > kVerticalLimit)
            setState(GestureState::Cancelled);
        else if (std::fabs(point.x - m_origin.x) > kBeginDistance)
            setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void F2UserSwipeGestureRecognizer::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setState(GestureState::Ended);
}

void F2UserSwipeGestureRecognizer::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setState(GestureState::Cancelled);
}

// Every other recogniser sharing the touch gives way once the drag begins, a split view's swipe
// included: the platform's prevention fails it (or cancels one under way). Moving its state here
// as well would run its action (a swipe's reveal) on the way out.
bool F2UserSwipeGestureRecognizer::canPrevent(const platform::ui::GestureRecognizer&) const { return true; }

bool F2UserSwipeGestureRecognizer::canBePreventedBy(const platform::ui::GestureRecognizer&) const { return false; }
