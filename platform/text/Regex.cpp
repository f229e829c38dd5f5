/*
 * Compiles patterns with ICU and runs matches, searches and replacements over UTF-8 text. Each
 * call converts its subject to UTF-16 in a RegexRun of its own, drives that run's matcher, and
 * turns the result back into UTF-16 ranges and UTF-8 group texts. The compiled pattern is the part
 * calls share, and they only read it, while search state stays in the run. ICU reports failure
 * through a status code, which is checked after each step and raised as RegexError.
 */
#include "platform/text/Regex.h"

#include <stdexcept>

#include <unicode/parseerr.h>
#include <unicode/regex.h>

#include "platform/text/RegexError.h"
#include "platform/text/TextDetail.h"

namespace platform::text {

// The group count is stored at creation, so asking for it later needs no matcher.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::size_t groupCount = 0;
};

namespace {

bool regexHas(Regex::Options set, Regex::Options option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// Puts ICU's error name both in the message and in `code()`; the offset stays npos, as these
// failures come from running a pattern rather than parsing it.
[[noreturn]] void regexThrow(const std::string& what, UErrorCode status) {
    throw RegexError(what + ": " + u_errorName(status), u_errorName(status));
}

// The subject text and a matcher over it; the matcher refers to the text, so both live together.
struct RegexRun {
    // Declared before the matcher so that it is destroyed after it. The matcher keeps a reference
    // to this very object, so a run is used where it was built and not moved.
    icu::UnicodeString text;
    std::unique_ptr<icu::RegexMatcher> matcher;

    RegexRun(const icu::RegexPattern& pattern, std::string_view utf8, std::int32_t workLimit = 0) : text(detail::toUnicode(utf8)) {
        UErrorCode status = U_ZERO_ERROR;
        matcher.reset(pattern.matcher(text, status));
        if (U_FAILURE(status)) regexThrow("regex matcher", status);
        // A limit of zero or below leaves the matcher unbounded.
        if (workLimit > 0) {
            matcher->setTimeLimit(workLimit, status);
            if (U_FAILURE(status)) regexThrow("regex work limit", status);
        }
    }

    // Reads the matcher's present state, so it is valid only after a successful find and before
    // the next one, which overwrites the positions.
    Regex::Match current() const {
        Regex::Match match;
        const int32_t groups = matcher->groupCount();
        match.ranges.reserve(static_cast<std::size_t>(groups) + 1);
        match.groups.reserve(static_cast<std::size_t>(groups) + 1);
        // Runs to `groups` inclusive because group 0 is the whole match: a pattern with two groups
        // yields three entries.
        for (int32_t g = 0; g <= groups; ++g) {
            UErrorCode status = U_ZERO_ERROR;
            const int32_t start = matcher->start(g, status);
            const int32_t end = matcher->end(g, status);
            // ICU gives -1 as the start of a group that took no part. A placeholder is still
            // pushed to keep indices aligned with group numbers: `(a)|(b)` on "b" gives an unfound
            // range for group 1 and {0, 1} for group 2.
            if (U_FAILURE(status) || start < 0) {
                match.ranges.push_back(Range{});
                match.groups.emplace_back();
                continue;
            }
            match.ranges.push_back(Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
            match.groups.push_back(detail::toUtf8(text.getBuffer() + start, static_cast<std::size_t>(end - start)));
        }
        return match;
    }
};

}  // namespace

Regex::Regex(std::string pattern, Options options, std::unique_ptr<Compiled> compiled)
    : pattern_(std::move(pattern)), options_(options), compiled_(std::move(compiled)) {}

Regex::~Regex() = default;

std::shared_ptr<Regex> Regex::create(std::string_view pattern, Options options) {
    // Options are translated one by one because their bits differ from ICU's: `comments` is 2
    // here, which is ICU's value for case-insensitive matching, so a plain cast would switch on
    // the wrong behaviour.
    uint32_t flags = 0;
    if (regexHas(options, Options::caseInsensitive)) flags |= UREGEX_CASE_INSENSITIVE;
    if (regexHas(options, Options::comments)) flags |= UREGEX_COMMENTS;
    if (regexHas(options, Options::literal)) flags |= UREGEX_LITERAL;
    if (regexHas(options, Options::dotAll)) flags |= UREGEX_DOTALL;
    if (regexHas(options, Options::multiline)) flags |= UREGEX_MULTILINE;
    if (regexHas(options, Options::unicodeWordBoundaries)) flags |= UREGEX_UWORD;

    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    auto compiled = std::make_unique<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(detail::toUnicode(pattern), flags, where, status));
    if (U_FAILURE(status) || !compiled->pattern) {
        // A negative offset means ICU named no position; it becomes npos, and the message then
        // leaves the position out.
        const std::size_t offset = where.offset >= 0 ? static_cast<std::size_t>(where.offset) : std::string::npos;
        std::string message = "bad regular expression \"" + std::string(pattern) + "\": " + u_errorName(status);
        if (offset != std::string::npos) message += " at offset " + std::to_string(offset);
        throw RegexError(std::move(message), u_errorName(status), offset);
    }
    // The count is asked of a short-lived matcher over an empty text; no search is run.
    compiled->groupCount = static_cast<std::size_t>(RegexRun(*compiled->pattern, {}).matcher->groupCount());
    // The constructor is private, which std::make_shared could not reach, hence the direct `new`.
    return std::shared_ptr<Regex>(new Regex(std::string(pattern), options, std::move(compiled)));
}

std::size_t Regex::numberOfCaptureGroups() const { return compiled_->groupCount; }

bool Regex::matches(std::string_view text) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    UErrorCode status = U_ZERO_ERROR;
    // Alternatives are tried until one reaches the end of the text: `a|ab` matches "ab" here,
    // although a search would stop at "a".
    const bool whole = run.matcher->matches(status);
    if (U_FAILURE(status)) regexThrow("regex match", status);
    return whole;
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    UErrorCode status = U_ZERO_ERROR;
    const bool found = run.matcher->find(0, status);
    if (U_FAILURE(status)) regexThrow("regex search", status);
    if (!found) return std::nullopt;
    return run.current();
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text, Range within) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    const auto length = static_cast<std::size_t>(run.text.length());
    // The first test guards the second, whose subtraction could otherwise wrap. With length 5, {3,
    // 3} fails as 3 > 2, {5, 0} passes as an empty range at the end, and an unfound Range fails
    // the first test.
    if (within.location > length || within.length > length - within.location) {
        throw std::out_of_range("Regex::firstMatch: range " + std::to_string(within.location) + "+" +
                                std::to_string(within.length) + " beyond length " + std::to_string(length));
    }
    UErrorCode status = U_ZERO_ERROR;
    // By ICU's default the region's edges act as text edges: `^` matches at its start and
    // look-behind sees nothing before it. Positions in the result still count from the start of
    // the whole text.
    run.matcher->region(static_cast<int64_t>(within.location), static_cast<int64_t>(within.end()), status);
    if (U_FAILURE(status)) regexThrow("regex region", status);
    const bool found = run.matcher->find(status);
    if (U_FAILURE(status)) regexThrow("regex search", status);
    if (!found) return std::nullopt;
    return run.current();
}

