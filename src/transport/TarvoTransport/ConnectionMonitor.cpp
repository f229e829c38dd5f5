#include "src/transport/TarvoTransport/ConnectionMonitor.h"

#include <cmath>

#include "platform/foundation/Date.h"

int ConnectionMonitor::monitor(std::int64_t lastReadTime) {
    const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
    return monitor(lastReadTime, now);
}

int ConnectionMonitor::monitor(std::int64_t lastReadTime, std::int64_t now) {
    if (lastReadTime <= 0) return Nothing;
    if (needsDisconnect(lastReadTime, now)) return NeedsDisconnect;
    return needsHeartBeat(lastReadTime, now) ? NeedsHeartbeat : Nothing;
}

bool ConnectionMonitor::needsDisconnect(std::int64_t lastReadTime, std::int64_t now) const {
    return lastReadTime > 0 && now - lastReadTime > mNoDataDisconnectInterval;
}

bool ConnectionMonitor::needsHeartBeat(std::int64_t lastReadTime, std::int64_t now) {
    // A frame read since the last heartbeat was asked for counts as its answer.
    if (lastReadTime >= mLastHeartBeat) mHeartBeatSent = false;
    const bool due = mHeartBeatSent ? now - mLastHeartBeat >= mHeartBeatRetransmissionInterval
                                    : now - lastReadTime >= mHeartBeatInterval;
    if (!due) return false;
    mHeartBeatSent = true;
    mLastHeartBeat = now;
    return true;
}
