#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform::dispatch {

// What the worker pool behind the global and serial queues is doing, for tests that let virtual
// time pass only once nothing is on its way: jobs waiting for a thread, jobs running, and jobs
// finished since the process started (it moves while the pool is at work); and the blocks `after`
// holds for a queue other than the main one until their time (virtual time decides under tests),
// with how many of those are due and on their way to their queue. A block due but not yet handed
// on is work under way as much as a job waiting: only blocks whose time has not come may be left.
struct PoolActivity {
    std::size_t waiting = 0;
    std::size_t running = 0;
    std::uint64_t finished = 0;
    std::size_t delayed = 0;
    std::size_t delayedDue = 0;
};
PoolActivity poolActivity();

// Waits, at most `wait`, until no job runs or waits. False when the pool was still busy at the end
// of the wait.
bool waitForPoolIdle(std::chrono::milliseconds wait);

// The end of the program, once its services have stopped: the timer thread behind `after` ends
// (blocks not yet due are dropped, later ones are refused), then the pool runs every job it was
// given and every job those give it (the main run loop runs meanwhile when called on the main
// thread), and its threads end and are joined. Jobs submitted afterwards are dropped (the program
// is leaving; a job handed over by a static's destructor would run among statics destroyed). False when jobs still ran or waited after `seconds`: the pool's threads are then
// left to end once idle, and the caller must not let the process's statics be destroyed.
bool endDispatch(double seconds);

}  // namespace platform::dispatch
