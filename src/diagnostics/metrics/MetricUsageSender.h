#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <json/value.h>

#include "src/datacore/TarvoSender/Sender.h"

namespace F2Metric {

class MetricDatabase;
class MetricUsageEvent;

// Sends usage events one request at a time ({"UsageMetricRequest":{...}}, at most 5000 events and
// under 102400 bytes of names and metadata) and obeys the service's codes: 2 refuses 30 passes,
// then lets one through; 3 stops sending until a new sender is made. Events of a failed or
// cancelled request return to unsent.
class MetricUsageSender : public std::enable_shared_from_this<MetricUsageSender> {
public:
    static constexpr int kBatchLimit = 5000;
    static constexpr std::size_t kByteLimit = 102400;
    static constexpr int kBlockedAttempts = 30;

    MetricUsageSender(std::shared_ptr<MetricDatabase> database, std::shared_ptr<Tarvo::Sender> sender);
    ~MetricUsageSender();

    void process();
    void cancel();

    // The request text of a batch (public for the tests and the fuzz target).
    static std::string usageRequestText(const std::vector<MetricUsageEvent>& events);
    std::int32_t status() const;

private:
    void processBatch();
    void finish();
    void onReply(const Json::Value& reply);
    void onError(Tarvo::Sender::Error error);

    mutable std::recursive_mutex usageSenderMutex_;  // guards every field below
    bool busy_ = false;
    std::int32_t status_ = 0;
    std::int32_t blockedAttempts_ = 0;
    std::shared_ptr<MetricDatabase> database_;  // shared: a reply still running keeps it
    std::shared_ptr<Tarvo::Sender> sender_;
    std::shared_ptr<Tarvo::Sender::Callback> request_;
    std::vector<std::uint64_t> eventIds_;
};

}  // namespace F2Metric
