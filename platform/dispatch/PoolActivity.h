#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform::dispatch {

// What the worker pool behind the global and serial queues is doing, for tests that let virtual
// time pass only once nothing is on its way: jobs waiting for a thread, jobs running, and jobs
// finished since the process started (it moves while the pool is at work).
struct PoolActivity {
    std::size_t waiting = 0;
    std::size_t running = 0;
    std::uint64_t finished = 0;
};
PoolActivity poolActivity();

// For the end of a program: waits, at most `wait`, until no job runs or waits, so that the jobs
// the program's last steps gave the pool finish before its statics are destroyed (a job still
// running then would meet them gone). False when the pool was still busy at the end of the wait.
bool waitForPoolIdle(std::chrono::milliseconds wait);

}  // namespace platform::dispatch
