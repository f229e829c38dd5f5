#pragma once

#include <string>
#include <vector>

#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

// What the developer menu's preference resets do to each synced preference. The key-value store
// mirrors a server-synced context in a preference named by a prefix and the context's name
// ("F2KVS-iPhone.", "F2KVS-iPad.", the older "F2KVS."); the context is the part after the first
// ".". The steps come out in the order of the keys given.
namespace F2DebugPreferenceReset {

struct Step {
    enum class Kind { RemoveContext, DeletePreference };
    Kind kind;
    std::string context;                // RemoveContext
    KXATarvoPrefPreferenceKeyPair key;  // DeletePreference

    bool operator==(const Step& other) const {
        return kind == other.kind && context == other.context && key.name == other.key.name &&
               key.deviceSpecific == other.key.deviceSpecific;
    }
};

// The reset for this user and device: a mirror of this device kind ("F2KVS-" names) loses its
// local context and keeps its preference; a "F2KVS-" name without a context is left alone; every
// other preference (the older "F2KVS." mirrors included) is deleted.
std::vector<Step> userAndDeviceSteps(const std::vector<KXATarvoPrefPreferenceKeyPair>& keys);
// The reset of every mirror ("F2KVS" names): the named context is removed and the preference
// deleted; other preferences are left alone.
std::vector<Step> allMirrorSteps(const std::vector<KXATarvoPrefPreferenceKeyPair>& keys);

}  // namespace F2DebugPreferenceReset
