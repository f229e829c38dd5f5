#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Base64 with the standard alphabet (RFC 4648) and "=" fill, on one line.
namespace Kestrolan::Base64 {

// The alphabet character of a 6-bit value (0 to 63).
char encode(int value);
// The 6-bit value of an alphabet character; every character outside "A-Za-z0-9+" gives 63
// (so "/" and "=" both do).
int decode(char c);

// Four characters for every three bytes or part of them, filled with "=".
std::string encode(const std::vector<unsigned char>& bytes);
std::string encode(const unsigned char* bytes, std::size_t length);
// Appends the encoding to `out` (one resize, no reallocation per character): for callers that
// frame the text, so it is written once in place rather than made and copied.
void encodeAppend(const unsigned char* bytes, std::size_t length, std::string& out);
// The number of characters `length` bytes encode to.
constexpr std::size_t encodedLength(std::size_t length) { return (length + 2) / 3 * 4; }

// Never fails: characters outside the alphabet and "=" are dropped; input whose length is not a
// multiple of four is completed with "A" (so unpadded input yields trailing zero bytes).
std::vector<unsigned char> decode(const std::string& text);

}  // namespace Kestrolan::Base64
