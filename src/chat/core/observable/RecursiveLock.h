#pragma once

#include <atomic>

namespace KestrolanLP::observable {

// A recursive mutex for the model's listener sets and stores, which are locked several times for
// every pushed message and almost never by two threads at once: a thread that already holds it
// only counts, a first lock is one compare-and-swap and its release one exchange (no call into the
// thread library), and a thread that finds it held sleeps until it is released. Meets the standard
// Lockable requirements (std::lock_guard, std::unique_lock).
class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void lock() {
        if (try_lock()) return;
        lockContended();
        owner_.store(threadTag(), std::memory_order_relaxed);
        depth_ = 1;
    }
    bool try_lock() {
        const void* self = threadTag();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        int free = kFree;
        if (!state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
            return false;
        }
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
        return true;
    }
    // Only by the holding thread, once per lock.
    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(nullptr, std::memory_order_relaxed);
        if (state_.exchange(kFree, std::memory_order_release) == kContended) state_.notify_one();
    }

private:
    enum : int { kFree = 0, kHeld = 1, kContended = 2 };

    // An address of this thread's own: unique among the threads alive, and cheaper to find than
    // the thread library's id.
    static const void* threadTag() {
        static thread_local const char tag = 0;
        return &tag;
    }
    // Marks the lock as wanted (so that its release wakes a sleeper) and sleeps until it is free.
    void lockContended() {
        while (state_.exchange(kContended, std::memory_order_acquire) != kFree) {
            state_.wait(kContended, std::memory_order_relaxed);
        }
    }

    // A thread reads owner_ only to learn whether it holds the lock itself. Only the holder writes
    // it, and a holder clears it before letting go, so a thread that does not hold the lock never
    // reads its own tag there (it reads its own clearing or a later value). state_ orders
    // everything the lock guards: taken with acquire, released with release.
    std::atomic<int> state_{kFree};
    std::atomic<const void*> owner_{nullptr};
    unsigned depth_ = 0;  // touched only by the holder
};

}  // namespace KestrolanLP::observable
