#pragma once

#include <string>

// Key names of the monitors' profile settings.
class MonitorSettings {
public:
    MonitorSettings() = delete;

    // "PERSONAL_MONITORS.": the prefix of every monitor setting.
    static const std::string PREFIX;
    // "PERSONAL_MONITORS.defaultMonitorKey"
    static const std::string DEFAULT_MONITOR_KEY;
    // "PERSONAL_MONITORS.defaultMonitorName"
    static const std::string DEFAULT_MONITOR_NAME;
};
