#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

// The value of a synced preference whose text is JSON, as a value: the parsed object or array, or
// none when there is no preference, it has no value, or its text is not strict JSON (a bare
// scalar at the top level included). With a key dictionary ({name: deviceSpecific}, null for
// none), none as well unless the preference's device-specific flag equals the flag the
// dictionary holds under the preference's name (a missing name counts as false).
std::optional<platform::Value> F2JSONObjectFromTarvoPrefPreference(
    const std::shared_ptr<const KXATarvoPrefPreference>& preference, const platform::Value& keyDict = {});
