#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/uihelpers/TarvoPref/F2JSONObjectFromTarvoPrefPreference.h"

class KXATarvoPrefManager;

// Synced preferences whose text is JSON, read as values. Parsing is strict: an object or an array
// at the top level; anything else, like a missing value, gives none.
class KXATarvoPrefManagerJSONSerialization {
public:
    KXATarvoPrefManagerJSONSerialization() = delete;

    // The manager's current value of the preference of the key dictionary ({name: deviceSpecific};
    // an unresolved conflict's newer value first), parsed; none when absent or not JSON.
    static std::optional<platform::Value> JSONObjectForPrefKeyDict(const KXATarvoPrefManager& manager,
                                                                   const platform::Value& keyDict);
    // The preference's value parsed, provided the preference is the one of the key dictionary's
    // flag for its name (see F2JSONObjectFromTarvoPrefPreference; a null dictionary matches only
    // a preference that is not device-specific).
    static std::optional<platform::Value> JSONObjectForPrefKeyDict(
        const platform::Value& keyDict, const std::shared_ptr<const KXATarvoPrefPreference>& preference) {
        return F2JSONObjectFromTarvoPrefPreference(preference,
                                                   keyDict.isNull() ? platform::Value::dictionary() : keyDict);
    }
};
