#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Timer;

// One run loop per thread: blocks performed onto it, timers (the platform clock decides when they
// are due), delayed performs that a target can cancel, and file-descriptor sources. A loop waits
// in poll() on its wake descriptor and its sources; in real time it wakes for its next timer, in
// virtual time it waits to be woken (a perform, a source, a move of the clock).
//
// Thread-safe, from any thread: perform, add, scheduleTimer, performAfter, cancelPerforms, the
// source calls, stop and wakeUp. Running (run, runUntil, runFor, pump, advance) is for the loop's
// own thread only and throws std::logic_error elsewhere; it is re-entrant (a callback may run the
// loop again). An exception thrown by a callback leaves the loop consistent and propagates out of
// the run call that ran it; what was not yet run stays queued.
//
// A piece of work is one performed block, one timer fire (delayed performs included) or one
// callback of a ready source. A turn runs the blocks queued when it started, then the due timers
// in order of fire date (ties: order of scheduling), then the ready sources.
class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    using SourceId = std::uint64_t;  // never 0

    // The calling thread's loop, made on first use. On the main thread: `main()`.
    static RunLoop& current();
    // The loop of the process's main thread, whichever thread asks. Never destroyed.
    static RunLoop& main();

    struct Passkey;
    RunLoop(const Passkey&, int ownerThreadId);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Whether the calling thread is this loop's thread.
    bool isCurrent() const;

    // Queues `block` to run on the loop's thread; blocks run in the order performed.
    void perform(std::function<void()> block);

    // The loop holds `timer` until it is invalidated. Adding a timer twice to the same loop, or an
    // invalidated timer, does nothing; a timer belongs to one loop (another: std::logic_error).
    void add(const std::shared_ptr<Timer>& timer);
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> callback);

    // Runs `block` once `delay` seconds of the platform clock have passed. `cancelPerforms(target)`
    // drops every delayed perform of `target` not yet run; performs without a target (null) are
    // not cancellable.
    void performAfter(double delay, std::function<void()> block, const void* target = nullptr);
    void cancelPerforms(const void* target);

    // Calls `handler(revents)` on the loop's thread whenever `fd` is ready for `events`
    // (POLLIN, POLLOUT) or reports POLLERR, POLLHUP or POLLNVAL. Sources are level-triggered: a
    // handler must consume what is ready, or change or remove its source. Events 0 pause the
    // source. The loop never closes `fd`.
    SourceId addSource(int fd, short events, std::function<void(short revents)> handler);
    void removeSource(SourceId id);
    void updateSource(SourceId id, short events);

    // Runs until `stop`. A stop asked while no `run` is under way ends the next `run` at once;
    // runUntil and runFor leave a stop to the run they are nested in.
    void run();
    void stop();
    void wakeUp();

    // Runs until `pred()` holds or `timeoutSeconds` of real time have passed, whatever the clock
    // mode. `pred` is checked first, after each piece of work, and every few milliseconds while the
    // loop waits, so a condition another thread makes true is seen too. Returns whether it held.
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds);
    // Runs for `seconds` of real time.
    void runFor(double seconds);
    // Runs everything already due, turn after turn until a turn finds nothing, without blocking.
    // Returns how many pieces of work ran. (Work that keeps itself due, such as a block that
    // performs itself again or an always-writable source, keeps it running.)
    std::size_t pump();
    // Virtual clock only (std::logic_error otherwise): moves the clock by `seconds`, stopping at
    // each fire date of this loop's timers in order and pumping there, so that every timer fires
    // at its own time (a one-second repeating timer fires five times over advance(5)); then pumps
    // at the end. Timers of other loops only see the clock move.
    void advance(double seconds);

    // How many timers and delayed performs the loop holds (invalidated ones excluded).
    std::size_t timerCount() const;

    // Leaves the loop as a fresh one, between tests, so that nothing one test left behind fires in
    // the next: timers and delayed performs are invalidated and sources removed (dropped), then
    // the queued blocks run, as they are due now and code that coalesces work into one queued
    // block counts on it running (a block that keeps queueing itself is dropped after a hundred
    // rounds), and what they scheduled is dropped too; a pending stop is forgotten. An exception
    // of a block propagates, the rest staying queued. The loop's own thread only
    // (std::logic_error elsewhere). Returns how many timers, delayed performs, sources and blocks
    // were dropped.
    std::size_t resetForTesting();

private:
    friend class Timer;
    class Impl;

    void removeTimer(const Timer* timer);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
