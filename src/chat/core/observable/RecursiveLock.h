#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace KestrolanLP::observable {

// A recursive mutex for the model's listener sets and stores, which are locked several times for
// every pushed message and almost never by two threads at once: a thread that already holds it
// only counts, and a first lock is one plain mutex. Meets the standard Lockable requirements
// (std::lock_guard, std::unique_lock).
class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void lock() {
        const auto self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return;
        }
        mutex_.lock();
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
    }
    bool try_lock() {
        const auto self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        if (!mutex_.try_lock()) return false;
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
        return true;
    }
    // Only by the holding thread, once per lock.
    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }

private:
    // A thread reads owner_ only to learn whether it holds the lock itself. Only the holder writes
    // it, and a holder clears it before letting go, so a thread that does not hold the lock never
    // reads its own id there (it reads its own clearing or a later value). The plain mutex orders
    // everything the lock guards.
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    unsigned depth_ = 0;  // touched only by the holder
};

}  // namespace KestrolanLP::observable
