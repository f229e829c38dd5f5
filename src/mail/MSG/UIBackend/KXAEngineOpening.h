#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <thread>

// The opening of a mail facade's engine on a worker (its synced queues opened, their tables made,
// the first backfills asked for), so that the signed-in user's first screen does not wait for it.
// Whoever needs the engine before it is open waits for it; one that asks before any opening
// started, or after it ended, does not wait. The opening itself runs its facade's steps directly:
// a wait from the opening's own thread returns at once instead of waiting for itself.
class KXAEngineOpening {
public:
    // Runs `open` on a worker queue. An exception it throws is logged and ends the opening (the
    // engine stays closed, as when the user's queues are not there).
    void start(std::function<void()> open);
    // Returns once the opening that `start` began has run (at once when none did).
    void wait() const;

private:
    mutable std::mutex mutex_;  // guards done_ and worker_
    std::shared_future<void> done_;
    std::thread::id worker_;
};
