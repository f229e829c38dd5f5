/*
 * Logs the process's resident memory from a repeating run loop timer, which starting schedules and
 * both stopping and destruction invalidate.
 */
#include "src/shell/core/TarvoPerfTools/TarvoPerfToolsMemoryWatch.h"

#include "platform/app/ProcessInfo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<TarvoPerfToolsMemoryWatch> TarvoPerfToolsMemoryWatch::create() {
    return std::make_shared<TarvoPerfToolsMemoryWatch>();
}

TarvoPerfToolsMemoryWatch::~TarvoPerfToolsMemoryWatch() { stop(); }

void TarvoPerfToolsMemoryWatch::start() {
    if (isWatching()) return;
    // The callback holds a weak reference, since a strong one would let the timer keep the watch
    // alive and its destructor from running. The watch must be owned by a shared_ptr, as `create`
    // arranges; otherwise the lock fails and ticks log nothing.
    std::weak_ptr<TarvoPerfToolsMemoryWatch> weak = weak_from_this();
    timer_ = platform::RunLoop::current().scheduleTimer(kInterval, true, [weak](platform::Timer&) {
        if (auto watch = weak.lock()) watch->logMemory();
    });
}

void TarvoPerfToolsMemoryWatch::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

bool TarvoPerfToolsMemoryWatch::isWatching() const { return timer_ && timer_->isValid(); }

std::uint64_t TarvoPerfToolsMemoryWatch::logMemory() const {
    const auto bytes = platform::residentMemoryBytes().value_or(0);
    KXLOG_DEBUG(KXConsoleCategory::MEMORY, "Resident memory: %llu KB",
                static_cast<unsigned long long>(bytes / 1024));
    return bytes;
}
