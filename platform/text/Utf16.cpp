/*
 * Measures, slices and indexes UTF-8 text by UTF-16 position. The position functions keep no
 * index: they walk the string from its start with decodeUtf8, advancing a byte offset and a unit
 * count together, so each call costs time linear in the text walked. Using the same decoder
 * everywhere keeps lengths and offsets consistent, even for malformed bytes.
 */
#include "platform/text/Utf16.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/TextDetail.h"

namespace platform::text {

namespace {

// Both halves expect a code point of at least 0x10000; U+1F600 splits into 0xD83D and 0xDE00.
char16_t utf16HighHalf(char32_t cp) { return static_cast<char16_t>(0xD7C0 + (cp >> 10)); }
char16_t utf16LowHalf(char32_t cp) { return static_cast<char16_t>(0xDC00 | (cp & 0x3FF)); }

[[noreturn]] void utf16OutOfRange(const char* what, std::size_t index, std::size_t length) {
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " beyond length " +
                            std::to_string(length));
}

}  // namespace

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        // An ASCII byte is one unit and one byte, so the decoder can be skipped without changing
        // the count.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++units;
            ++i;
            continue;
        }
        const auto step = detail::decodeUtf8(s, i);
        units += detail::utf16Units(step.codePoint);
        i += step.bytes;
    }
    return units;
}

std::u16string toUtf16(std::string_view s) {
    const auto u = detail::toUnicode(s);
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

std::string fromUtf16(std::u16string_view s) { return detail::toUtf8(s.data(), s.size()); }

std::string substring(std::string_view s, Range range) {
    // A notFound location is reported as out of range before it can enter the sum for end.
    if (range.location == Range::notFound || range.length > Range::notFound) {
        utf16OutOfRange("substring", range.location, utf16Length(s));
    }
    const std::size_t begin = range.location;
    const std::size_t end = range.location + range.length;
    std::string out;
    std::size_t unit = 0;
    std::size_t i = 0;
    for (; i < s.size() && unit < end;) {
        const auto step = detail::decodeUtf8(s, i);
        const std::size_t units = detail::utf16Units(step.codePoint);
        // A character is copied only when all its units lie in the range. Malformed bytes decode
        // to U+FFFD and are written out as that.
        if (unit >= begin && unit + units <= end) {
            detail::appendUtf8(out, step.codePoint);
        } else if (units == 2 && std::max(unit, begin) < std::min(unit + 2, end)) {
            // The range cuts this surrogate pair: keep the half inside it, as the platform does,
            // which UTF-8 can only show as U+FFFD.
            detail::appendUtf8(out, 0xFFFD);
        }
        unit += units;
        i += step.bytes;
    }
    // The text ran out before the range did, so unit is now its full length. An empty range
    // located past the end also arrives here and throws.
    if (unit < end) {
        for (; i < s.size();) {
            const auto step = detail::decodeUtf8(s, i);
            unit += detail::utf16Units(step.codePoint);
            i += step.bytes;
        }
        utf16OutOfRange("substring", end, unit);
    }
    return out;
}

std::string substringFrom(std::string_view s, std::size_t utf16Index) {
    const std::size_t length = utf16Length(s);
    // Checked first because length - utf16Index is unsigned and would wrap. An index equal to the
    // length gives an empty string.
    if (utf16Index > length) utf16OutOfRange("substringFrom", utf16Index, length);
    return substring(s, Range{utf16Index, length - utf16Index});
}

std::string substringTo(std::string_view s, std::size_t utf16Index) { return substring(s, Range{0, utf16Index}); }

std::size_t utf16ToUtf8Offset(std::string_view s, std::size_t utf16Offset) {
    std::size_t unit = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto step = detail::decodeUtf8(s, i);
        const std::size_t units = detail::utf16Units(step.codePoint);
        // True for the character containing the offset, including its second half: in "a😀", offset
        // 2 returns byte 1.
        if (unit + units > utf16Offset) return i;
        unit += units;
        i += step.bytes;
    }
    // An offset equal to the length is valid and returns s.size().
    if (utf16Offset > unit) utf16OutOfRange("utf16ToUtf8Offset", utf16Offset, unit);
    return i;
}

std::size_t utf8ToUtf16Offset(std::string_view s, std::size_t utf8Offset) {
    if (utf8Offset > s.size()) utf16OutOfRange("utf8ToUtf16Offset", utf8Offset, s.size());
    std::size_t unit = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto step = detail::decodeUtf8(s, i);
        // An offset inside a sequence stops before counting it: offset 1 in the two-byte "é" gives
        // 0.
        if (i + step.bytes > utf8Offset) break;
        unit += detail::utf16Units(step.codePoint);
        i += step.bytes;
    }
    return unit;
}

char16_t characterAt(std::string_view s, std::size_t index) {
    std::size_t unit = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto step = detail::decodeUtf8(s, i);
        const std::size_t units = detail::utf16Units(step.codePoint);
        if (index < unit + units) {
            if (units == 1) return static_cast<char16_t>(step.codePoint);
            return index == unit ? utf16HighHalf(step.codePoint) : utf16LowHalf(step.codePoint);
        }
        unit += units;
        i += step.bytes;
    }
    // Unlike the offset conversions, an index equal to the length throws, since no unit exists
    // there. The call doesn't return, so no value is needed after it.
    utf16OutOfRange("characterAt", index, unit);
}

}  // namespace platform::text
