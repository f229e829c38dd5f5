#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Range.h"

namespace platform::text {

// A compiled regular expression in the platform's dialect (ICU's: \p{L}, (?i), \b, possessive
// and lazy quantifiers, look-around). Compile once and keep it; every call makes its own matcher,
// so one Regex serves several threads at a time.
//
// Positions are UTF-16 units of the subject text; group texts are UTF-8. A search that ICU gives
// up on (its backtracking stack exhausted) throws RegexError rather than pass for "no match".
class Regex {
public:
    enum class Options : unsigned {
        none = 0,
        caseInsensitive = 1u << 0,
        comments = 1u << 1,   // white space and #-comments in the pattern are ignored
        literal = 1u << 2,    // the pattern is plain text
        dotAll = 1u << 3,     // "." matches line ends too
        multiline = 1u << 4,  // ^ and $ match at every line
        // \b follows the Unicode word rules (UAX #29): "3.14" and "O'Neil" are one word each, and
        // punctuation such as guillemets is no word of its own.
        unicodeWordBoundaries = 1u << 5,
    };

    struct Match {
        // Index 0 is the whole match, then one per capture group. A group that took no part
        // has {Range::notFound, 0} and an empty text.
        std::vector<Range> ranges;
        std::vector<std::string> groups;

        Range range(std::size_t group = 0) const { return ranges.at(group); }
        const std::string& group(std::size_t group = 0) const { return groups.at(group); }
        std::size_t numberOfRanges() const { return ranges.size(); }
    };

    // Throws RegexError with ICU's reason when the pattern does not compile.
    static std::shared_ptr<Regex> create(std::string_view pattern, Options options = Options::none);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const std::string& pattern() const { return pattern_; }
    Options options() const { return options_; }
    // Bounds the work of each match or search (ICU's time limit, in its steps of roughly a
    // millisecond each); one that runs over ends with RegexError. 0, the default: no bound. Set it
    // before the expression is shared between threads.
    void setWorkLimit(std::int32_t steps) { workLimit_ = steps; }
    std::int32_t workLimit() const { return workLimit_; }
    std::size_t numberOfCaptureGroups() const;

    // Whether the whole text matches (a "SELF MATCHES" test), not merely a part of it.
    bool matches(std::string_view text) const;
    std::optional<Match> firstMatch(std::string_view text) const;
    // Searches only within a UTF-16 range of the text (std::out_of_range past its end).
    std::optional<Match> firstMatch(std::string_view text, Range within) const;
    std::vector<Match> allMatches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const;
    // Every match replaced by the template, in which $0..$n insert groups and a backslash takes
    // the next character literally. Throws RegexError for a template naming a missing group.
    std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;

    // The pattern that matches `text` literally.
    static std::string escapedPattern(std::string_view text);
    // The template that inserts `text` literally.
    static std::string escapedTemplate(std::string_view text);

private:
    struct Compiled;
    Regex(std::string pattern, Options options, std::unique_ptr<Compiled> compiled);

    std::string pattern_;
    Options options_;
    std::int32_t workLimit_ = 0;
    std::unique_ptr<Compiled> compiled_;
};

constexpr Regex::Options operator|(Regex::Options a, Regex::Options b) {
    return static_cast<Regex::Options>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

}  // namespace platform::text
