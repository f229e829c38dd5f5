#include "src/foundation/kxcpplib/threading/CMutex.h"

#include <cerrno>
#include <cstdlib>

CMutex::CMutex(bool recursive) : recursive_(recursive) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, recursive ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_DEFAULT);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CMutex::~CMutex() { pthread_mutex_destroy(&mutex_); }

void CMutex::lock() {
    // A failure here (a corrupted or destroyed mutex, or a recursion overflow) leaves nothing
    // safe to do: going on unlocked would corrupt whatever the mutex guards.
    if (pthread_mutex_lock(&mutex_) != 0) std::abort();
}

void CMutex::unlock() { pthread_mutex_unlock(&mutex_); }

bool CMutex::try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
