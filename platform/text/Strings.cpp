/*
 * Searches, compares, re-cases, trims, splits and escapes UTF-8 text through free functions.
 * Searching decodes both texts to code points and keeps each one's UTF-16 position, so that
 * matches can be reported in the caller's units. Plain comparison normalizes and folds whole
 * strings, then walks their code units, while localized comparison hands the work to an ICU
 * collator. Those collators, cached per thread, are the only state kept between calls. Prefix,
 * suffix, splitting and HTML escaping work on the raw bytes without decoding.
 */
#include "platform/text/Strings.h"

#include <map>
#include <memory>
#include <stdexcept>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "platform/text/Locale.h"
#include "platform/text/TextDetail.h"

namespace platform::text {

namespace {

// The code points of a text (case-folded when asked), each with the UTF-16 range it occupies
// in the original text.
struct StringsCodePoints {
    // The three vectors run in parallel, one entry per code point. For "a😀b" the starts are 0, 1,
    // 3 and the ends 1, 3, 4, since the emoji takes two units.
    std::vector<char32_t> points;
    std::vector<std::size_t> starts;
    std::vector<std::size_t> ends;
};

// Simple folding maps one code point to one code point, which keeps the points in step with their
// recorded positions.
char32_t stringsFold(char32_t cp, bool fold) {
    return fold ? static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT)) : cp;
}

// Decodes the code points that lie wholly inside [from, to) (UTF-16 units); returns the text's
// whole UTF-16 length through `length`.
StringsCodePoints stringsDecode(std::string_view s, bool fold, std::size_t from, std::size_t to,
                                std::size_t& length) {
    StringsCodePoints out;
    std::size_t unit = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto step = detail::decodeUtf8(s, i);
        const std::size_t units = detail::utf16Units(step.codePoint);
        // A code point that straddles either edge is left out: with `to` at 2, an emoji occupying
        // units 1 to 3 is skipped.
        if (unit >= from && unit + units <= to) {
            out.points.push_back(stringsFold(step.codePoint, fold));
            out.starts.push_back(unit);
            out.ends.push_back(unit + units);
        }
        // Counting goes on past `to`, because the caller checks its range against the length of
        // the whole text.
        unit += units;
        i += step.bytes;
    }
    length = unit;
    return out;
}

// Tabs and line feeds are control characters by category, so it is the White_Space property that
// catches them.
bool stringsIsWhite(char32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    return u_isUWhiteSpace(c) || (U_GET_GC_MASK(c) & U_GC_Z_MASK) != 0;
}

// The result may refer to `storage`, so the caller must keep that object alive for as long as it
// uses the locale.
const icu::Locale& stringsCaseLocale(std::string_view locale, icu::Locale& storage) {
    if (locale.empty()) return icu::Locale::getRoot();
    storage = icu::Locale(std::string(locale).c_str());
    return storage;
}

int stringsSign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// ASCII digits only; digits of other scripts are compared as ordinary code units even with
// `numeric`.
bool stringsIsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Prepares a text for the locale-free comparison: canonical decomposition, then case folding.
icu::UnicodeString stringsComparable(std::string_view s, bool fold) {
    // Decomposition turns "é" into "e" plus U+0301, so both spellings end up as the same units.
    // Should ICU fail here, the text is compared as it stands instead of raising an error.
    icu::UnicodeString u = detail::toUnicode(s);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status) && !nfd->isNormalized(u, status) && U_SUCCESS(status)) {
        icu::UnicodeString normalized = nfd->normalize(u, status);
        if (U_SUCCESS(status)) u = std::move(normalized);
    }
    // This is full folding, which can lengthen the text: "ß" becomes "ss", so a case-insensitive
    // compare finds the two equal although rangeOf does not match them.
    if (fold) u.foldCase();
    return u;
}