std::vector<Regex::Match> Regex::allMatches(std::string_view text) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    std::vector<Match> matches;
    UErrorCode status = U_ZERO_ERROR;
    while (run.matcher->find(status) && U_SUCCESS(status)) matches.push_back(run.current());
    // The loop also ends when find fails, so without this check a search cut short would pass for
    // a complete list.
    if (U_FAILURE(status)) regexThrow("regex search", status);
    return matches;
}

std::size_t Regex::numberOfMatches(std::string_view text) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    std::size_t count = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (run.matcher->find(status) && U_SUCCESS(status)) ++count;
    // As in allMatches, an aborted search must not return the count reached so far.
    if (U_FAILURE(status)) regexThrow("regex search", status);
    return count;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacementTemplate) const {
    RegexRun run(*compiled_->pattern, text, workLimit_);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result = run.matcher->replaceAll(detail::toUnicode(replacementTemplate), status);
    if (U_FAILURE(status)) {
        throw RegexError("bad replacement template \"" + std::string(replacementTemplate) + "\": " +
                             u_errorName(status),
                         u_errorName(status));
    }
    return detail::toUtf8(result);
}

std::string Regex::escapedPattern(std::string_view text) {
    // Includes characters special only in some places, such as "-" and "&" inside sets, or "#" and
    // blanks under the `comments` option. All are ASCII, so going byte by byte cannot split a
    // UTF-8 sequence, whose bytes are all 0x80 or above.
    static constexpr std::string_view special = "\\^$.|?*+()[]{}-/#&~ \t\n\r";
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) {
            out.push_back('\\');
            // The backslash is already written, so a tab comes out as a backslash and the letter
            // t, not as a backslash before a raw tab.
            if (c == '\t') c = 't';
            if (c == '\n') c = 'n';
            if (c == '\r') c = 'r';
        }
        out.push_back(c);
    }
    return out;
}

std::string Regex::escapedTemplate(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        // These two are the only characters with a meaning in a template: "$1" becomes "\$1" and
        // is inserted as those two characters instead of group 1.
        if (c == '\\' || c == '$') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace platform::text
