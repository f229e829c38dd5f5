#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/foundation/Date.h"

namespace platform {

class RunLoop;

// A timer of a run loop, reading the platform clock. Made by `create` (first fire date: now +
// interval) and handed to `RunLoop::add`, or made and added at once by `RunLoop::scheduleTimer`.
// The run loop holds the timer until it is invalidated; a one-shot timer invalidates itself after
// it fired. A repeating timer whose fires were missed (the clock jumped) fires once and is then
// rescheduled to the next multiple of its interval after now: missed fires are not made up.
//
// Every member is thread-safe; the callback runs on the loop's thread (or on the caller of `fire`).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // A repeating timer's interval is at least 0.1 ms, so that it cannot fire without end.
    static std::shared_ptr<Timer> create(double interval, bool repeats, Callback callback);
    // With a value the owner may read back through the timer (`userInfo`) for as long as the
    // timer exists.
    static std::shared_ptr<Timer> create(double interval, bool repeats, Callback callback, std::any userInfo);

    struct Passkey;
    Timer(const Passkey&, double interval, bool repeats, Callback callback, std::any userInfo);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer for good and releases its callback (a callback under way finishes).
    void invalidate();
    bool isValid() const;

    Date fireDate() const;
    // Moves the next fire; the loop looks again at once.
    void setFireDate(Date date);

    // Calls the callback now, whatever the fire date; a one-shot timer is then invalidated.
    // A repeating timer keeps its schedule. Does nothing once invalidated.
    void fire();

    double interval() const;
    bool repeats() const;
    // What was given to `create`; empty when nothing was.
    const std::any& userInfo() const;

private:
    friend class RunLoop;
    struct Impl;

    enum class Attach { added, alreadyThere, invalid, otherLoop };
    // Binds the timer to `loop` for good.
    Attach attach(const std::shared_ptr<RunLoop>& loop);
    // Called by the loop, under its lock, when the timer is due at `now`: moves a repeating timer
    // past `now`.
    void rescheduleAfter(Date now);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
