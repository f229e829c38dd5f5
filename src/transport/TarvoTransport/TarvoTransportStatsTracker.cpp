#include "src/transport/TarvoTransport/TarvoTransportStatsTracker.h"

#include <cmath>
#include <cstdio>

#include "src/transport/TarvoTransport/TarvoTransaction.h"

std::shared_ptr<TarvoTransportStatsTracker> TarvoTransportStatsTracker::create() {
    return std::make_shared<TarvoTransportStatsTracker>();
}

void TarvoTransportStatsTracker::recordInfoForTransaction(const TarvoTransaction& transaction) {
    if (!(transaction.timeReadIn > 0)) return;
    statsData_.cumulativeTimeReadInSeconds += transaction.timeReadIn;
    statsData_.cumulativeTimeInflateSeconds += transaction.timeInflate;
    statsData_.cumulativeTimeVerifySeconds += transaction.timeVerify;
    statsData_.cumulativeSizeKb += static_cast<float>(transaction.data.size()) / 1024.0f;
    statsData_.numberOfEntries += 1;
}

std::optional<std::string> TarvoTransportStatsTracker::statsInfoForTimeReference(std::int64_t now) {
    if (!shouldCollectStatsInfoForTimeReference(now)) return std::nullopt;
    std::string report = collectStatsInfo();
    lastStatsInfoTime_ = now;
    resetData();
    return report;
}

bool TarvoTransportStatsTracker::shouldCollectStatsInfoForTimeReference(std::int64_t now) const {
    return now - lastStatsInfoTime_ >= kStatsIntervalSeconds;
}

std::string TarvoTransportStatsTracker::collectStatsInfo() const {
    if (!hasAnyStatsData(statsData_)) return "No data for transport stats";
    return generateStatsInfoFromStatsData(statsData_);
}

void TarvoTransportStatsTracker::resetData() { statsData_ = TarvoTransportStatsDataStruct{}; }

bool TarvoTransportStatsTracker::hasAnyStatsData(const TarvoTransportStatsDataStruct& data) {
    return data.numberOfEntries != 0;
}

std::string TarvoTransportStatsTracker::generateStatsInfoFromStatsData(const TarvoTransportStatsDataStruct& data) {
    const auto rate = static_cast<float>(data.cumulativeSizeKb / data.cumulativeTimeReadInSeconds);
    int bar = 20;
    if (!(rate > 200.0f)) {
        const double scaled = static_cast<double>(rate) / 200.0 * 20.0;
        // A rate that is no number (no read time at all) counts as the slowest.
        bar = std::isnan(scaled) || scaled < 1.0 ? 0 : static_cast<int>(scaled);
        if (bar == 0) bar = 1;
    }
    std::string text = "Connection quality |";
    text.append(static_cast<std::size_t>(bar), '+');
    text.append(static_cast<std::size_t>(20 - bar), '-');
    char details[512];
    std::snprintf(details, sizeof details,
                  "| read %lu items (%.2fkb) at avg. rate of %.2f kb/s\n - read time %.2fs\n - inflation time: %.0fms\n"
                  " - verification time: %.4fms",
                  static_cast<unsigned long>(data.numberOfEntries), static_cast<double>(data.cumulativeSizeKb),
                  static_cast<double>(rate), data.cumulativeTimeReadInSeconds, data.cumulativeTimeInflateSeconds * 1000.0,
                  data.cumulativeTimeVerifySeconds * 1000.0);
    text += details;
    return text;
}
