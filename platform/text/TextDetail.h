#pragma once

// Private to platform/text: UTF-8 decoding with one rule for ill-formed input, conversion to and
// from ICU's UTF-16 strings, and the ICU objects behind the public value types. No public header
// includes this file, so ICU stays out of every other library's headers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include "platform/foundation/Date.h"

namespace platform::text {
class Locale;
class TimeZone;
}  // namespace platform::text

namespace platform::text::detail {

// One code point decoded from UTF-8. An ill-formed sequence decodes to U+FFFD and consumes its
// maximal subpart (the Unicode recommendation, also ICU's), so every function of this library
// counts a broken byte sequence as the same single UTF-16 unit.
struct Utf8Step {
    char32_t codePoint;
    std::uint8_t bytes;
};

inline Utf8Step decodeUtf8(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    int trail = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        trail = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        trail = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        trail = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return {0xFFFD, 1};
    }
    std::uint8_t len = 1;
    for (int k = 0; k < trail; ++k) {
        if (i + len >= s.size()) return {0xFFFD, len};
        const auto b = static_cast<unsigned char>(s[i + len]);
        if (b < lo || b > hi) return {0xFFFD, len};
        cp = (cp << 6) | (b & 0x3F);
        ++len;
        lo = 0x80;
        hi = 0xBF;
    }
    return {cp, len};
}

inline std::size_t utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// Appends the UTF-8 form of a code point; a lone surrogate becomes U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const char16_t* s, std::size_t length);
std::string toUtf8(const icu::UnicodeString& s);

// ICU's date is milliseconds since 1970 as a double. Rounded to the microsecond so that a
// fraction such as .001 s is not formatted as 000 ms through binary rounding.
double toUDate(Date date);
Date fromUDate(double udate);

// Throws std::runtime_error naming `what` and ICU's error when `status` is a failure.
void checkIcu(UErrorCode status, const char* what);

// The ICU objects behind Locale and TimeZone (defined in Locale.cpp and TimeZone.cpp).
struct IcuAccess {
    static const icu::Locale& locale(const Locale& locale);
    static const icu::TimeZone& zone(const TimeZone& zone);
};

}  // namespace platform::text::detail
