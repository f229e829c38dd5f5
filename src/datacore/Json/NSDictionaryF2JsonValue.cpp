/*
 * Converts between dictionaries and JSON objects, dropping what JSON cannot hold instead of
 * failing. The way to JSON walks containers recursively and tests each member before converting
 * it, so only convertible scalars reach the platform converter.
 */
#include "src/datacore/Json/NSDictionaryF2JsonValue.h"

#include <json/json.h>

#include <cmath>

#include "platform/foundation/JsonSerialization.h"

namespace {

// Whether the value and everything inside it has a JSON form.
bool nsDictionaryHasJsonForm(const platform::Value& value) {
    // Looks at this value only: containers pass, and their content is tested when the recursion
    // reaches it.
    switch (value.type()) {
        case platform::Value::Type::Data:
        case platform::Value::Type::Date: return false;
        case platform::Value::Type::Real: return std::isfinite(value.doubleValue());
        default: return true;
    }
}

::Json::Value nsDictionaryToJson(const platform::Value& value) {
    if (const auto* items = value.arrayPtr()) {
        ::Json::Value out(::Json::arrayValue);
        for (const auto& item : *items) {
            // Dropped elements leave no gap, so later ones move up: 1, a date, 2 becomes [1,2].
            if (nsDictionaryHasJsonForm(item)) out.append(nsDictionaryToJson(item));
        }
        return out;
    }
    if (const auto* entries = value.dictionaryPtr()) {
        ::Json::Value out(::Json::objectValue);
        for (const auto& [key, item] : *entries) {
            if (nsDictionaryHasJsonForm(item)) out[key] = nsDictionaryToJson(item);
        }
        return out;
    }
    return platform::JsonSerialization::toJsonCpp(value);
}

}  // namespace

std::optional<platform::Value> NSDictionaryF2JsonValue::f2FromJsonValue(const ::Json::Value& json) {
    // An empty object still gives an empty dictionary; nothing means the value was of another
    // kind.
    if (!json.isObject()) return std::nullopt;
    return platform::JsonSerialization::fromJsonCpp(json);
}

void NSDictionaryF2JsonValue::f2ToJsonValue(const platform::Value& dictionary, ::Json::Value& target) {
    target = dictionary.isDictionary() ? nsDictionaryToJson(dictionary) : ::Json::Value(::Json::objectValue);
}
