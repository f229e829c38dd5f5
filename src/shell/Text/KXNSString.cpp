/*
 * Rewrites text for HTML, URLs, script literals and plain display. Table and literal replacements
 * run through one helper, replaceAll; since each pass works on the output of the one before, the
 * order of the passes is part of the result. Word search, linking and wrapping convert UTF-8 to
 * UTF-16 first, so that they can classify characters unit by unit. Nothing is kept between calls
 * except constants and the link parser of putBracedTextInSet.
 */
#include "src/shell/Text/KXNSString.h"

#include <algorithm>
#include <memory>

#include "platform/foundation/ThreadChecker.h"
#include "platform/text/Locale.h"
#include "platform/text/Utf16.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2LinkParser.h"

namespace KXNSString {

namespace {

// Builds the result beside the original in one pass from left to right. Inserted text is not
// searched again, so a value that holds its own key, as "&amp;" holds "&", is put in once and the
// loop ends. An empty key would match everywhere and is refused.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    if (pos == 0) return;
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

bool isBlankOrNewline16(char16_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// White space without line breaks (the word-wrap separators).
bool isBlank16(char16_t c) {
    return isBlankOrNewline16(c) && c != 0x0A && c != 0x0B && c != 0x0C && c != 0x0D && c != 0x85 && c != 0x2028 &&
           c != 0x2029;
}

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

std::size_t findIgnoringAsciiCase(const std::u16string& s, const std::u16string& needle, std::size_t from) {
    // An empty needle finds nothing, so an empty prefix yields no words.
    if (needle.empty() || needle.size() > s.size()) return std::u16string::npos;
    for (std::size_t i = from; i + needle.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && foldAscii(s[i + k]) == foldAscii(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::u16string::npos;
}

}  // namespace

const Translations& dictionaryWithEscapeSequences() {
    static const Translations table = {
        {"\\", "\\\\"}, {"\a", "\\a"}, {"\b", "\\b"}, {"\f", "\\f"}, {"\n", "\\n"},
        {"\r", ""},     {"\t", "\\t"}, {"\v", "\\v"}, {"?", "\\?"},  {"'", "\\'"},
    };
    return table;
}

const Translations& dictionaryWithCharacterToHTMLEntityMappings() {
    // With "&" later in the order, the ampersand of a fresh "&lt;" would be escaped again, and "<"
    // would end as "&amp;lt;".
    static const Translations table = {{"&", "&amp;"}, {">", "&gt;"}, {"<", "&lt;"}};
    return table;
}

const Translations& dictionaryWithHTMLEntityToCharacterMappings() {
    // The ampersand comes back last so that only one level is undone: "&amp;lt;" becomes "&lt;"
    // and not "<".
    static const Translations table = {{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}};
    return table;
}

std::vector<std::string> orderedEscapeSequences() {
    std::vector<std::string> keys{"\\"};
    for (const auto& [key, value] : dictionaryWithEscapeSequences()) {
        if (key != "\\") keys.push_back(key);
    }
    return keys;
}

std::string stringByTranslatingStringsUsingDictionary(std::string_view s, const Translations& dictionary) {
    std::string out(s);
    for (const auto& [key, value] : dictionary) replaceAll(out, key, value);
    return out;
}

std::string stringByEscapingHTMLEntities(std::string_view s) {
    return stringByTranslatingStringsUsingDictionary(s, dictionaryWithCharacterToHTMLEntityMappings());
}

std::string stringByUnescapingHTMLEntities(std::string_view s) {
    return stringByTranslatingStringsUsingDictionary(s, dictionaryWithHTMLEntityToCharacterMappings());
}

std::string stringByEscapingURL(std::string_view s) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        // Works byte by byte on the UTF-8: "é" is the bytes C3 A9 and becomes "%C3%A9". The
        // unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside the
        // digits. "/" and "?" are escaped as well, so this suits one component of an address, not
        // a whole one.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

std::string stringByEscapingSingleQuote(std::string_view s) {
    std::string out(s);
    replaceAll(out, "'", "\\'");
    return out;
}

std::string stringByEscapingEscapeSequences(std::string_view s) {
    std::string out(s);
    const auto& table = dictionaryWithEscapeSequences();
    // Follows the key order, not the table's: the backslash pass runs before a line break becomes
    // a backslash and "n". The other way round, that new backslash would be doubled.
    for (const auto& key : orderedEscapeSequences()) {
        for (const auto& [k, value] : table) {
            if (k == key) replaceAll(out, key, value);
        }
    }
    return out;
}

std::string formatSpacesAndNewLinesForHTML(std::string_view s) {
    std::string out(s);
    // The markup goes in as it is, so text that needs HTML escaping has to be escaped before this
    // call; escaping afterwards would turn the new tags into visible text.
    replaceAll(out, "\n", "<br/>");
    replaceAll(out, "\u2029", "");
    replaceAll(out, "\u2028", "");
    // Pairs are taken from the left, so five blanks become four non-breaking ones and an ordinary
    // one.
    replaceAll(out, "  ", "&nbsp;&nbsp;");
    return out;
}

namespace {

// Where the word that starts at `hit` ends: the next white space, line break or "}", or the end.
std::size_t wordEnd(const std::u16string& text, std::size_t hit) {
    std::size_t end = hit;
    while (end < text.size() && !isBlankOrNewline16(text[end]) && text[end] != u'}') ++end;
    return end;
}

bool isTrimmed16(char16_t c) { return c == u'.' || c == u'?' || c == u'#' || c == u'!' || c == u','; }

// The word [first, last) without the trimmed characters at either end.
void trimWord(const std::u16string& text, std::size_t& first, std::size_t& last) {
    while (first < last && isTrimmed16(text[first])) ++first;
    while (last > first && isTrimmed16(text[last - 1])) --last;
}

bool startsWithIgnoringAsciiCase16(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (foldAscii(s[i]) != foldAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace

void putWordsWithPrefix(std::string_view s, std::string_view prefix, std::set<std::string>& words) {
    const std::u16string text = platform::text::toUtf16(s);
    const std::u16string needle = platform::text::toUtf16(prefix);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t hit = findIgnoringAsciiCase(text, needle, from);
        if (hit == std::u16string::npos) break;
        const std::size_t end = wordEnd(text, hit);
        std::size_t first = hit;
        std::size_t last = end;
        trimWord(text, first, last);
        words.insert(platform::text::fromUtf16(std::u16string_view(text).substr(first, last - first)));
        // The search resumes at the word's end, so a prefix that occurs again inside the same word
        // adds no second entry. When the prefix itself begins with a separator, end equals hit,
        // and the step of one keeps the loop moving.
        from = end > hit ? end : hit + 1;
    }
}

std::string parseHttpLinks(std::string_view s) {
    // One pass over the text: each address is linked where it stands, whole, as a reader takes
    // it. Replacing each distinct address everywhere would link an address that begins another
    // (or stands inside another) within that other one too, breaking its link.
    static const std::u16string http = u"http://";
    static const std::u16string https = u"https://";
    const std::u16string text = platform::text::toUtf16(s);
    std::u16string out;
    std::size_t copied = 0;
    std::size_t from = 0;
    // The next hit of each prefix at or after `from`, searched again only once passed.
    std::size_t nextHttp = findIgnoringAsciiCase(text, http, 0);
    std::size_t nextHttps = findIgnoringAsciiCase(text, https, 0);
    while (from < text.size()) {
        if (nextHttp != std::u16string::npos && nextHttp < from) nextHttp = findIgnoringAsciiCase(text, http, from);
        if (nextHttps != std::u16string::npos && nextHttps < from) nextHttps = findIgnoringAsciiCase(text, https, from);
        const std::size_t hit = std::min(nextHttp, nextHttps);
        if (hit == std::u16string::npos) break;
        const std::u16string& prefix = hit == nextHttps ? https : http;
        const std::size_t end = wordEnd(text, hit);
        std::size_t first = hit;
        std::size_t last = end;
        trimWord(text, first, last);
        const std::u16string_view word = std::u16string_view(text).substr(first, last - first);
        // A bare prefix is no address.
        if (word.size() > prefix.size() && startsWithIgnoringAsciiCase16(word, prefix)) {
            out.append(text, copied, first - copied);
            out += u"<a href=\"";
            out += word;
            out += u"\">";
            out += word;
            out += u"</a>";
            // copied marks how far the input has been written to out; text between links, trimmed
            // characters and bare prefixes are carried over by the next append.
            copied = last;
        }
        from = end > hit ? end : hit + 1;
    }
    // A link always ends past position 0, so 0 means none was made and the input comes back
    // unchanged, without the round trip through UTF-16.
    if (copied == 0) return std::string(s);
    out.append(text, copied, std::u16string::npos);
    return platform::text::fromUtf16(out);
}

void putBracedTextInSet(std::string_view s, std::set<std::string>* texts, std::vector<platform::text::Range>* ranges) {
    platform::assertMainThread("KXNSString::putBracedTextInSet");
    static const auto parser = F2LinkParser::create(nullptr);
    for (const auto& link : parser->linksInString(s, false, false)) {
        // A command that occurs twice gives one text in the set but two ranges, so the two results
        // can differ in length.
        if (texts) texts->insert(link->linkText());
        if (ranges) ranges->push_back(link->linkRange());
    }
}

// Greedy wrapping counted in UTF-16 units; free is the room left on the current line, and a limit
// below 1 counts as 1. With a limit of 7, "one two three" goes: "one" and a blank leave 3, "two"
// fills them exactly, "three" needs a new line and leaves 2, then 1 after its blank.
std::string wordWrapWithMaxCharsPerLine(std::string_view s, int maxCharsPerLine) {
    const std::size_t n = maxCharsPerLine < 1 ? 1 : static_cast<std::size_t>(maxCharsPerLine);
    const std::u16string text = platform::text::toUtf16(s);
    std::u16string out;
    std::size_t free = n;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isBlank16(text[i])) continue;
        const std::u16string_view word(text.data() + start, i - start);
        start = i + 1;
        const std::size_t w = word.size();
        if (w < free) {
            out.append(word);
            out.push_back(u' ');
            free -= w + 1;
        } else if (w == free) {
            out.append(word);
            free = 0;
        } else {
            // No break is added while the line is still empty, so a long first word starts on the
            // first line. With a limit of 4, "abcdefghij" becomes "abcd", "efgh" and "ij".
            if (free < n) out.push_back(u'\n');
            std::u16string_view rest = word;
            out.append(rest.substr(0, std::min(rest.size(), n)));
            while (rest.size() > n) {
                rest.remove_prefix(n);
                out.push_back(u'\n');
                out.append(rest.substr(0, std::min(rest.size(), n)));
            }
            free = n > rest.size() ? n - rest.size() : 0;
            if (free >= 1) {
                out.push_back(u' ');
                --free;
            }
        }
    }
    return platform::text::fromUtf16(out);
}

std::string stringByRemovingZeroesFromNumericString(std::string_view s, bool dropSeparator, bool canBeEmpty) {
    return stringByRemovingZeroesFromNumericString(s, dropSeparator, canBeEmpty,
                                                   platform::text::Locale::current().decimalSeparator());
}

std::string stringByRemovingZeroesFromNumericString(std::string_view s, bool dropSeparator, bool canBeEmpty,
                                                    std::string_view separator) {
    std::string out(s);
    if (out.empty()) return out;
    // An empty separator is found in every string, so without this test the loop below would eat
    // the zeros of "100".
    if (separator.empty() || out.find(separator) == std::string::npos) {
        if (canBeEmpty && out == "0") return std::string();
        return out;
    }
    // The loop ends once the separator is gone, which protects the whole part: "10.00" becomes
    // "10." and, with dropSeparator, "10", whose zero stays. "1.50" stops at "1.5".
    while (out.find(separator) != std::string::npos) {
        if (!out.empty() && out.back() == '0') {
            out.pop_back();
        } else if (dropSeparator && out.size() >= separator.size() &&
                   std::string_view(out).substr(out.size() - separator.size()) == separator) {
            out.resize(out.size() - separator.size());
        } else {
            break;
        }
    }
    return out;
}

std::string stringByReplacingStringBetween(std::string_view s, std::string_view startMarker, std::string_view endMarker,
                                           std::string_view replacement) {
    std::string out(s);
    if (startMarker.empty() || endMarker.empty()) return out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = out.find(startMarker, from);
        if (start == std::string::npos) break;
        const std::size_t end = out.find(endMarker, from);
        if (end == std::string::npos || end == 0) break;
        // An end marker before the start marker closes nothing; look for the one after it.
        const std::size_t close = end < start ? out.find(endMarker, start) : end;
        if (close == std::string::npos) break;
        // Both markers go with the text between them. Replacing "[" to "]" by "-" turns "a[b]c[d]"
        // into "a-c[d]", with the search resuming at 2, and then into "a-c-".
        out.replace(start, close + endMarker.size() - start, replacement);
        from = start + replacement.size();
    }
    return out;
}

}  // namespace KXNSString
