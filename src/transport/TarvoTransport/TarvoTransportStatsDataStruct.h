#pragma once

#include <cstdint>

// The sums of the received frames counted since the last connection-quality report.
struct TarvoTransportStatsDataStruct {
    double cumulativeTimeReadInSeconds = 0;
    double cumulativeTimeInflateSeconds = 0;
    double cumulativeTimeVerifySeconds = 0;
    float cumulativeSizeKb = 0;
    std::uint32_t numberOfEntries = 0;
};
