#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/MetricSender.h"

namespace Tarvo {
class Sender;
}

namespace F2Metric {

class MetricDatabase;
class MetricUsageSender;

// Owns the metric database and the two senders of one signed-in session. Called on the metrics
// queue (store, process) and from the senders' reply threads. While it is being wiped it stores
// and sends nothing.
class MetricManager {
public:
    MetricManager(const std::string& databaseName, const std::string& databaseKey, DeviceType deviceType,
                  std::shared_ptr<Tarvo::Sender> sender);
    ~MetricManager();
    MetricManager(const MetricManager&) = delete;
    MetricManager& operator=(const MetricManager&) = delete;

    void addEvent(const std::shared_ptr<MetricEvent>& event);
    void process();
    void setIsBeingWiped(bool wiped);
    bool isBeingWiped() const;
    void kxaWipeDatabase();
    void deleteAllData();

    static void wipeDatabase(const std::string& name);
    static std::shared_ptr<MetricEvent> fabricateEvent(MetricType type);
    static std::shared_ptr<MetricEvent> createEvent(const std::string& name);
    static std::shared_ptr<MetricEvent> createUsageEvent(const std::string& name);
    static std::shared_ptr<MetricEvent> createErrorEvent(const std::string& name);

    MetricDatabase& database() { return *database_; }

private:
    std::shared_ptr<MetricDatabase> database_;  // shared with the senders, whose replies may outlive the manager
    std::shared_ptr<MetricSender> sender_;
    std::shared_ptr<MetricUsageSender> usageSender_;
    bool isBeingWiped_ = false;
    mutable std::recursive_mutex wipeMutex_;  // guards isBeingWiped_
};

}  // namespace F2Metric