// Searches the code points inside [from, to) (UTF-16 units); `bounded` when the caller gave the
// range, which must then lie inside the text.
Range stringsSearch(std::string_view haystack, std::string_view needle, CompareOptions options, std::size_t from,
                    std::size_t to, bool bounded) {
    const bool fold = has(options, CompareOptions::caseInsensitive);
    std::size_t length = 0;
    const auto text = stringsDecode(haystack, fold, from, to, length);
    // Can only be tested after decoding, as the UTF-16 length is not known before. Unbounded
    // searches pass `Range::notFound` as `to` and skip the test.
    if (bounded && to > length) {
        throw std::out_of_range("rangeOf: search range " + std::to_string(from) + ".." + std::to_string(to) +
                                " beyond length " + std::to_string(length));
    }
    std::size_t ignored = 0;
    const auto pattern = stringsDecode(needle, fold, 0, Range::notFound, ignored);
    const std::size_t n = text.points.size();
    const std::size_t m = pattern.points.size();
    // Besides answering the trivial cases, this keeps the unsigned `n - m + 1` below from
    // wrapping.
    if (m == 0 || m > n) return Range{};

    const auto matchesAt = [&](std::size_t p) {
        for (std::size_t k = 0; k < m; ++k) {
            if (text.points[p + k] != pattern.points[k]) return false;
        }
        return true;
    };
    // Spans from the start of the first matched point to the end of the last. Finding "😀b" in
    // "a😀b" has p = 1 and m = 2, so it runs from 1 to 4 and gives {1, 3}.
    const auto rangeAt = [&](std::size_t p) {
        return Range{text.starts[p], text.ends[p + m - 1] - text.starts[p]};
    };
    const bool anchored = has(options, CompareOptions::anchored);
    if (has(options, CompareOptions::backwards)) {
        // The decrement happens in the test, so the unsigned index can reach 0 without wrapping: n
        // = 5 and m = 2 try 3, 2, 1, 0.
        for (std::size_t p = n - m + 1; p-- > 0;) {
            if (matchesAt(p)) return rangeAt(p);
            // The first candidate is the one that ends where the searched range ends, so an
            // anchored search stops after it. The forward loop does the same with the one at the
            // range's start.
            if (anchored) break;
        }
    } else {
        for (std::size_t p = 0; p + m <= n; ++p) {
            if (matchesAt(p)) return rangeAt(p);
            if (anchored) break;
        }
    }
    return Range{};
}

}  // namespace

Range rangeOf(std::string_view haystack, std::string_view needle, CompareOptions options) {
    return stringsSearch(haystack, needle, options, 0, Range::notFound, false);
}

Range rangeOf(std::string_view haystack, std::string_view needle, CompareOptions options, Range within) {
    // Written as a subtraction so that the check itself cannot overflow; afterwards `within.end()`
    // is at most `Range::notFound`. Whether the range fits the text is decided in stringsSearch.
    if (within.location > Range::notFound || within.length > Range::notFound - within.location) {
        throw std::out_of_range("rangeOf: search range overflows");
    }
    return stringsSearch(haystack, needle, options, within.location, within.end(), true);
}

bool contains(std::string_view haystack, std::string_view needle, CompareOptions options) {
    return rangeOf(haystack, needle, options).found();
}

// Mapping the whole string at once lets the length change, as when "ß" becomes "SS".
std::string toUpper(std::string_view s, std::string_view locale) {
    icu::Locale storage;
    return detail::toUtf8(detail::toUnicode(s).toUpper(stringsCaseLocale(locale, storage)));
}

std::string toLower(std::string_view s, std::string_view locale) {
    icu::Locale storage;
    return detail::toUtf8(detail::toUnicode(s).toLower(stringsCaseLocale(locale, storage)));
}

// Collects code points into `word` until white space and then title-cases that word on its own.
std::string capitalized(std::string_view s, std::string_view locale) {
    icu::Locale storage;
    const icu::Locale& caseLocale = stringsCaseLocale(locale, storage);
    std::string out;
    out.reserve(s.size());
    std::string word;
    const auto flushWord = [&] {
        if (word.empty()) return;
        icu::UnicodeString u = detail::toUnicode(word);
        // The whole-string option treats the word as one unit, so "o'neil smith-jones" becomes
        // "O'neil Smith-jones", with no new capital after an apostrophe or hyphen.
        u.toTitle(nullptr, caseLocale, U_TITLECASE_WHOLE_STRING);
        out += detail::toUtf8(u);
        word.clear();
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto step = detail::decodeUtf8(s, i);
        i += step.bytes;
        if (stringsIsWhite(step.codePoint)) {
            flushWord();
            // White space is copied one for one, so runs of blanks and line ends keep their
            // length.
            detail::appendUtf8(out, step.codePoint);
        } else {
            detail::appendUtf8(word, step.codePoint);
        }
    }
    // The last word has no white space after it to trigger the flush and would otherwise be lost.
    flushWord();
    return out;
}

bool isWordCharacter(char32_t code) {
    const auto c = static_cast<UChar32>(code);
    // ASCII is settled here without a property lookup; of its punctuation only the underscore
    // counts.
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == 0x200C || c == 0x200D) return true;
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
    switch (u_charType(c)) {
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

std::string trim(std::string_view s) {
    // `begin` at the size means that no visible character has been met. For "  a b " the scan ends
    // with begin = 2 and end = 5; a blank or empty text leaves begin >= end and returns an empty
    // string.
    std::size_t begin = s.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto step = detail::decodeUtf8(s, i);
        if (!stringsIsWhite(step.codePoint)) {
            if (begin == s.size()) begin = i;
            end = i + step.bytes;
        }
        i += step.bytes;
    }
    if (begin >= end) return {};
    std::string out;
    out.reserve(end - begin);
    // Re-encoded rather than copied, so that ill-formed bytes come out as U+FFFD like everywhere else.
    for (std::size_t i = begin; i < end;) {
        const auto step = detail::decodeUtf8(s, i);
        detail::appendUtf8(out, step.codePoint);
        i += step.bytes;
    }
    return out;
}

