#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <thread>

// The opening of a mail facade's engine on a worker (its synced queues opened, their tables made,
// the first backfills asked for), so that the signed-in user's first screen does not wait for it.
// Whoever needs the engine while it is opening waits for it; one that asks before any opening
// began, or after it ended, does not wait. The opening itself runs its facade's steps directly:
// a wait from the thread running the opening returns at once instead of waiting for itself.
class KXAEngineOpening {
public:
    // An opening is under way from here on (its waiters wait) until `run` has run it.
    void begin();
    // Runs `open` on the calling thread and ends the opening `begin` began. An exception it
    // throws is logged and ends the opening (the engine stays closed, as when the user's queues
    // are not there).
    void run(const std::function<void()>& open);
    // Returns once the opening under way has ended (at once when none is).
    void wait() const;

private:
    mutable std::mutex mutex_;  // guards the three below
    std::shared_ptr<std::promise<void>> promise_;
    std::shared_future<void> done_;
    std::thread::id runner_;
};
