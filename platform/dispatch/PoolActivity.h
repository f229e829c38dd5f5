#pragma once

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

}  // namespace platform::dispatch
