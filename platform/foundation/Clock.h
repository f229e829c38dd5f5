#pragma once

#include <cstdint>
#include <functional>

#include "platform/foundation/Date.h"

namespace platform {

// The one clock of the process, in wall seconds. Every time-out, timer and age rule reads it
// (through `Date::now()`), so tests can switch it to virtual time and move it by hand instead of
// sleeping. Real mode reads the system's wall clock (CLOCK_REALTIME).
//
// Every change of the time or of the mode (useVirtual, useReal, advance, set) calls the
// listeners, on the changing thread and with no lock held; run loops listen so that a loop
// blocked until its next timer looks again at what is due. All functions are thread-safe.
class Clock {
public:
    using ListenerId = std::uint64_t;

    Clock() = delete;

    static Date now();

    // Switches to virtual time, starting at `start`; the time then moves only by advance/set.
    static void useVirtual(Date start);
    static void useReal();
    static bool isVirtual();

    // Virtual mode only (std::logic_error otherwise). `advance` takes a non-negative number of
    // seconds (std::invalid_argument otherwise); `set` may move the time either way.
    // Moving the clock only wakes the run loops: each fires its due timers when it next runs.
    // To fire the timers of one loop at their own times, use RunLoop::advance.
    static void advance(double seconds);
    static void set(Date date);

    // The device's clock moves on by `seconds` (not negative: std::invalid_argument), as over a
    // time the device was put away: the system event behind a device driver's "sleep". Virtual
    // mode: the same as advance. Real mode: from now on the clock reads the wall clock plus every
    // such move (useReal and useVirtual forget them). Listeners are called as for any change.
    static void moveOn(double seconds);

    // A listener must be cheap and thread-safe: it may be called from any thread, and once more
    // just after removeListener returns when a change was under way.
    static ListenerId addListener(std::function<void()> listener);
    static void removeListener(ListenerId id);
};

}  // namespace platform
