/*
 * Splits, compares and rejoins command text. The splitter walks UTF-8 one code point at a time and
 * cuts at white space; the two public splitting functions differ only in whether empty pieces
 * stay. Prefix and suffix tests cut by UTF-16 length and leave the comparison to the shared
 * equality test, while the capture helpers all end in one function that checks the group before
 * and after matching.
 */
#include "src/shell/core/Commands/F2CommandUtils.h"

#include "platform/text/Regex.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"

namespace F2CommandUtils {

namespace {

// Decodes one code point at `i` and advances `i`; a broken sequence counts as one byte.
char32_t decodeAt(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = b0;
    if (b0 >= 0xF0 && b0 < 0xF8) {
        extra = 3;
        c = b0 & 0x07;
    } else if (b0 >= 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if (b0 >= 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else {
        // ASCII and a stray continuation byte (0x80 to 0xBF) both end here; the latter gives
        // U+FFFD.
        ++i;
        return b0 < 0x80 ? c : 0xFFFD;
    }
    // The last continuation byte would sit at i + extra. A sequence cut off by the end gives
    // U+FFFD for its lead byte alone, and the next call resumes one byte later.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for 0xC2 0xA0, c starts as 2 and becomes (2 << 6)
        // | 0x20 = 0xA0, the no-break space.
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::vector<std::string> split(std::string_view s, bool keepEmpty) {
    std::vector<std::string> out;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        // `at` marks where the character begins and `i` ends up past it, so a separator of several
        // bytes is dropped whole. Two blanks between "a" and "b" give "a", "", "b" with keepEmpty
        // and "a", "b" without.
        const std::size_t at = i;
        const char32_t c = decodeAt(s, i);
        if (isWhitespaceOrNewline(c)) {
            if (keepEmpty || at > start) out.emplace_back(s.substr(start, at - start));
            start = i;
        }
    }
    if (keepEmpty || s.size() > start) out.emplace_back(s.substr(start));
    return out;
}

}  // namespace

bool isWhitespaceOrNewline(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool isEqualToString(std::string_view s, std::string_view other, bool caseSensitive) {
    if (caseSensitive) return s == other;
    if (s.size() == other.size()) {
        bool ascii = true;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto a = static_cast<unsigned char>(s[i]);
            const auto b = static_cast<unsigned char>(other[i]);
            if (a >= 0x80 || b >= 0x80) {
                ascii = false;
                break;
            }
            // Setting bit 0x20 folds case, and the range test limits that to letters: "@" (0x40)
            // and "`" (0x60) fold to the same byte yet still count as different.
            if (a != b && ((a | 0x20) != (b | 0x20) || (a | 0x20) < 'a' || (a | 0x20) > 'z')) return false;
        }
        if (ascii) return true;
    } else {
        // Different byte lengths can still be equal only outside ASCII.
        bool ascii = true;
        for (char ch : s) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        for (char ch : other) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        if (ascii) return false;
    }
    // Equal UTF-16 length is required as well, so a text that grows in upper case cannot equal the
    // longer form: even if toUpper turns "ß" into "SS", lengths 1 and 2 keep them apart.
    return platform::text::utf16Length(s) == platform::text::utf16Length(other) &&
           platform::text::toUpper(s) == platform::text::toUpper(other);
}

bool hasPrefix(std::string_view s, std::string_view prefix, bool caseSensitive) {
    const std::size_t n = platform::text::utf16Length(prefix);
    if (n > platform::text::utf16Length(s)) return false;
    return isEqualToString(platform::text::substringTo(s, n), prefix, caseSensitive);
}

bool hasSuffix(std::string_view s, std::string_view suffix, bool caseSensitive) {
    const std::size_t n = platform::text::utf16Length(suffix);
    const std::size_t total = platform::text::utf16Length(s);
    // This test must precede total - n, which is unsigned and would wrap for a suffix longer than
    // the text.
    if (n > total) return false;
    return isEqualToString(platform::text::substringFrom(s, total - n), suffix, caseSensitive);
}

std::vector<std::string> tokenized(std::string_view s) { return split(s, true); }

std::vector<std::string> tokens(std::string_view s) { return split(s, false); }

std::optional<std::string> captureStringForRegex(std::string_view s, const platform::text::Regex& regex,
                                                 std::size_t group) {
    if (group >= regex.numberOfCaptureGroups()) return std::nullopt;
    const auto match = regex.firstMatch(s);
    if (!match) return std::nullopt;
    // A group that took no part in the match is told apart here from one that matched empty text.
    if (!match->range(group + 1).found()) return std::nullopt;
    return match->group(group + 1);
}

std::optional<std::string> firstCaptureStringForRegex(std::string_view s, const platform::text::Regex& regex) {
    return captureStringForRegex(s, regex, 0);
}

std::optional<std::string> tail(std::string_view s) {
    // The greedy group takes trailing blanks before the last \s* can, so "A b " gives "b " with
    // its blank. A single word with no white space after it does not match and gives nothing.
    static const auto regex = platform::text::Regex::create(R"(^\s*\S+\s+(.*)\s*$)");
    return firstCaptureStringForRegex(s, *regex);
}

std::optional<std::string> last(std::string_view s) {
    static const auto regex = platform::text::Regex::create(R"((\S+)\s*$)");
    return firstCaptureStringForRegex(s, *regex);
}

std::string repeatedString(std::string_view s, int n) {
    if (n <= 0) return std::string(s);
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.append(s);
    return out;
}

std::string stringByRemovingEncapsulatingAngleBraces(std::string_view s) {
    // The size test comes first because front() and back() need a non-empty view; "<>" gives an
    // empty text.
    if (s.size() >= 2 && s.front() == '<' && s.back() == '>') return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    // A `from` at or past the end leaves the loop unentered and gives an empty text.
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) out.push_back(' ');
        out.append(words[i]);
    }
    return out;
}

}  // namespace F2CommandUtils
