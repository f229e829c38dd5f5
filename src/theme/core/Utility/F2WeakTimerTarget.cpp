#include "src/theme/core/Utility/F2WeakTimerTarget.h"

#include "platform/foundation/RunLoop.h"

void F2WeakTimerTarget::schedule(const std::shared_ptr<platform::Timer>& timer) { platform::RunLoop::current().add(timer); }
