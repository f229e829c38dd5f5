#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/Range.h"

// Small text helpers several features share: HTML and URL escaping, escape sequences for script
// string literals, HTML line formatting, http links, braced-command collection, word wrapping and
// numeric trimming. Pure functions of their input and the fixed tables, except the braced-command
// collection, which uses one link parser shared by the process (main thread).
namespace KXNSString {

// A replacement table in the order its entries are applied.
using Translations = std::vector<std::pair<std::string, std::string>>;

// Character → escape sequence for script string literals (a carriage return maps to nothing).
const Translations& dictionaryWithEscapeSequences();
const Translations& dictionaryWithCharacterToHTMLEntityMappings();  // "&" first
const Translations& dictionaryWithHTMLEntityToCharacterMappings();  // "&amp;" last
// The keys of the escape table with the backslash first, so that the backslashes the other
// replacements insert are not doubled.
std::vector<std::string> orderedEscapeSequences();

// Entry after entry, every literal occurrence of the key replaced by its value.
std::string stringByTranslatingStringsUsingDictionary(std::string_view s, const Translations& dictionary);
std::string stringByEscapingHTMLEntities(std::string_view s);
std::string stringByUnescapingHTMLEntities(std::string_view s);
// Percent-escaped UTF-8: everything but letters, digits and - . _ ~ is escaped.
std::string stringByEscapingURL(std::string_view s);
std::string stringByEscapingSingleQuote(std::string_view s);
std::string stringByEscapingEscapeSequences(std::string_view s);
// "\n" → "<br/>", paragraph and line separators removed, each pair of blanks → "&nbsp;&nbsp;".
std::string formatSpacesAndNewLinesForHTML(std::string_view s);
// Every "http://" and "https://" word (as putWordsWithPrefix finds it, longer than its prefix)
// wrapped where it stands in an anchor to itself.
std::string parseHttpLinks(std::string_view s);
// Adds each word that begins with `prefix` (case ignored), up to white space or "}", trimmed of
// ". ? # ! ," at both ends.
void putWordsWithPrefix(std::string_view s, std::string_view prefix, std::set<std::string>& words);
// Adds the text of every braced command (plain-text rules, not validated) to `texts` and its range
// to `ranges`, in order of position; either may be none.
void putBracedTextInSet(std::string_view s, std::set<std::string>* texts,
                        std::vector<platform::text::Range>* ranges = nullptr);
// Words wrapped at `maxCharsPerLine` characters; longer words are cut.
std::string wordWrapWithMaxCharsPerLine(std::string_view s, int maxCharsPerLine);
// Trailing zeros (and, with dropSeparator, a trailing decimal separator) removed from a number in
// the current locale's form; with canBeEmpty, "0" becomes "".
std::string stringByRemovingZeroesFromNumericString(std::string_view s, bool dropSeparator, bool canBeEmpty);
// Same, with the decimal separator given.
std::string stringByRemovingZeroesFromNumericString(std::string_view s, bool dropSeparator, bool canBeEmpty,
                                                    std::string_view decimalSeparator);
// Repeatedly replaces the stretch from the first start marker through the end of the next end
// marker by `replacement`. The search goes on after the inserted text, so a replacement holding
// the markers cannot loop; it stops when a marker is missing or the end marker leads the text.
std::string stringByReplacingStringBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker,
                                           std::string_view replacement);

}  // namespace KXNSString
