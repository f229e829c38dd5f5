#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Touch;
class Window;
}  // namespace platform::ui

namespace platform::ui::input {

// One finger on a window, as a person's: it lands where it is made, then moves and lifts, each
// step one touch event sent through Window::sendEvent at the platform clock's time (so hit
// testing, gesture recognisers and the views' touch methods all see it as they would a real
// finger). The gestures of Gestures are made of these; a caller builds its own for anything they
// do not cover. A finger still down when it goes is cancelled. Main thread only.
//
// Each event is stamped with `clock` when one is given (seconds on the platform clock's scale):
// a gesture played on the real clock stamps its events from its own timeline, so that a quick
// stroke stays quick when the machine is slow to deliver the events.
class Finger {
public:
    using Clock = std::function<double()>;

    // Lands at `locationInWindow`. A `tapCount` of 0 lets the window count taps by itself.
    Finger(std::shared_ptr<platform::ui::Window> window, platform::ui::Point locationInWindow, std::size_t tapCount = 0,
           Clock clock = {});
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(platform::ui::Point locationInWindow);
    void lift();
    void cancel();
    bool isDown() const { return down_; }

    const std::shared_ptr<platform::ui::Touch>& touch() const { return touch_; }
    const std::shared_ptr<platform::ui::Window>& window() const { return window_; }

private:
    double stamp() const { return clock_ ? clock_() : -1; }
    void send();

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::Touch> touch_;
    Clock clock_;
    bool down_ = true;
};

}  // namespace platform::ui::input
