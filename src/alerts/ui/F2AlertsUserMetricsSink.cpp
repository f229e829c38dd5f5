/*
 * Passes events on to the user's metrics, locking the weak pointer anew for each one.
 */
#include "src/alerts/ui/F2AlertsUserMetricsSink.h"

#include <optional>

#include "src/diagnostics/metrics/F2Metrics.h"

void F2AlertsUserMetricsSink::logEvent(const std::string& name) {
    if (auto metrics = m_metrics.lock()) metrics->logEvent(name);
}

void F2AlertsUserMetricsSink::logUsageEvent(int type, const std::string& name, const std::string& argument) {
    if (auto metrics = m_metrics.lock()) {
        // An empty argument goes on as no value, not as an empty string.
        metrics->logUsageEventWithType(type, name, argument.empty() ? std::nullopt : std::optional<std::string>(argument));
    }
}
