/*
 * Runs one worker at a time for each object and steers it through an atomic state and an event in
 * the shared control block. Start, Join and StopAndJoin pass the platform handle around under one
 * mutex, and whoever clears hasHandle_ takes on joining or detaching it.
 */
#include "src/foundation/kxcpplib/threading/Thread.h"

#include "platform/foundation/Thread.h"

namespace Kestrolan::Threading {

ThreadLocal Thread::me;

namespace {

// Waits for (or, from the worker itself, lets go of) a worker handle taken out of its Thread.
void threadJoinOrDetach(pthread_t handle) {
    // A worker cannot wait for its own end; once detached, its resources are freed when it exits.
    if (pthread_equal(handle, pthread_self())) {
        pthread_detach(handle);
    } else {
        pthread_join(handle, nullptr);
    }
}

}  // namespace

Thread::Thread() : control_(std::make_shared<Control>()) {}

Thread::~Thread() { StopAndJoin(); }

int Thread::Start() {
    std::unique_lock handleLock(handleMutex_);
    const int state = control_->state.load();
    if (state == Running) return 0;
    if (state == Paused) {
        handleLock.unlock();
        Resume();
        return 0;
    }
    if (hasHandle_) {
        // The earlier worker leaves at its next look at the stopped state (woken from a pause
        // first); it must be gone before the state says running again.
        control_->resumeEvent.Set();
        hasHandle_ = false;
        threadJoinOrDetach(handle_);
    }
    // Stored before the thread is created, since a worker whose first look found Stopped would
    // leave at once.
    control_->state.store(Running);
    pthread_t handle;
    const int result = pthread_create(&handle, nullptr, &Thread::ThreadRoutine, this);
    if (result == 0) {
        handle_ = handle;
        hasHandle_ = true;
    }
    return result;
}

void Thread::Stop() { control_->state.store(Stopped); }

void Thread::Kill() { control_->state.store(Stopped); }

void Thread::Pause() {
    // The exchange succeeds only from Running, so a Stop that lands first is kept: with the state
    // at 0, the change from 1 to 2 fails.
    int expected = Running;
    control_->state.compare_exchange_strong(expected, Paused);
}

void Thread::Resume() {
    int expected = Paused;
    if (control_->state.compare_exchange_strong(expected, Running)) control_->resumeEvent.Set();
}

void Thread::Join() {
    pthread_t handle;
    {
        std::lock_guard handleLock(handleMutex_);
        if (!hasHandle_) return;
        if (pthread_equal(handle_, pthread_self())) return;
        handle = handle_;
        // Clearing the flag under the lock gives the handle to one caller; a second Join returns
        // at once, without waiting for the worker.
        hasHandle_ = false;
    }
    pthread_join(handle, nullptr);
}

void Thread::StopAndJoin() {
    // Stopped is stored before the event is set, so a worker woken by it finds the state it must
    // leave on.
    control_->state.store(Stopped);
    control_->resumeEvent.Set();
    pthread_t handle;
    {
        std::lock_guard handleLock(handleMutex_);
        if (!hasHandle_) return;
        handle = handle_;
        hasHandle_ = false;
    }
    threadJoinOrDetach(handle);
}

int Thread::State() const { return control_->state.load(); }

Thread* Thread::Current() { return static_cast<Thread*>(me.Get()); }

void* Thread::ThreadRoutine(void* argument) {
    if (argument == nullptr) {
        me.Set(nullptr);
        return nullptr;
    }
    const platform::Thread::Running running;
    auto* thread = static_cast<Thread*>(argument);
    me.Set(thread);
    // Run may drop the last owner of the object, so nothing after it goes through the pointer.
    thread->Run();
    me.Set(nullptr);
    return nullptr;
}

}  // namespace Kestrolan::Threading
