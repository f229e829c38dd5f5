#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

#include "platform/foundation/Value.h"

std::optional<KXATarvoPrefPreferenceKeyPair> KXATarvoPrefPreferenceKeyPair::fromKeyDict(const platform::Value& keyDict) {
    const auto* entries = keyDict.dictionaryPtr();
    if (!entries || entries->size() != 1) return std::nullopt;
    const auto& [name, flag] = *entries->begin();
    // Callers hand over boxed booleans; a number's truth is the flag. Anything else (a text,
    // a dictionary) is a caller's mistake, not a key.
    if (!flag.isBool() && !flag.isNumber()) return std::nullopt;
    return KXATarvoPrefPreferenceKeyPair(name, flag.boolValue());
}

platform::Value KXATarvoPrefPreferenceKeyPair::keyDict() const {
    return platform::Value::dictionary({{name, platform::Value(deviceSpecific)}});
}
