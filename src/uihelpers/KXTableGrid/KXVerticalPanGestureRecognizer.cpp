/*
 * Tracks one finger and decides on its first movement whether the drag is vertical. Each touch
 * step first updates the delta and velocity, and the state change is then chosen from them. Once
 * begun, the pan stays recognised even if the finger drifts sideways, with the horizontal velocity
 * set to 0.
 */
#include "src/uihelpers/KXTableGrid/KXVerticalPanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

using namespace platform::ui;

std::shared_ptr<KXVerticalPanGestureRecognizer> KXVerticalPanGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<KXVerticalPanGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void KXVerticalPanGestureRecognizer::updateVelocityWithTouch(const Touch& touch) {
    const View* in = view().get();
    const Point location = touch.locationIn(in), previous = touch.previousLocationIn(in);
    m_delta = Point{location.x - previous.x, location.y - previous.y};
    const double elapsed = touch.timestamp() - m_prevTouchTimestamp;
    // Two events with the same timestamp would divide by zero, so the previous velocity is kept
    // for them. A move of 8 points down in 0.02 s gives 400 points per second.
    if (m_prevTouchTimestamp >= 0 && elapsed > 0) m_velocity = Point{m_delta.x / elapsed, m_delta.y / elapsed};
    m_prevTouchTimestamp = touch.timestamp();
}

void KXVerticalPanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (touches.size() == 1) {
        updateVelocityWithTouch(*touches.front());
    } else {
        setState(GestureState::Failed);
    }
}

void KXVerticalPanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    if (state() == GestureState::Failed || touches.empty()) return;
    updateVelocityWithTouch(*touches.front());
    switch (state()) {
    case GestureState::Began:
    case GestureState::Changed:
        m_velocity.x = 0;
        setState(GestureState::Changed);
        break;
    case GestureState::Possible:
        // Both speeds share the same elapsed time, so this compares distances: 3 across and 8 down
        // begins the pan, 8 across and 3 down fails it. Equal distances fail too.
        if (std::abs(m_velocity.y) > std::abs(m_velocity.x)) {
            m_velocity.x = 0;
            m_verticalPanRecognized = true;
            setState(GestureState::Began);
        } else {
            setState(m_verticalPanRecognized ? GestureState::Cancelled : GestureState::Failed);
        }
        break;
    default:
        break;
    }
}

void KXVerticalPanGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    switch (state()) {
    case GestureState::Possible:
    case GestureState::Began:
    case GestureState::Changed:
        // A finger lifted before any vertical pan was recognised, such as a plain tap, ends as a
        // failure.
        setState(m_verticalPanRecognized ? GestureState::Ended : GestureState::Failed);
        break;
    default:
        setState(m_verticalPanRecognized ? GestureState::Cancelled : GestureState::Failed);
        break;
    }
}

void KXVerticalPanGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    m_verticalPanRecognized = false;
    setState(GestureState::Failed);
}

void KXVerticalPanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    m_verticalPanRecognized = false;
    m_velocity = Point{0, 0};
    m_prevTouchTimestamp = 0;
}

Point KXVerticalPanGestureRecognizer::locationIn(const View* in) const {
    Point point = GestureRecognizer::locationIn(in);
    point.x = 0;
    return point;
}

Point KXVerticalPanGestureRecognizer::velocityInView(const View*) const { return m_velocity; }

// Gives the movement of the latest touch step, not the total since the pan began; a caller that
// needs the total has to add the steps up.
Point KXVerticalPanGestureRecognizer::translationInView(const View*) const { return m_delta; }
