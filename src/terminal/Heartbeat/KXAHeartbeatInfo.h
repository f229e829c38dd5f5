#pragma once

#include <cstdint>

// How the host configured the heartbeat of a session (milliseconds, but the count).
struct KXAHeartbeatInfo {
    std::uint32_t interval = 0;             // period of the client's beats
    std::uint32_t timeout = 0;              // silence after which the connection counts as lost
    std::uint32_t latencyWarningLimit = 0;  // a round trip at or above it is slow
    std::uint32_t latencyErrorLimit = 0;    // a round trip at or above it is too slow
    std::uint32_t messageLatencyDelay = 0;  // least time between the latency warning's closing and its next showing
    std::uint32_t messageDownDelay = 0;     // least time between the lost-connection alert's closing and its next showing
    std::uint32_t timeoutCount = 0;         // recent round trips that must all be too slow for the warning

    static constexpr std::uint32_t kMissedBeat = 4294967295u;

    // The connection quality of a round trip, 4 (good) to 0 (a missed beat).
    std::uint32_t qualityValue(std::uint32_t roundTrip) const {
        if (roundTrip < latencyWarningLimit) return 4;
        if (roundTrip < latencyErrorLimit) return 3;
        if (roundTrip < latencyErrorLimit + 100u) return 2;
        if (roundTrip != kMissedBeat) return 1;
        return 0;
    }
};
