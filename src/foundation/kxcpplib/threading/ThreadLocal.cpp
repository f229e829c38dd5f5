/*
 * Wraps a pthread key: Get and Set reach the calling thread's own value, and deleting the key
 * frees no stored pointer.
 */
#include "src/foundation/kxcpplib/threading/ThreadLocal.h"

namespace Kestrolan::Threading {

ThreadLocal::ThreadLocal() { pthread_key_create(&key_, nullptr); }

ThreadLocal::~ThreadLocal() { pthread_key_delete(key_); }

void* ThreadLocal::Get() const { return pthread_getspecific(key_); }

void ThreadLocal::Set(void* value) { pthread_setspecific(key_, value); }

}  // namespace Kestrolan::Threading
