#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Range.h"

// Searching, comparing, case and trimming of UTF-8 text, with results in UTF-16 units
// (platform/text/Utf16.h) where they are positions.
namespace platform::text {

enum class CompareOptions : unsigned {
    none = 0,
    caseInsensitive = 1u << 0,
    backwards = 1u << 2,  // search from the end
    anchored = 1u << 3,   // match only at the start (or, with backwards, at the end)
    numeric = 1u << 6,    // compare runs of digits by value: "a2" < "a10"
};
constexpr CompareOptions operator|(CompareOptions a, CompareOptions b) {
    return static_cast<CompareOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(CompareOptions set, CompareOptions option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// The first (or with `backwards`, last) occurrence of `needle`, `{Range::notFound, 0}` when
// there is none or `needle` is empty. Matching is by code point; `caseInsensitive` folds each
// code point alone, so "ß" does not match "ss". `within` limits the search to a UTF-16 range
// (std::out_of_range when it reaches past the end).
Range rangeOf(std::string_view haystack, std::string_view needle, CompareOptions options = CompareOptions::none);
Range rangeOf(std::string_view haystack, std::string_view needle, CompareOptions options, Range within);
bool contains(std::string_view haystack, std::string_view needle, CompareOptions options = CompareOptions::none);

// Case mapping by Unicode's full rules; `locale` is a locale identifier whose special rules
// apply ("tr": i → İ); empty means none.
std::string toUpper(std::string_view s, std::string_view locale = {});
std::string toLower(std::string_view s, std::string_view locale = {});
// Each word (a run between white space) with its first letter in title case and the rest in
// lower case: "hELLO wORLD" → "Hello World".
std::string capitalized(std::string_view s, std::string_view locale = {});

// A word character of the regular-expression dialect (what `\w` and `\b` go by): alphabetic, a
// mark, a decimal digit, connector punctuation or one of the two joiners.
bool isWordCharacter(char32_t c);

// Without leading and trailing white space and line ends of any script (NBSP, U+2028, …).
std::string trim(std::string_view s);

// Ordering without regard to locale: -1, 0 or 1. Canonically equivalent texts ("é" composed or
// not) are equal; otherwise UTF-16 code units decide. Options: caseInsensitive, numeric.
int compare(std::string_view a, std::string_view b, CompareOptions options = CompareOptions::none);
// Ordering for people, by the collation rules of `locale` (empty: Locale::current()): -1, 0, 1.
int localizedCompare(std::string_view a, std::string_view b, CompareOptions options = CompareOptions::none,
                     std::string_view locale = {});

// Byte-wise, as the platform's own: an empty prefix or suffix is never found.
bool hasPrefix(std::string_view s, std::string_view prefix);
bool hasSuffix(std::string_view s, std::string_view suffix);

// "a,b,,c" split on "," gives {"a", "b", "", "c"}; an empty text gives {""}; an empty
// separator gives the whole text.
std::vector<std::string> componentsSeparatedBy(std::string_view s, std::string_view separator);

// Text made safe inside HTML content and double-quoted attribute values: & < > " become their
// character references; everything else is kept as it is.
std::string escapeHtml(std::string_view text);

}  // namespace platform::text
