#pragma once

#include <memory>
#include <string>

#include "src/alerts/Utils/F2AlertsMetricsSink.h"

class F2Metrics;

// The alerts feature's usage events into the user context's metrics (held weakly: events after
// the user's metrics are gone are dropped).
class F2AlertsUserMetricsSink : public F2AlertsMetricsSink {
public:
    explicit F2AlertsUserMetricsSink(std::weak_ptr<F2Metrics> metrics) : m_metrics(std::move(metrics)) {}
    void logEvent(const std::string& name) override;
    void logUsageEvent(int type, const std::string& name, const std::string& argument) override;

private:
    std::weak_ptr<F2Metrics> m_metrics;
};
