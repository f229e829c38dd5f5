/*
 * Moves each finger through two lists: it waits in m_possibleTouches while a one-shot timer runs,
 * then addTouch shifts it to m_touches and advances the state. Movement, lifting and cancelling go
 * through removeTouch, which picks the next state from whether joined fingers remain. Ending and
 * resetting both empty the lists and stop the timers.
 */
#include "src/uihelpers/Gestures/F2LongPressGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Touch.h"

using platform::ui::GestureState;
using platform::ui::TouchPhase;

std::shared_ptr<F2LongPressGestureRecognizer> F2LongPressGestureRecognizer::create(Action action) {
    return std::make_shared<F2LongPressGestureRecognizer>(std::move(action));
}

F2LongPressGestureRecognizer::F2LongPressGestureRecognizer(Action action) {
    if (action) addTarget(std::move(action));
}

F2LongPressGestureRecognizer::~F2LongPressGestureRecognizer() {
    // The run loop may still hold these timers, so they are stopped here rather than left to fire
    // for nothing.
    for (const auto& timer : m_pendingAdds) timer->invalidate();
}

double F2LongPressGestureRecognizer::distanceFromPoint(platform::ui::Point from, platform::ui::Point to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// Matches by object identity; the iterator is valid only until m_possibleTouches next changes.
std::vector<std::pair<std::shared_ptr<platform::ui::Touch>, float>>::iterator F2LongPressGestureRecognizer::findPossible(
    const platform::ui::Touch* touch) {
    return std::find_if(m_possibleTouches.begin(), m_possibleTouches.end(),
                        [touch](const auto& entry) { return entry.first.get() == touch; });
}

// Needs an instance owned by a shared_ptr, because shared_from_this is used. The delay is read
// here, so a later setMinimumPressDuration affects only fingers that land afterwards.
void F2LongPressGestureRecognizer::waitFor(const std::shared_ptr<platform::ui::Touch>& touch) {
    m_possibleTouches.emplace_back(touch, 0.0f);
    // Weak captures keep a pending timer from extending the life of the recognizer or the touch.
    std::weak_ptr<F2LongPressGestureRecognizer> weakSelf =
        std::static_pointer_cast<F2LongPressGestureRecognizer>(shared_from_this());
    std::weak_ptr<platform::ui::Touch> weakTouch = touch;
    m_pendingAdds.push_back(platform::RunLoop::main().scheduleTimer(
        m_minimumPressDuration, false, [weakSelf, weakTouch](platform::Timer&) {
            auto self = weakSelf.lock();
            auto waiting = weakTouch.lock();
            if (self && waiting) self->addTouch(waiting);
        }));
}

void F2LongPressGestureRecognizer::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    const GestureState current = state();
    // Before the gesture begins just one finger may wait: two landing together, or a second
    // landing during the delay, reach the last branch and fail it.
    if (current == GestureState::Possible && touches.size() == 1 && m_possibleTouches.empty()) {
        waitFor(touches.front());
    } else if ((current == GestureState::Began || current == GestureState::Changed) && !touches.empty()) {
        std::erase_if(m_touches, [](const auto& touch) {
            return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
        });
        waitFor(touches.front());
    } else {
        setEndState(GestureState::Failed);
    }
}

// Runs when a finger's delay is over. Removing a finger does not stop its timer, so the lookup
// below is what turns a late firing into a no-op.
void F2LongPressGestureRecognizer::addTouch(const std::shared_ptr<platform::ui::Touch>& touch) {
    if (m_touches.size() >= m_maxTouches) return;
    auto waiting = findPossible(touch.get());
    if (waiting == m_possibleTouches.end()) return;
    m_possibleTouches.erase(waiting);
    m_touches.push_back(touch);
    // The finger is already in m_touches when the state changes, so touches() includes it.
    setState(state() == GestureState::Possible ? GestureState::Began : GestureState::Changed);
}

void F2LongPressGestureRecognizer::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesMoved(touches, event);
    auto target = view();
    for (const auto& touch : touches) {
        auto waiting = findPossible(touch.get());
        if (waiting != m_possibleTouches.end()) {
            // Adds up path length, not distance from the start: with the default limit of 10,
            // moving 6 points out and 6 back gives 12 and drops the finger, while exactly 10 keeps
            // it.
            waiting->second += static_cast<float>(
                distanceFromPoint(touch->previousLocationIn(target.get()), touch->locationIn(target.get())));
            if (waiting->second > m_allowableMovement) removeTouch(touch);
        } else if (std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end()) {
            setState(GestureState::Changed);
        }
    }
}

void F2LongPressGestureRecognizer::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesEnded(touches, event);
    // Fingers leave one at a time: if the only two joined fingers lift together, the first gives
    // Changed and the second Ended.
    for (const auto& touch : touches) removeTouch(touch);
}

void F2LongPressGestureRecognizer::touchesCancelled(const platform::ui::TouchSet& touches,
                                                     const platform::ui::Event& event) {
    GestureRecognizer::touchesCancelled(touches, event);
    for (const auto& touch : touches) removeTouch(touch);
}

// Handles waiting and joined fingers alike. If a waiting finger leaves while another is joined,
// the state becomes Changed; if the last joined finger leaves, the gesture ends and fingers still
// waiting are dropped.
void F2LongPressGestureRecognizer::removeTouch(const std::shared_ptr<platform::ui::Touch>& touch) {
    auto waiting = findPossible(touch.get());
    if (waiting != m_possibleTouches.end()) m_possibleTouches.erase(waiting);
    std::erase(m_touches, touch);
    if (!m_touches.empty()) {
        setState(GestureState::Changed);
    } else {
        // Possible means no finger has joined yet, hence Failed instead of Ended.
        setEndState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
    }
}

// Empties everything before setting the state, so touches() is already empty when the end state is
// set.
void F2LongPressGestureRecognizer::setEndState(GestureState endState) {
    for (const auto& timer : m_pendingAdds) timer->invalidate();
    m_pendingAdds.clear();
    m_possibleTouches.clear();
    m_touches.clear();
    setState(endState);
}

// Does the same clearing as setEndState but leaves the state to the base class.
void F2LongPressGestureRecognizer::reset() {
    GestureRecognizer::reset();
    for (const auto& timer : m_pendingAdds) timer->invalidate();
    m_pendingAdds.clear();
    m_possibleTouches.clear();
    m_touches.clear();
}
