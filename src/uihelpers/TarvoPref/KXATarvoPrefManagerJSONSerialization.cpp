/*
 * Looks up a preference's text through the manager and parses it; a missing text ends the lookup
 * before the parser runs.
 */
#include "src/uihelpers/TarvoPref/KXATarvoPrefManagerJSONSerialization.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"

std::optional<platform::Value> KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
    const KXATarvoPrefManager& manager, const platform::Value& keyDict) {
    const auto text = manager.valueForPrefKeyDict(keyDict);
    if (!text) return std::nullopt;
    return platform::JsonSerialization::tryParse(*text);
}
