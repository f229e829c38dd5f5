/*
 * Converts text between UTF-8 and ICU's UTF-16, converts dates to and from ICU's milliseconds, and
 * turns ICU failures into exceptions. Decoding and encoding both replace what they can't represent
 * with U+FFFD, so malformed text doesn't raise an error.
 */
#include "platform/text/TextDetail.h"

#include <cmath>
#include <stdexcept>

namespace platform::text::detail {

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form. Replacing them first means
    // the branches below see only encodable values.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

icu::UnicodeString toUnicode(std::string_view utf8) {
    icu::UnicodeString out;
    if (utf8.empty()) return out;
    // ICU lengths are int32_t, so this must precede the narrowing casts below.
    if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long for ICU");
    // A UTF-8 string never needs more UTF-16 units than it has bytes.
    char16_t* buffer = out.getBuffer(static_cast<int32_t>(utf8.size()));
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto step = decodeUtf8(utf8, i);
        i += step.bytes;
        if (step.codePoint >= 0x10000) {
            // 0xD7C0 is 0xD800 less 0x10000 >> 10, which saves a separate subtraction: U+1F600
            // becomes 0xD83D, 0xDE00.
            buffer[n++] = static_cast<char16_t>(0xD7C0 + (step.codePoint >> 10));
            buffer[n++] = static_cast<char16_t>(0xDC00 | (step.codePoint & 0x3FF));
        } else {
            buffer[n++] = static_cast<char16_t>(step.codePoint);
        }
    }
    // The string can't be used between getBuffer and this call, which also sets its real length.
    out.releaseBuffer(static_cast<int32_t>(n));
    return out;
}

std::string toUtf8(const char16_t* s, std::size_t length) {
    std::string out;
    out.reserve(length + length / 2);
    for (std::size_t i = 0; i < length; ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, cp);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

std::string toUtf8(const icu::UnicodeString& s) {
    return toUtf8(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

double toUDate(Date date) { return std::round(date.secondsSince1970 * 1e6) / 1e3; }

Date fromUDate(double udate) { return Date{udate / 1e3}; }

void checkIcu(UErrorCode status, const char* what) {
    // U_FAILURE is false for ICU's warning codes, so those pass.
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

}  // namespace platform::text::detail
