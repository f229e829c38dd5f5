#pragma once

#include <pthread.h>

// The core's mutex: one platform mutex, locked and unlocked as a plain mutex. Every `CMutex` of the
// system is built recursive (the same thread may lock it again and unlocks it as often).
// It meets the standard Lockable requirements, so callers hold it for a scope with
// `std::lock_guard<CMutex>` or `std::unique_lock<CMutex>` and release it on every path out,
// exceptions included.
class CMutex {
public:
    explicit CMutex(bool recursive = true);
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

    bool isRecursive() const { return recursive_; }

private:
    pthread_mutex_t mutex_;
    bool recursive_;
};
