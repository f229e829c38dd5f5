/*
 * Reads members of a JSON object as fixed C++ types and gives a default instead of an error. The
 * reads by key fetch the value through `member` and then check its type; the integer reads share
 * `inRange` and differ in their bounds. `object` and `array` return pointers into the document,
 * not copies, so the document must outlive them. `decimal` stands apart: it parses plain text.
 */
#include "src/people/Model/F2PeopleJsonReads.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace F2PeopleJsonReads {
namespace {

// Checks the container first, so the reads also accept a null value or an array and treat the
// member as missing.
const platform::Value* member(const platform::Value& object, std::string_view key) {
    return object.isDictionary() ? object.find(key) : nullptr;
}

// The number cut toward zero when it lies in [min, max].
std::optional<std::int64_t> inRange(const platform::Value* value, std::int64_t min, std::int64_t max) {
    if (!value) return std::nullopt;
    if (value->isInteger()) {
        const auto v = value->intValue();
        if (v < min || v > max) return std::nullopt;
        return v;
    }
    if (value->isReal()) {
        // Cutting comes before the range check, so -0.5 becomes zero and passes a minimum of 0,
        // and 2.9 gives 2.
        const double d = std::trunc(value->doubleValue());
        // NaN compares false with both bounds; without the isfinite test it would reach the cast.
        if (!std::isfinite(d) || d < static_cast<double>(min) || d > static_cast<double>(max)) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace

std::string string(const platform::Value& object, std::string_view key) {
    const auto* v = member(object, key);
    return v && v->isString() ? *v->string() : std::string();
}

std::optional<std::string> optionalString(const platform::Value& object, std::string_view key) {
    const auto* v = member(object, key);
    if (v && v->isString()) return *v->string();
    return std::nullopt;
}

std::int32_t int32(const platform::Value& object, std::string_view key) {
    // The range check comes before the narrowing cast, so 2147483648 gives 0 and not -2147483648.
    return static_cast<std::int32_t>(inRange(member(object, key), std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max())
                                         .value_or(0));
}

std::uint32_t uint32(const platform::Value& object, std::string_view key) {
    return static_cast<std::uint32_t>(
        inRange(member(object, key), 0, std::numeric_limits<std::uint32_t>::max()).value_or(0));
}

std::uint64_t uint64(const platform::Value& object, std::string_view key) {
    return static_cast<std::uint64_t>(
        inRange(member(object, key), 0, std::numeric_limits<std::int64_t>::max()).value_or(0));
}

bool truth(const platform::Value& object, std::string_view key) {
    const auto* v = member(object, key);
    if (!v) return false;
    if (v->isBool()) return v->boolValue();
    // Texts are not interpreted: the string "true" falls through to false.
    if (v->isNumber()) return v->doubleValue() != 0;
    return false;
}

const platform::Value* object(const platform::Value& object, std::string_view key) {
    const auto* v = member(object, key);
    return v && v->isDictionary() ? v : nullptr;
}

const platform::Value* array(const platform::Value& object, std::string_view key) {
    const auto* v = member(object, key);
    return v && v->isArray() ? v : nullptr;
}

std::optional<std::int64_t> decimal(std::string_view text, std::int64_t min, std::int64_t max) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" leaves `ptr` before `end` and
    // is refused; a number too large for 64 bits sets `ec`.
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace F2PeopleJsonReads
