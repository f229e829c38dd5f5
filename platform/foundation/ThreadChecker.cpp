#include "platform/foundation/ThreadChecker.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/Thread.h"

// Present in sanitizer builds: a symbolized stack of the calling thread.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace platform {

namespace {

int threadCheckerCurrentThread() {
    thread_local const int id = static_cast<int>(gettid());
    return id;
}

}  // namespace

ThreadChecker::ThreadChecker() : boundThread_(threadCheckerCurrentThread()) {}

bool ThreadChecker::calledOnValidThread() const {
    const int current = threadCheckerCurrentThread();
    if (boundThread_ == 0) boundThread_ = current;
    return boundThread_ == current;
}

void ThreadChecker::detach() { boundThread_ = 0; }

bool ThreadChecker::onMainThread() {
    // A process forked from its main thread (a death test's child) keeps that thread's answer,
    // which is right: the forking thread is the child's main thread.
    thread_local const bool main = Thread::isMain();
    return main;
}

void ThreadChecker::fail(const char* where, const char* expected) {
    std::fprintf(stderr, "Thread affinity violated: %s called on thread %d (\"%s\") instead of %s\n", where,
                 threadCheckerCurrentThread(), Thread::name().c_str(), expected);
    std::fflush(stderr);
    // Where the wrong thread came from, so a failure seen once can be traced.
    if (__sanitizer_print_stack_trace != nullptr) {
        __sanitizer_print_stack_trace();
    } else {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
    }
    std::abort();
}

}  // namespace platform
