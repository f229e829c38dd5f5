#pragma once

#include <pthread.h>

namespace Kestrolan::Threading {

// One platform thread-specific slot holding a pointer per thread (null until set). Made with
// no destructor function: the slot owns nothing.
class ThreadLocal {
public:
    ThreadLocal();
    ~ThreadLocal();
    ThreadLocal(const ThreadLocal&) = delete;
    ThreadLocal& operator=(const ThreadLocal&) = delete;

    void* Get() const;
    void Set(void* value);

private:
    pthread_key_t key_;
};

}  // namespace Kestrolan::Threading
