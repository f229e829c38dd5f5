#include "src/foundation/kxlib/F2RunOnMainThread.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"

void f2RunBlockOnMainThread(std::function<void()> block, bool waitForCompletion) {
    if (!block) return;
    if (platform::Thread::isMain()) {
        block();
        return;
    }
    if (waitForCompletion) {
        platform::dispatch::Queue::main()->sync(block);
    } else {
        platform::dispatch::Queue::main()->async(std::move(block));
    }
}

void f2RunBlockOnMainThread(std::function<void()> block) { f2RunBlockOnMainThread(std::move(block), false); }
