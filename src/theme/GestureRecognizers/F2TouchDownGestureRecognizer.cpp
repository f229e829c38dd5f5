#include "src/theme/GestureRecognizers/F2TouchDownGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

using platform::ui::GestureState;

std::shared_ptr<F2TouchDownGestureRecognizer> F2TouchDownGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<F2TouchDownGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void F2TouchDownGestureRecognizer::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&) {
    if (state() == GestureState::Possible) {
        m_distanceMoved = 0;
        setState(GestureState::Began);
    } else {
        setState(GestureState::Failed);  // a second finger while recognised
    }
}

void F2TouchDownGestureRecognizer::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    if (touches.empty()) return;
    const auto& touch = touches.front();
    platform::ui::Point now = touch->locationIn(view().get());
    platform::ui::Point before = touch->previousLocationIn(view().get());
    m_distanceMoved += std::hypot(now.x - before.x, now.y - before.y);
    if (m_distanceMoved > m_maximumMovementAllowed) setState(GestureState::Cancelled);
}

void F2TouchDownGestureRecognizer::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&) { setState(GestureState::Ended); }

void F2TouchDownGestureRecognizer::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setState(GestureState::Cancelled);
}
