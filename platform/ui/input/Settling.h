#pragma once

#include <memory>
#include <string>

#include "platform/ui/input/Gestures.h"

namespace platform {
class RunLoopWatch;
}

namespace platform::ui::input {

// What a gesture or a system event sets going on the main thread, followed until it has settled:
// the main queue idle (with the layout of the visible windows), and every short one-shot timer
// and delayed perform it scheduled, directly or through the work they ran, fired or cancelled.
// That covers timed animations and transitions and their completions, a first responder taken a
// moment later (a search screen that takes the keyboard after it appeared), a hint shown half a
// second after its screen. Work further off than kHorizon seconds (a time-out, an automatic
// close after several seconds) and repeating timers (a clock, a spinner) are later events of
// their own, not part of the gesture; so is the network: whoever waits for the gateway waits for
// it by name. Make one before the gesture, then `settle` after it. Main thread only.
class Settling {
public:
    // The furthest off a timer may be and still count as part of what the gesture started.
    static constexpr double kHorizon = 1.0;
    // How long settling may take, in seconds of the platform clock.
    static constexpr double kLimit = 5.0;

    Settling();
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

    // Runs the main run loop at `pace` (the clock moved by hand when Virtual) until what was set
    // going since this object was made has settled, at most `limit` seconds of platform time.
    // Empty when it settled; otherwise says what is still running.
    std::string settle(Gestures::Pace pace, double limit = kLimit);

private:
    std::unique_ptr<platform::RunLoopWatch> watch_;
};

}  // namespace platform::ui::input
