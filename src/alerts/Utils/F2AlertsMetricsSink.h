#pragma once

#include <string>

// Where the alerts feature's usage events go: the alerts app passes an adapter over the user
// context's metrics. Every event is logged twice: as an event, then as a usage event of type 14
// ("ALERTS") with no argument.
class F2AlertsMetricsSink {
public:
    static constexpr int kUsageTypeAlerts = 14;
    virtual ~F2AlertsMetricsSink() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logUsageEvent(int type, const std::string& name, const std::string& argument) = 0;

    void logAlertsEvent(const std::string& name) {
        logEvent(name);
        logUsageEvent(kUsageTypeAlerts, name, std::string());
    }
};
