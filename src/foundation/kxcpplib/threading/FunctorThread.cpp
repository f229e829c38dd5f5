#include "src/foundation/kxcpplib/threading/FunctorThread.h"

namespace Kestrolan::Threading {

FunctorThread::FunctorThread(std::function<void()> functor)
    : functor_(std::make_shared<const std::function<void()>>(std::move(functor))) {}

FunctorThread::~FunctorThread() { StopAndJoin(); }

void FunctorThread::Run() {
    // Everything the loop reads is copied first: `this` may go while the functor runs.
    const std::shared_ptr<Control> control = SharedControl();
    const std::shared_ptr<const std::function<void()>> functor = functor_;
    for (;;) {
        int state = control->state.load();
        if (state != Running && state != Paused) return;
        state = control->state.load();
        if (state == Paused) {
            control->resumeEvent.Wait(0);
        } else if (state == Running) {
            if (*functor) (*functor)();
        }
    }
}

}  // namespace Kestrolan::Threading
