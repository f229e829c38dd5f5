#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/datacore/TarvoSender/Sender.h"

namespace MobMetSV {
class MetricRequestType;
}

namespace F2Metric {

class MetricDatabase;
struct MetricEventGroup;

enum DeviceType : std::int32_t { DeviceTypeUnknown = 0, DeviceTypeIPhone = 1, DeviceTypeIPad = 2 };
std::string convertDeviceTypeToString(DeviceType type);

// Sends named, error and exception events counted by content hash ({"MetricRequest":...}), each
// request kept near 10 KiB by an estimate of 512 bytes per entry and 128 per hit; up to five
// requests per pass, each started from the previous one's reply. Events of a failed request go
// back to unsent.
class MetricSender : public std::enable_shared_from_this<MetricSender> {
public:
    static constexpr int kGroupLimit = 5000;
    static constexpr int kRequestBudget = 10240;
    static constexpr int kMaxExtraBatches = 4;

    MetricSender(std::shared_ptr<MetricDatabase> database, DeviceType deviceType, std::shared_ptr<Tarvo::Sender> sender);
    ~MetricSender();

    void process();
    void cancel();

    // Builds the next request from the pending groups, filling `ids` (public for the tests).
    std::string buildRequest(std::vector<std::uint64_t>& ids);
    std::list<std::shared_ptr<MetricEventGroup>>& pendingGroups() { return groups_; }

    // Tests: every accepted reply that leaves more of the pass to send calls `gate` on the reply
    // thread before the next batch is prepared, and waits for it to return. Empty: no gate.
    static void setNextBatchGateForTesting(std::function<void()> gate);

private:
    void processBatch();
    void endPass();
    void onReply(const Json::Value& reply);
    void onError(Tarvo::Sender::Error error);
    bool buildEntry(MobMetSV::MetricRequestType& request, MetricEventGroup& group, std::size_t& reported,
                    std::vector<std::uint64_t>& ids);

    std::recursive_mutex metricSenderMutex_;  // guards the pass: busy_, batchesSent_, groups_, eventIds_, request_
    bool busy_ = false;
    std::shared_ptr<MetricDatabase> database_;  // shared: a reply still running keeps it
    std::shared_ptr<Tarvo::Sender> sender_;
    std::shared_ptr<Tarvo::Sender::Callback> request_;
    const DeviceType deviceType_;
    const std::string deviceTypeText_;
    std::list<std::shared_ptr<MetricEventGroup>> groups_;
    std::vector<std::uint64_t> eventIds_;
    std::int32_t batchesSent_ = 0;
};

}  // namespace F2Metric
