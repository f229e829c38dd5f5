#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/transport/TarvoTransport/TarvoTransportStatsDataStruct.h"

class TarvoTransaction;

// Adds up the read, inflate and verify times and sizes of received frames and turns them, at most
// every 20 s, into a one-paragraph connection-quality report for the transport log. Used only with
// the transport lock held; no lock of its own.
class TarvoTransportStatsTracker {
public:
    static constexpr std::int64_t kStatsIntervalSeconds = 20;

    static std::shared_ptr<TarvoTransportStatsTracker> create();

    // Counts a received frame, only when its read time is above 0.
    void recordInfoForTransaction(const TarvoTransaction& transaction);
    // At most every 20 s (the first call always): the report, and the sums start again from 0.
    std::optional<std::string> statsInfoForTimeReference(std::int64_t now);
    bool shouldCollectStatsInfoForTimeReference(std::int64_t now) const;
    // The report of the sums so far ("No data for transport stats" without counted frames).
    std::string collectStatsInfo() const;
    void resetData();

    const TarvoTransportStatsDataStruct& statsData() const { return statsData_; }

    static std::string generateStatsInfoFromStatsData(const TarvoTransportStatsDataStruct& data);
    static bool hasAnyStatsData(const TarvoTransportStatsDataStruct& data);

private:
    TarvoTransportStatsDataStruct statsData_;
    std::int64_t lastStatsInfoTime_ = 0;  // seconds since the epoch of the last report
};
