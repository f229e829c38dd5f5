#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Json {
class Value;
}

// Readers of one member of a queue item, a reply or a stored draft. A member that is missing,
// null, or of another type than expected (or out of range) reads as absent, so that a malformed
// item from the server never throws out of a listener.
namespace MSG::JsonRead {

bool isText(const Json::Value& value);
std::string text(const Json::Value& value);                // "" unless a string
bool hasUnsigned(const Json::Value& value);                // a number that fits in 32 unsigned bits
std::uint32_t unsigned32(const Json::Value& value);        // 0 unless it fits
std::int32_t int32(const Json::Value& value);              // 0 unless it fits
std::int64_t int64(const Json::Value& value);              // 0 unless it fits
bool boolean(const Json::Value& value);                    // false unless a boolean
const Json::Value& member(const Json::Value& object, const char* name);  // null unless `object` is an object
bool parse(const std::string& text, Json::Value& out);     // false on any parse failure
// The same, with the reader's account of a failure in `errors` (empty on success).
bool parse(const std::string& text, Json::Value& out, std::string& errors);
std::string compactString(const std::string& text);        // a JSON string literal with its escapes
// Whether `text` is a JSON object in a plain strict form that `parse` reads as that object, found
// without building it: member names without escapes, numbers of at most 300 digits without an
// exponent, no escaped surrogates, at most 64 levels deep, nothing around it but white space.
// False for anything else, including JSON that `parse` would read: then parse to know.
bool isPlainObjectText(std::string_view text);
// The same check, and the raw text of chosen members of the object's top level found in the same
// pass: for each of `members` (names without escapes), `value` is the text of its last
// occurrence (the one `parse` keeps), empty when the member is absent. Valid only on a true return.
struct PlainMember {
    std::string_view name;
    std::string_view value;
};
bool isPlainObjectText(std::string_view text, PlainMember* members, std::size_t count);

}  // namespace MSG::JsonRead
