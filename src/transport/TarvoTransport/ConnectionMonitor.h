#pragma once

#include <cstdint>

// The heartbeat and silence watch of the gateway connection. After each one-second tick the
// transport passes the connection's last read time (whole seconds since the epoch) and hears
// whether to do nothing (0), ask for a heartbeat (1) or cut the connection (2): a heartbeat 15 s
// after the last frame read and again every 5 s while nothing arrives; a cut once more than 30 s
// have passed without any frame read. A connection that has read nothing yet is left alone.
//
// All times are whole seconds of the platform clock. Used under the transport lock only.
class ConnectionMonitor {
public:
    enum Result : int { Nothing = 0, NeedsHeartbeat = 1, NeedsDisconnect = 2 };

    static constexpr std::int64_t kHeartBeatInterval = 15;
    static constexpr std::int64_t kHeartBeatRetransmissionInterval = 5;
    static constexpr std::int64_t kNoDataDisconnectInterval = 30;

    // The answer for `lastReadTime` at the current time of the platform clock.
    int monitor(std::int64_t lastReadTime);
    int monitor(std::int64_t lastReadTime, std::int64_t now);

    // Step by step, as `monitor` runs them.
    bool needsDisconnect(std::int64_t lastReadTime, std::int64_t now) const;
    bool needsHeartBeat(std::int64_t lastReadTime, std::int64_t now);

    std::int64_t lastHeartBeat() const { return mLastHeartBeat; }
    bool heartBeatSent() const { return mHeartBeatSent; }

private:
    std::int64_t mHeartBeatInterval = kHeartBeatInterval;
    std::int64_t mHeartBeatRetransmissionInterval = kHeartBeatRetransmissionInterval;
    std::int64_t mNoDataDisconnectInterval = kNoDataDisconnectInterval;
    std::int64_t mLastHeartBeat = 0;
    bool mHeartBeatSent = false;
};
