#include "src/diagnostics/screens/Crash/F2DeveloperApps.h"

#include <atomic>

namespace {
std::atomic<bool> developerAppsEnabled{false};
}

namespace F2DeveloperApps {
bool isEnabled() { return developerAppsEnabled.load(); }
void setEnabled(bool enabled) { developerAppsEnabled.store(enabled); }
}  // namespace F2DeveloperApps
