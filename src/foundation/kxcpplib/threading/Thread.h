#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <pthread.h>

#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"
#include "src/foundation/kxcpplib/threading/ThreadLocal.h"

namespace Kestrolan::Threading {

// A worker thread with a start/stop/pause state. `Start` creates a platform thread that runs
// `Run` once; a kind's `Run` looks at the state (`ShouldRun`, `WaitIfPaused`) to know when to
// leave. `Stop` and `Kill` only change the state: the worker leaves at its next look.
//
// Lifetime: the run state and the resume event live in a block shared with the worker, and the
// destructor stops the worker, wakes it from a pause and waits for it to leave `Run`; from the
// worker itself (a worker that drops the last owner) it detaches instead, and the shared block
// keeps what the worker still reads alive. A kind that owns what its `Run` reads calls
// `StopAndJoin()` first in its own destructor, before its members go. A worker blocked in a call
// that nothing wakes keeps the destructor waiting: owners wake their workers before dropping them.
class Thread {
public:
    enum RunState : int { Stopped = 0, Running = 1, Paused = 2 };

    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // From stopped: running, then a joinable platform thread; returns the creation result (0 on
    // success, else the error number, the state staying running). From paused: as `Resume`.
    // From running: nothing. A worker of an earlier run that has not left yet is waited for
    // first, so two workers never run the same object.
    virtual int Start();
    virtual void Stop();
    virtual void Kill();
    // Running → paused; nothing from any other state.
    virtual void Pause();
    // Paused → running, and the resume event is set; nothing from any other state.
    virtual void Resume();
    // The worker's body, run once on the new thread.
    virtual void Run() = 0;

    // Waits for the worker to leave `Run` (the owner may join after `Stop`). Does nothing when no
    // worker was started, when it was already joined, or when called from the worker itself.
    void Join();

    int State() const;
    // The `Thread` whose worker runs on the calling thread, or null.
    static Thread* Current();

    // The platform thread's entry: stores the thread in `me`, runs it, clears `me`.
    static void* ThreadRoutine(void* argument);

    // The `Thread` whose worker is running on the current platform thread; null elsewhere.
    static ThreadLocal me;

    struct Control {
        std::atomic<int> state{Stopped};
        CManualResetEvent resumeEvent{false};
    };

protected:
    // Stops the worker, wakes it from a pause, then `Join`.
    void StopAndJoin();
    // The block a kind's `Run` copies first and reads from then on, never through `this`.
    std::shared_ptr<Control> SharedControl() const { return control_; }

private:
    std::shared_ptr<Control> control_;
    std::mutex handleMutex_;  // guards handle_, hasHandle_ and serialises Start
    pthread_t handle_{};
    bool hasHandle_ = false;
};

}  // namespace Kestrolan::Threading
