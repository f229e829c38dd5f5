#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"

namespace platform {

class RunLoop;
class Timer;

// Notes the short one-shot work set going on a run loop while the watch lives: each one-shot
// timer and delayed perform scheduled on `loop` with an interval of at most `horizon` seconds,
// from any thread (work those schedule in turn is noted too, for as long as the watch lives).
// Repeating timers are left out: a clock tick or a spinner never ends by itself. What a person's
// gesture sets going (a field that takes the keyboard a moment later, a hint shown half a second
// after its screen, a timed animation) is work of this kind; the device driver waits for it to
// end before it takes the next line. Thread-safe.
class RunLoopWatch {
public:
    RunLoopWatch(const RunLoop& loop, double horizon);
    ~RunLoopWatch();
    RunLoopWatch(const RunLoopWatch&) = delete;
    RunLoopWatch& operator=(const RunLoopWatch&) = delete;

    // How many of the noted timers have neither fired nor been cancelled.
    std::size_t pending() const;
    // The earliest fire date among them; nullopt when none is pending.
    std::optional<Date> nextFireDate() const;

    // Called by the run loop for each timer it takes on.
    static void noteScheduled(const RunLoop& loop, const std::shared_ptr<Timer>& timer);

    struct Impl;  // shared with the list of live watches

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
