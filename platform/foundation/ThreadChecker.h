#pragma once

namespace platform {

// Checked thread affinity. Screens and models live on the main thread; their entry points call
// `assertMainThread("View::addSubview")`, and an object bound to some other single thread holds a
// ThreadChecker and calls `check("…")`. In a debug build (NDEBUG not defined) a call from another
// thread prints what was touched and from which thread, then aborts; a release build compiles the
// checks out.
class ThreadChecker {
public:
    // Bound to the thread that makes it.
    ThreadChecker();

    // Whether the calling thread is the bound one. After detach(), binds to the calling thread.
    bool calledOnValidThread() const;
    // Forgets the bound thread (the object moves to another thread); the next check binds again.
    void detach();
    void check(const char* where) const {
#ifndef NDEBUG
        if (!calledOnValidThread()) fail(where, "its own thread");
#else
        (void)where;
#endif
    }

    // Whether the calling thread is the main thread (cached per thread).
    static bool onMainThread();
    // Prints "<where> called on thread <id> (<name>) instead of <expected>" and aborts.
    [[noreturn]] static void fail(const char* where, const char* expected);

private:
    mutable int boundThread_;  // the kernel's thread id; 0 when detached
};

inline void assertMainThread(const char* where) {
#ifndef NDEBUG
    if (!ThreadChecker::onMainThread()) ThreadChecker::fail(where, "the main thread");
#else
    (void)where;
#endif
}

}  // namespace platform
