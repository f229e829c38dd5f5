#pragma once

#include <optional>

#include "platform/foundation/Value.h"

namespace Json {
class Value;
}

// The dictionary additions that move a dictionary (a platform value) to and from a JsonCpp value.
class NSDictionaryF2JsonValue {
public:
    NSDictionaryF2JsonValue() = delete;

    // The JSON object as a dictionary; nothing when the value is not an object.
    static std::optional<platform::Value> f2FromJsonValue(const ::Json::Value& json);
    // Makes `target` a JSON object holding the dictionary's content (objects, arrays, texts,
    // numbers, booleans, nulls). Members with no JSON form (data, dates, non-finite numbers) are
    // left out. A value that is not a dictionary gives an empty object.
    static void f2ToJsonValue(const platform::Value& dictionary, ::Json::Value& target);
};
