#pragma once

// Follows the preference "enable.tarvoq.modeReporting" of a preference manager onto a synced-queue
// owner's queue manager. The owner (data core) cannot see the preferences, which sit above it, so
// this library installs the following as the owner's preference hook
// (KXATarvoManager::installPrefManagerHook); KXATarvoPrefManager::create installs it once.
class KXATarvoModeReportingFollower {
public:
    KXATarvoModeReportingFollower() = delete;

    static constexpr const char* kPreferenceName = "enable.tarvoq.modeReporting";

    // Installs the hook (once per process; later calls do nothing).
    static void install();
};
