/*
 * Passes usage events on to a metrics object it does not own. Each call locks the weak pointer
 * anew, and the lock keeps the object alive until the forwarded call returns.
 */
#include "src/mail/ui/F2MessageUserMetricsSink.h"

#include "src/diagnostics/metrics/F2Metrics.h"

void F2MessageUserMetricsSink::logEvent(const std::string& name) {
    if (auto metrics = m_metrics.lock()) metrics->logEvent(name);
}

void F2MessageUserMetricsSink::logEventWithString(const std::string& name, const std::string& text) {
    if (auto metrics = m_metrics.lock()) metrics->logEventWithString(name, text);
}

void F2MessageUserMetricsSink::logUsageEvent(int type, const std::string& name, const std::optional<std::string>& argument) {
    if (auto metrics = m_metrics.lock()) metrics->logUsageEventWithType(type, name, argument);
}
