#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/Range.h"

// Text is UTF-8 everywhere in the system, but positions and lengths are counted in UTF-16 code
// units, as the platform's strings count them: "é" is 1, "😀" is 2. These functions translate
// between the two. Ill-formed UTF-8 never fails: each broken sequence counts as one unit and
// comes out as U+FFFD.
namespace platform::text {

std::size_t utf16Length(std::string_view s);

std::u16string toUtf16(std::string_view s);
// Unpaired surrogates come out as U+FFFD.
std::string fromUtf16(std::u16string_view s);

// The UTF-8 text of a UTF-16 range. Throws std::out_of_range when the range reaches past the
// end. A range that cuts a surrogate pair keeps the cut half as U+FFFD.
std::string substring(std::string_view s, Range range);
std::string substringFrom(std::string_view s, std::size_t utf16Index);
std::string substringTo(std::string_view s, std::size_t utf16Index);

// Offset conversions. Throw std::out_of_range past the end; an offset inside a character (a
// surrogate pair, a multi-byte sequence) goes back to that character's start.
std::size_t utf16ToUtf8Offset(std::string_view s, std::size_t utf16Offset);
std::size_t utf8ToUtf16Offset(std::string_view s, std::size_t utf8Offset);

// The UTF-16 code unit at `index` (one half of a surrogate pair for characters beyond the
// basic plane). Throws std::out_of_range past the end.
char16_t characterAt(std::string_view s, std::size_t index);

}  // namespace platform::text
