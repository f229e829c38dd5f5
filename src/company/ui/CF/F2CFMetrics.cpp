/*
 * Sends each filings metric through the caller's F2Metrics twice, as a plain event and as a typed
 * usage event; a null pointer sends nothing.
 */
#include "src/company/ui/CF/F2CFMetrics.h"

#include "src/diagnostics/metrics/F2Metrics.h"

namespace {
void logBoth(F2Metrics* metrics, const char* name) {
    if (!metrics) return;
    metrics->logEvent(name);
    metrics->logUsageEventWithType(F2CFMetrics::kUsageType, std::string(name), std::nullopt);
}
}  // namespace

void F2CFMetrics::logCFListOpenedWithMetrics(F2Metrics* metrics) { logBoth(metrics, kListOpened); }
void F2CFMetrics::logCFItemOpenedWithMetrics(F2Metrics* metrics) { logBoth(metrics, kItemOpened); }
