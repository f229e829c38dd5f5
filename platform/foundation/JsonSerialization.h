#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace Json {
class Value;
}

namespace platform {

// Bad JSON text, or a value that has no JSON form (data, dates, non-finite reals).
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JSON text and JsonCpp trees to and from Value. Parsing is strict: the root is an object or
// an array, no comments, no trailing commas, no duplicate keys, nothing after the root.
class JsonSerialization {
public:
    static platform::Value parse(std::string_view text);
    static std::optional<platform::Value> tryParse(std::string_view text);
    // The same strict reading into a JsonCpp tree, for code that works on JsonCpp values; nothing
    // when the text is no JSON (too deep a nesting included: JsonCpp throws on that).
    static std::optional<::Json::Value> tryParseJsonCpp(std::string_view text);
    // Compact (no white space at all) or pretty (two-space indent). Integers stay integers,
    // reals always carry a decimal point or an exponent, bools stay bools; keys are sorted.
    static std::string write(const platform::Value& value, bool pretty = false);
    // A JsonCpp tree in JsonCpp's compact form (no white space; otherwise its own defaults).
    static std::string writeJsonCpp(const ::Json::Value& value);

    // Integers that fit int64 stay integers; larger unsigned ones become reals.
    static platform::Value fromJsonCpp(const ::Json::Value& json);
    static ::Json::Value toJsonCpp(const platform::Value& value);
};

}  // namespace platform
