#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// Text forms of byte data: Base64, lower-case hexadecimal and a classic hex dump for logs.
namespace DataEncodings {

// The decoded bytes of Base64 text (bad characters dropped); nothing for an empty text.
std::optional<platform::Data> dataFromBase64String(const std::string& text);
std::string base64EncodedString(const platform::Data& data);

// The text read two characters at a time, high digit first; an odd last character is ignored and
// any character that is not a hex digit counts as 0. Never fails.
platform::Data dataWithHexString(const std::string& text);
// Two lower-case digits per byte, no separators.
std::string hexString(const platform::Data& data);

// One line per `width` bytes (at least 1): the offset as eight hex digits, the bytes in hex in
// groups of four, then the printable characters ("." for others); empty for empty data.
std::string hexDumpWithWidth(const platform::Data& data, int width);

}  // namespace DataEncodings
