#include "src/theme/core/Utility/NSTimerBlock.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace {

std::function<void(platform::Timer&)> executeBlock(std::function<void()> block) {
    return [block = std::move(block)](platform::Timer&) {
        if (block) block();
    };
}

}  // namespace

std::shared_ptr<platform::Timer> NSTimerBlock::scheduledTimerWithTimeInterval(double interval, bool repeats, std::function<void()> block) {
    return platform::RunLoop::current().scheduleTimer(interval, repeats, executeBlock(std::move(block)));
}

std::shared_ptr<platform::Timer> NSTimerBlock::timerWithTimeInterval(double interval, bool repeats, std::function<void()> block) {
    return platform::Timer::create(interval, repeats, executeBlock(std::move(block)));
}
