/*
 * Turns one simulated finger into touch events: the constructor, moveTo, lift and cancel each
 * update the same Touch and pass it to the window through send; after the finger is up, later
 * calls send nothing.
 */
#include "platform/ui/input/Finger.h"

#include <stdexcept>

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace platform::ui::input {

Finger::Finger(std::shared_ptr<platform::ui::Window> window, platform::ui::Point locationInWindow, std::size_t tapCount,
               Clock clock)
    : window_(std::move(window)), clock_(std::move(clock)) {
    if (!window_) throw std::invalid_argument("Finger: no window to touch");
    // Made here, not in the initialiser list: stamp() reads clock_, which is declared after
    // touch_.
    touch_ = platform::ui::Touch::create(locationInWindow, stamp(), tapCount);
    send();
}

Finger::~Finger() {
    if (!down_) return;
    try {
        cancel();
    } catch (...) {
        // A destructor must not throw; the test that left the finger down has failed already.
    }
}

void Finger::moveTo(platform::ui::Point locationInWindow) {
    if (!down_) throw std::logic_error("Finger: moved after it lifted");
    touch_->update(platform::ui::TouchPhase::Moved, locationInWindow, stamp());
    send();
}

void Finger::lift() {
    if (!down_) throw std::logic_error("Finger: lifted twice");
    // Cleared before sending, so a handler that throws does not make the destructor send a cancel
    // as well.
    down_ = false;
    touch_->update(platform::ui::TouchPhase::Ended, touch_->locationInWindow(), stamp());
    send();
}

void Finger::cancel() {
    if (!down_) return;
    down_ = false;
    touch_->update(platform::ui::TouchPhase::Cancelled, touch_->locationInWindow(), stamp());
    send();
}

void Finger::send() { window_->sendEvent(platform::ui::Event::touches({touch_}, touch_->timestamp())); }

}  // namespace platform::ui::input
