#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// Typed reads of the people services' replies: a member of the wrong type counts as missing, and
// a number only counts when it fits the field (a real is cut toward zero first), so an id from
// outside never wraps into another id.
namespace F2PeopleJsonReads {

// The member when it is a string, else empty.
std::string string(const platform::Value& object, std::string_view key);
// The member when it is a string, else none.
std::optional<std::string> optionalString(const platform::Value& object, std::string_view key);
// A number in the 32-bit signed range, else 0.
std::int32_t int32(const platform::Value& object, std::string_view key);
// A number in 0 ... 2^32 - 1, else 0.
std::uint32_t uint32(const platform::Value& object, std::string_view key);
// A number in 0 ... 2^63 - 1, else 0.
std::uint64_t uint64(const platform::Value& object, std::string_view key);
// A boolean, or a number (non-zero is true); false otherwise.
bool truth(const platform::Value& object, std::string_view key);
// The member when it is an object (an array), else null.
const platform::Value* object(const platform::Value& object, std::string_view key);
const platform::Value* array(const platform::Value& object, std::string_view key);

// A whole number written in decimal (an optional '-' and digits only) in [min, max], else none.
std::optional<std::int64_t> decimal(std::string_view text, std::int64_t min, std::int64_t max);

}  // namespace F2PeopleJsonReads
