#pragma once

#include <atomic>
#include <mutex>

// The lock of an engine record that several threads touch. The flag only drives a diagnostic
// line for accessors called without the lock; nothing else depends on it.
class cLockable {
public:
    cLockable() = default;
    virtual ~cLockable() = default;
    cLockable(const cLockable&) = delete;
    cLockable& operator=(const cLockable&) = delete;

    void Lock() const;
    void Unlock() const;
    void CheckLock() const;

private:
    mutable std::recursive_mutex recordMutex_;  // guards the record's fields
    mutable std::atomic<unsigned char> locked_{0};
};

// Holds a record's lock for a scope.
class cLockableGuard {
public:
    explicit cLockableGuard(const cLockable& record) : record_(record) { record_.Lock(); }
    ~cLockableGuard() { record_.Unlock(); }
    cLockableGuard(const cLockableGuard&) = delete;
    cLockableGuard& operator=(const cLockableGuard&) = delete;

private:
    const cLockable& record_;
};
