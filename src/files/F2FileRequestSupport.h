#pragma once

#include <functional>
#include <memory>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"

namespace files_detail {

// Runs `call` on the main thread: at once when already there, else queued.
inline void onMain(std::function<void()> call) {
    if (platform::isMainThread())
        call();
    else
        platform::dispatch::Queue::main()->async(std::move(call));
}

}  // namespace files_detail
