#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Json {
class Value;
}

// Lenient reads of industry-research replies: a member that is absent or of another JSON type
// reads as null, the empty text, 0 or false, never as a failure.
namespace F2QJJsonReads {

// The member of an object, else the null value.
const Json::Value& member(const Json::Value& object, const char* name);
// The member when it is an array, else an empty array.
const Json::Value& array(const Json::Value& object, const char* name);
std::string text(const Json::Value& object, const char* name);
std::optional<std::string> optionalText(const Json::Value& object, const char* name);
// Whole numbers and reals (truncated), clamped to 32 bits; otherwise 0.
std::int32_t integer(const Json::Value& object, const char* name);
bool boolean(const Json::Value& object, const char* name);
bool has(const Json::Value& object, const char* name);

}  // namespace F2QJJsonReads
