#include "src/transport/profile/MonitorSettings.h"

const std::string MonitorSettings::PREFIX = "PERSONAL_MONITORS.";
// Built from the prefix in the same translation unit, so the prefix is made first.
const std::string MonitorSettings::DEFAULT_MONITOR_KEY = MonitorSettings::PREFIX + "defaultMonitorKey";
const std::string MonitorSettings::DEFAULT_MONITOR_NAME = MonitorSettings::PREFIX + "defaultMonitorName";
