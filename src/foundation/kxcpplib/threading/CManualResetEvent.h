#pragma once

#include <functional>
#include <memory>

// A manual-reset event: set or not set, with waiters that sleep until it is set.
//
// `Wait` counts whole seconds on the platform clock (`platform::Clock`), so under the virtual
// clock a timed wait ends when the test moves the time past its deadline, not after real
// seconds. The deadline is the clock's whole seconds plus the count: a wait lasts between
// `seconds - 1` and `seconds` seconds.
class CManualResetEvent {
public:
    explicit CManualResetEvent(bool initiallySet = false);
    ~CManualResetEvent();
    CManualResetEvent(const CManualResetEvent&) = delete;
    CManualResetEvent& operator=(const CManualResetEvent&) = delete;

    // The state becomes set and one waiting thread (not all of them) is woken. The state stays
    // set until `Reset`, so every later `Wait` returns true at once.
    void Set();
    // The state becomes not set; nobody is woken.
    void Reset();
    // True once the state is set (at once if it already is), false when `seconds` whole seconds
    // passed first. 0 waits with no time-out. Never changes the state.
    bool Wait(unsigned int seconds);
    // True once the state is set, false when the platform clock reaches `deadline` (seconds since
    // 1970) first. Unlike `Wait`, the deadline does not depend on when the call began: a thread
    // that looked at the clock, then waits for a due time, still wakes at that time if the clock
    // moved past it in between.
    bool WaitUntil(double deadline);

    bool IsSet() const;
    // Threads blocked in `Wait` right now (for diagnostics and tests).
    int WaitingCount() const;

    struct Shared;

private:
    // `deadlineFromNow` gives the deadline at the start, and again after a Set undone by a Reset.
    bool timedWait(const std::function<double()>& deadlineFromNow);

    // Shared with the clock listener of a timed wait, which may run once more after the wait
    // has removed it: it must never reach a destroyed event.
    std::shared_ptr<Shared> shared_;
};
