/*
 * Stores clock readings at start and stop; a repeated start keeps the first reading, while a
 * repeated stop replaces the last.
 */
#include "src/transport/TarvoTransport/TarvoTimeTracker.h"

#include "platform/foundation/Date.h"

std::shared_ptr<TarvoTimeTracker> TarvoTimeTracker::create() { return std::make_shared<TarvoTimeTracker>(); }

void TarvoTimeTracker::start() {
    if (state_ == 1) return;
    state_ = 1;
    startTime_ = platform::Date::now().sinceReferenceDate();
}

void TarvoTimeTracker::stop() {
    state_ = 0;
    stopTime_ = platform::Date::now().sinceReferenceDate();
}
