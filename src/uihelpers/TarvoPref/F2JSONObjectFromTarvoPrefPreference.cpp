/*
 * Turns a preference's stored text into a parsed value, after checking its device-specific flag
 * against the key dictionary.
 */
#include "src/uihelpers/TarvoPref/F2JSONObjectFromTarvoPrefPreference.h"

#include "platform/foundation/JsonSerialization.h"

std::optional<platform::Value> F2JSONObjectFromTarvoPrefPreference(
    const std::shared_ptr<const KXATarvoPrefPreference>& preference, const platform::Value& keyDict) {
    if (!preference) return std::nullopt;
    if (!keyDict.isNull()) {
        const platform::Value* flag = keyDict.find(preference->prefKey().name);
        // A missing name reads as false, so an empty dictionary rejects a device-specific
        // preference, while a null one skips the check.
        const bool wantsDeviceSpecific = flag != nullptr && flag->boolValue(false);
        if (wantsDeviceSpecific != preference->prefKey().deviceSpecific) return std::nullopt;
    }
    const auto& text = preference->prefValue();
    if (!text) return std::nullopt;
    return platform::JsonSerialization::tryParse(*text);
}
