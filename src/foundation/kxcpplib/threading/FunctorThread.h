#pragma once

#include <functional>
#include <memory>

#include "src/foundation/kxcpplib/threading/Thread.h"

namespace Kestrolan::Threading {

// A thread that calls one stored functor over and over while it is running, sleeps on the
// resume event while paused, and leaves at its first look at the stopped state. A functor that
// returns is called again; one that blocks keeps the worker inside it, whatever the state becomes.
// The functor must not let an exception out.
class FunctorThread : public Thread {
public:
    explicit FunctorThread(std::function<void()> functor);
    // Stops the worker and waits for it to leave (see `Thread`).
    ~FunctorThread() override;

    void Run() override;

private:
    // Shared with the running worker, so a worker that drops its own thread object goes on safely.
    std::shared_ptr<const std::function<void()>> functor_;
};

}  // namespace Kestrolan::Threading
