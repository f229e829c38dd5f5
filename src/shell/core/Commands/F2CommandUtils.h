#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {
class Regex;
}

// The small text comparisons and regular-expression helpers that command parsers share.
// Lengths and positions count UTF-16 units, as the rest of the command language does.
namespace F2CommandUtils {

// Exact equality, or (caseSensitive false) equality with case ignored over the whole text.
bool isEqualToString(std::string_view s, std::string_view other, bool caseSensitive);
// false when `prefix` (`suffix`) is longer than `s`; else compares that many leading (trailing)
// characters of `s` with isEqualToString.
bool hasPrefix(std::string_view s, std::string_view prefix, bool caseSensitive);
bool hasSuffix(std::string_view s, std::string_view suffix, bool caseSensitive);

// Whether a code point is white space or a line break (Unicode's White_Space set).
bool isWhitespaceOrNewline(char32_t c);

// `s` split at every white-space or line-break character; empty pieces stay.
std::vector<std::string> tokenized(std::string_view s);
// `s` split the same way, without the empty pieces.
std::vector<std::string> tokens(std::string_view s);

// The text of capture group `group + 1` of the first match of `regex` in `s`; nothing when the
// expression has no such group, nothing matches or the group took no part.
std::optional<std::string> captureStringForRegex(std::string_view s, const platform::text::Regex& regex,
                                                 std::size_t group);
std::optional<std::string> firstCaptureStringForRegex(std::string_view s, const platform::text::Regex& regex);
// Everything after the leading token.
std::optional<std::string> tail(std::string_view s);
// The last token.
std::optional<std::string> last(std::string_view s);

// `s` repeated n times; `s` itself when n <= 0.
std::string repeatedString(std::string_view s, int n);
// Without the first and last character when `s` begins with "<" and ends with ">".
std::string stringByRemovingEncapsulatingAngleBraces(std::string_view s);

// The tokens from..to (inclusive) joined by single blanks.
std::string joined(const std::vector<std::string>& words, std::size_t from = 0);

}  // namespace F2CommandUtils
