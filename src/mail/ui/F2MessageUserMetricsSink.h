#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/mail/Message/API/F2MessageMetrics.h"

class F2Metrics;

// The mail screens' usage events into the user context's metrics (held weakly: events after the
// user's metrics are gone are dropped).
class F2MessageUserMetricsSink : public F2MessageMetricsSink {
public:
    explicit F2MessageUserMetricsSink(std::weak_ptr<F2Metrics> metrics) : m_metrics(std::move(metrics)) {}
    void logEvent(const std::string& name) override;
    void logEventWithString(const std::string& name, const std::string& text) override;
    void logUsageEvent(int type, const std::string& name, const std::optional<std::string>& argument) override;

private:
    std::weak_ptr<F2Metrics> m_metrics;
};
