#include "src/chat/core/DelayedExecutor.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/ThreadChecker.h"

DelayedExecutor::~DelayedExecutor() { cancel(); }

void DelayedExecutor::executeAfter(double seconds) {
    platform::assertMainThread("DelayedExecutor::executeAfter");
    cancel();
    auto cancelled = std::make_shared<bool>(false);
    pending_ = [this, cancelled](bool cancel) {
        if (cancel) {
            *cancelled = true;
            return;
        }
        if (*cancelled) return;
        pending_ = nullptr;
        onExecute();
    };
    // The dispatched run holds only the flag and a copy of the block; the flag keeps it from
    // touching an executor that was cancelled or destroyed meanwhile.
    auto block = pending_;
    platform::dispatch::Queue::main()->after(seconds, [block]() { block(false); });
}

void DelayedExecutor::cancel() {
    if (!pending_) return;
    auto block = std::move(pending_);
    pending_ = nullptr;
    block(true);
}
