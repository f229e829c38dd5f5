#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace Json {
class Value;
}

// Typed reads from dictionaries, JSON text to dictionary, archiving a dictionary, and the
// conversion of a dictionary into a JsonCpp tree. A "dictionary" is a platform::Value holding
// one; the reads answer the fallback for any other value.
namespace NSDictionaryF2Utils {

// The dictionary as a keyed archive, and back. Reading goes through the project's archive
// reader: no data, or data that is no archive, gives nothing.
platform::Data F2serializeToData(const platform::Value& dictionary);
std::optional<platform::Value> F2deserializeFromData(const std::optional<platform::Data>& data);

// The JSON object of the text; nothing for no text, text that does not parse, or another root.
std::optional<platform::Value> dictionaryWithJSONString(const std::optional<std::string>& text);

// The value under `key` when it is a string; else nothing (or the fallback).
std::optional<std::string> stringForKey(const platform::Value& dictionary, std::string_view key);
std::string stringForKey(const platform::Value& dictionary, std::string_view key, std::string_view fallback);
// The integer value when the value is a number (a bool counts as 0 or 1, a real is cut toward
// zero); 0 for anything else, a string of digits included.
std::int64_t intForKey(const platform::Value& dictionary, std::string_view key);
// The value when it is a dictionary (an array); else null.
const platform::Value* dictionaryForKey(const platform::Value& dictionary, std::string_view key);
const platform::Value* arrayForKey(const platform::Value& dictionary, std::string_view key);

// Clears `json` and fills it as an object from the dictionary: null stays null, bools and
// integers become integers (64-bit where they do not fit 32), reals reals, strings strings,
// arrays and dictionaries are converted recursively; any other value (data, a date) leaves its
// member null.
void F2convertToJSON(const platform::Value& dictionary, Json::Value& json);

}  // namespace NSDictionaryF2Utils

// Text quoted as a JSON string literal, for text passed into script calls of a web view, and back.
namespace JsonString {

// The text as JsonCpp writes a string value (quoted, escaped) followed by a line feed. Line and
// paragraph separators (U+2028, U+2029), which end a statement in a script, are escaped too.
std::string toJsonString(std::string_view text);

// The content of the JSON string literal in the text (comments allowed); nothing when the text
// does not parse or holds another kind of value.
std::optional<std::string> stringWithJsonString(std::string_view text);

}  // namespace JsonString
