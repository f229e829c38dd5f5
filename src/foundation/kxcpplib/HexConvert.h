#pragma once

#include <cstddef>
#include <string>

// Lower-case hexadecimal, plain or as an SQL blob literal (x'...'), in both directions.
namespace Kestrolan::HexConvert {

// Two lower-case digits per byte; with `asBlob`, wrapped as x'...'.
std::string hexString(const std::string& bytes, bool asBlob);
std::string hexString(const unsigned char* bytes, std::size_t length, bool asBlob);

// The bytes of a hex text, or of the digits inside an x'...' literal (from four characters on,
// lower-case "x" only). Digits are case-free; any other character counts as 0. Throws
// KXException on an odd number of digits.
std::string fromHexString(const std::string& text);

}  // namespace Kestrolan::HexConvert