// Walks both prepared texts with separate indices, since digit runs of equal value may differ in
// length.
int compare(std::string_view a, std::string_view b, CompareOptions options) {
    const bool fold = has(options, CompareOptions::caseInsensitive);
    const bool numeric = has(options, CompareOptions::numeric);
    const icu::UnicodeString ua = stringsComparable(a, fold);
    const icu::UnicodeString ub = stringsComparable(b, fold);
    const char16_t* pa = ua.getBuffer();
    const char16_t* pb = ub.getBuffer();
    const std::size_t na = static_cast<std::size_t>(ua.length());
    const std::size_t nb = static_cast<std::size_t>(ub.length());
    std::size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (numeric && stringsIsDigit(pa[i]) && stringsIsDigit(pb[j])) {
            // Compare the two digit runs by value: skip leading zeros, then the longer run is
            // larger, then the first differing digit decides.
            while (i < na && pa[i] == u'0' && i + 1 < na && stringsIsDigit(pa[i + 1])) ++i;
            while (j < nb && pb[j] == u'0' && j + 1 < nb && stringsIsDigit(pb[j + 1])) ++j;
            // Zero skipping always leaves one digit, so "0" and "00" compare equal. Lengths and
            // digits are compared without converting to an integer, so runs of any length work
            // without overflow.
            std::size_t ea = i, eb = j;
            while (ea < na && stringsIsDigit(pa[ea])) ++ea;
            while (eb < nb && stringsIsDigit(pb[eb])) ++eb;
            // "a2" against "a10" has runs of 1 and 2 digits, giving -1 without looking at the
            // digits.
            if (ea - i != eb - j) return ea - i < eb - j ? -1 : 1;
            for (; i < ea; ++i, ++j) {
                if (pa[i] != pb[j]) return pa[i] < pb[j] ? -1 : 1;
            }
            // Both indices now stand just past their runs, and comparison resumes there; "a007"
            // and "a7" thus come out equal.
            continue;
        }
        if (pa[i] != pb[j]) return pa[i] < pb[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out while all before it was equal, so the text with units left over is the
    // larger.
    if (i < na) return 1;
    if (j < nb) return -1;
    return 0;
}

int localizedCompare(std::string_view a, std::string_view b, CompareOptions options, std::string_view locale) {
    // The current locale is looked up on every call, so a change of it selects another collator
    // instead of reusing the old one.
    const std::string id = locale.empty() ? Locale::current().identifier() : std::string(locale);
    const bool fold = has(options, CompareOptions::caseInsensitive);
    const bool numeric = has(options, CompareOptions::numeric);
    // A collator is costly to build and not to be shared between threads while in use: keep one
    // per locale and options on each thread.
    thread_local std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> collators;
    // Every setting that shapes a collator must be part of the key, or calls with different
    // options would share one. German with both options gives "de/in", with neither "de/".
    const std::string key = id + (fold ? "/i" : "/") + (numeric ? "n" : "");
    auto it = collators.find(key);
    if (it == collators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(id.c_str()), status));
        detail::checkIcu(status, "localizedCompare: collator");
        // Secondary strength ignores case but still tells accents apart; tertiary counts case as
        // well.
        collator->setStrength(fold ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, status);
        detail::checkIcu(status, "localizedCompare: collator options");
        // Stored only after both checks have passed, so a failed setup leaves nothing in the cache
        // and the next call tries again.
        it = collators.emplace(key, std::move(collator)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = it->second->compare(detail::toUnicode(a), detail::toUnicode(b), status);
    detail::checkIcu(status, "localizedCompare");
    return stringsSign(static_cast<int>(result));
}

// The emptiness test is needed because `starts_with` is true for an empty prefix.
bool hasPrefix(std::string_view s, std::string_view prefix) { return !prefix.empty() && s.starts_with(prefix); }

bool hasSuffix(std::string_view s, std::string_view suffix) { return !suffix.empty() && s.ends_with(suffix); }

std::vector<std::string> componentsSeparatedBy(std::string_view s, std::string_view separator) {
    std::vector<std::string> parts;
    // Searching for an empty separator would succeed at `start` every time without advancing, and
    // the loop below would never end.
    if (separator.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(s.substr(start, at - start));
        // Resuming after the separator means that occurrences do not overlap: "aaa" split on "aa"
        // gives "" and "a".
        start = at + separator.size();
    }
    // Added even when empty, so "a," gives "a" and "", and there is always one part more than
    // separators found.
    parts.emplace_back(s.substr(start));
    return parts;
}

// Looks at each input byte once, so the ampersands it writes are not escaped again. Text that is
// already escaped is, however: "&lt;" becomes "&amp;lt;", so apply it once. Single quotes pass
// through unchanged.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace platform::text
