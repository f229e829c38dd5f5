#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"

#include <optional>

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/TarvoPref/F2JSONObjectFromTarvoPrefPreference.h"
#include "src/uihelpers/TarvoPref/KXATarvoPrefManagerJSONSerialization.h"

namespace {

// The key dictionary of the device-specific preference.
platform::Value consoleConfigKeyDict() {
    return platform::Value::dictionary({{KXConsoleConfigObserver::kConsoleConfigKey, true}});
}

// Only a dictionary has the configuration's shape: any other JSON (an array) would be stored as the
// override and kept for the next launch while overriding nothing, so it counts as no value.
std::optional<platform::Value> consoleConfigDictionaryOnly(std::optional<platform::Value> config) {
    if (config && !config->isDictionary()) return std::nullopt;
    return config;
}

// Applies the override and keeps its copy for the next launch.
void consoleConfigApplyAndStore(const platform::Value& config) {
    kxConsole_overrideConfig(config);
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(KXConsoleConfigObserver::kConsoleConfigKey, config);
    defaults.synchronize();
}

}  // namespace

std::shared_ptr<KXConsoleConfigObserver> KXConsoleConfigObserver::create() {
    return std::make_shared<KXConsoleConfigObserver>();
}

void KXConsoleConfigObserver::readFromUserDefaults() {
    const auto stored = platform::UserDefaults::standard().dictionary(kConsoleConfigKey);
    if (stored) kxConsole_overrideConfig(platform::Value(*stored));
}

void KXConsoleConfigObserver::startObservingWithPrefManager(KXATarvoPrefManager& manager) {
    manager.addPreferenceObserver(shared_from_this(), kConsoleConfigKey);
    const auto config = consoleConfigDictionaryOnly(
        KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(manager, consoleConfigKeyDict()));
    if (config) {
        consoleConfigApplyAndStore(*config);
        return;
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(kConsoleConfigKey);
    defaults.synchronize();
}

void KXConsoleConfigObserver::stopObservingWithPrefManager(KXATarvoPrefManager& manager) {
    manager.removePreferenceObserver(shared_from_this(), kConsoleConfigKey);
}

void KXConsoleConfigObserver::tarvoPrefPreferenceUpdated(
    const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    // The observation is by substring: a preference that merely contains the name (a shared
    // "default.console.logging.config.old") is not this one and would otherwise pass the flag test.
    if (!preference || preference->prefKey().name != kConsoleConfigKey) return;
    const auto config =
        consoleConfigDictionaryOnly(F2JSONObjectFromTarvoPrefPreference(preference, consoleConfigKeyDict()));
    if (config) consoleConfigApplyAndStore(*config);
}
