#include "src/theme/core/Utility/F2WeakTimerTarget.h"

#include "platform/foundation/RunLoop.h"

std::shared_ptr<platform::Timer> F2WeakTimerTarget::schedule(double interval, bool repeats,
                                                             std::function<void(platform::Timer&)> callback) {
    return platform::RunLoop::current().scheduleTimer(interval, repeats, std::move(callback));
}
