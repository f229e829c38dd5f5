/*
 * Recognises a second finger landing while a first one rests, decided by the first lift. Two flags
 * record how far the gesture has come between touch callbacks, and reset clears them for the next
 * one.
 */
#include "src/terminal/ui/Gestures/KXARightClickGestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui = platform::ui;

std::shared_ptr<KXARightClickGestureRecognizer> KXARightClickGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<KXARightClickGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void KXARightClickGestureRecognizer::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    // Fingers that land in the same callback fail the gesture; they must arrive one after the
    // other.
    if (touches.size() != 1) {
        setState(ui::GestureState::Failed);
        return;
    }
    if (m_oneFingerDown) {
        m_twoFingersDown = true;
    } else {
        m_oneFingerDown = true;
        const auto owner = view();
        m_originalTouch = touches.front()->locationIn(owner.get());
    }
}

void KXARightClickGestureRecognizer::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    GestureRecognizer::touchesEnded(touches, event);
    // The first lift settles it: a lone finger's tap fails, and so do two fingers lifted together.
    setState(touches.size() == 1 && m_twoFingersDown ? ui::GestureState::Recognized : ui::GestureState::Failed);
}

void KXARightClickGestureRecognizer::reset() {
    GestureRecognizer::reset();
    m_oneFingerDown = false;
    m_twoFingersDown = false;
    m_originalTouch = {0, 0};
}
