/*
 * Checks the UTF-8 string helpers: searching, comparing, case mapping, trimming and splitting.
 * Text goes in and comes out as UTF-8, while positions are counted in UTF-16 code units, so an
 * expected Range must not be worked out from byte offsets. The larger searching and comparing
 * tests walk a table of cases; the others state single calls with their results.
 */
#include "platform/text/Strings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/text/Utf16.h"

namespace {

using platform::text::CompareOptions;
using platform::text::Range;
namespace text = platform::text;

struct RangeOfCase {
    const char* needle;
    CompareOptions options;
    Range expected;
};

TEST(Strings, RangeOfHonoursCaseBackwardsAndAnchoredInUtf16Units) {
    // H0 e1 l2 l3 o4 _5 h6 e7 l8 l9 o10 _11 😀12-13 _14 W15 o16 r17 l18 d19
    const std::string haystack = "Hello hello \U0001F600 World";
    constexpr auto ci = CompareOptions::caseInsensitive;
    constexpr auto back = CompareOptions::backwards;
    constexpr auto anchored = CompareOptions::anchored;
    // An expected {} is the default Range and means no match, which is also the answer for an
    // empty needle. The emoji fills two units but four bytes, so "World" starts at unit 15
    // although it is at byte 17. Anchored ties the match to the start of the text, or to its end
    // when combined with backwards.
    const RangeOfCase cases[] = {
        {"hello", CompareOptions::none, {6, 5}},
        {"HELLO", ci, {0, 5}},
        {"HELLO", ci | back, {6, 5}},
        {"hello", anchored, {}},
        {"Hello", anchored, {0, 5}},
        {"World", anchored | back, {15, 5}},
        {"Hello", anchored | back, {}},
        {"\U0001F600", CompareOptions::none, {12, 2}},
        {"\U0001F600 w", ci, {12, 4}},
        {"o", back, {16, 1}},
        {"", CompareOptions::none, {}},
        {"xyz", CompareOptions::none, {}},
    };
    for (const auto& c : cases) {
        const Range r = text::rangeOf(haystack, c.needle, c.options);
        EXPECT_EQ(r, c.expected) << c.needle << " got " << r.location << "+" << r.length;
    }
    // The accented letter takes two bytes in UTF-8 but one unit in UTF-16, so the length is 5, not
    // 6.
    EXPECT_EQ(text::rangeOf("\u00e9cole", "\u00c9COLE", ci), (Range{0, 5}));
    EXPECT_TRUE(text::contains("Stra\u00dfe", "STRA\u00dfE", ci));
}

TEST(Strings, RangeOfWithinSearchesOnlyThatRange) {
    // Units 1 to 5 hold "bcabc", yet the result counts from the start of the whole text: 3, not 2.
    // With the length cut to 4, the last c falls outside and nothing matches.
    EXPECT_EQ(text::rangeOf("abcabc", "abc", CompareOptions::none, Range{1, 5}), (Range{3, 3}));
    EXPECT_EQ(text::rangeOf("abcabc", "abc", CompareOptions::none, Range{1, 4}), Range{});
    // With a range given, anchored refers to the start of that range, here unit 3.
    EXPECT_EQ(text::rangeOf("abcabc", "abc", CompareOptions::anchored, Range{3, 3}), (Range{3, 3}));
    // 2 + 2 runs past the length of 3; such a range is refused, not shortened.
    EXPECT_THROW(text::rangeOf("abc", "a", CompareOptions::none, Range{2, 2}), std::out_of_range);
}

struct CompareCase {
    const char* a;
    const char* b;
    CompareOptions options;
    int expected;
};

TEST(Strings, CompareWithoutLocale) {
    constexpr auto ci = CompareOptions::caseInsensitive;
    constexpr auto numeric = CompareOptions::numeric;
    // Without numeric, "file2" sorts after "file10" because '2' is greater than '1'. With it, a
    // run of digits counts as a number, so "010" is 10 and beats 9 despite its leading zero.
    const CompareCase cases[] = {
        {"a", "b", CompareOptions::none, -1},
        {"abc", "abc", CompareOptions::none, 0},
        {"ab", "abc", CompareOptions::none, -1},
        {"B", "a", CompareOptions::none, -1},  // code units: upper case sorts first
        {"B", "a", ci, 1},
        {"HeLLo", "hello", ci, 0},
        {"file2", "file10", CompareOptions::none, 1},
        {"file2", "file10", numeric, -1},
        {"x010", "x9", numeric, 1},
        {"v1.2.10", "v1.2.9", numeric, 1},
        {"\u00e9", "e\u0301", CompareOptions::none, 0},  // canonically equivalent
        {"STRASSE", "stra\u00dfe", ci, 0},                // full case folding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::compare(c.a, c.b, c.options), c.expected) << c.a << " vs " << c.b;
        // Swapping the operands must flip the sign, and results are exactly -1, 0 or 1.
        EXPECT_EQ(text::compare(c.b, c.a, c.options), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Strings, LocalizedCompareFollowsTheLocalesCollation) {
    constexpr auto none = CompareOptions::none;
    EXPECT_EQ(text::localizedCompare("a", "B", none, "en_US"), -1);  // people order, not code units
    EXPECT_EQ(text::localizedCompare("\u00e4", "b", none, "de_DE"), -1);
    EXPECT_EQ(text::localizedCompare("\u00e4", "z", none, "sv_SE"), 1);  // ä follows z in Swedish
    EXPECT_EQ(text::localizedCompare("file2", "file10", CompareOptions::numeric, "en_US"), -1);
    EXPECT_EQ(text::localizedCompare("ABC", "abc", CompareOptions::caseInsensitive, "en_US"), 0);
    EXPECT_NE(text::localizedCompare("ABC", "abc", none, "en_US"), 0);
}

TEST(Strings, CaseMappingAndTrimming) {
    EXPECT_EQ(text::toUpper("stra\u00dfe \u00e9"), "STRASSE \u00c9");
    EXPECT_EQ(text::toUpper("i", "tr"), "\u0130");
    EXPECT_EQ(text::toUpper("i"), "I");
    EXPECT_EQ(text::toLower("\u00c9COLE"), "\u00e9cole");
    // Runs of blanks and the tab survive; the letters after the first of a word are lowered.
    EXPECT_EQ(text::capitalized("hELLO wORLD\tfoo  \u00e9t\u00c9"), "Hello World\tFoo  \u00c9t\u00e9");
    EXPECT_EQ(text::trim("\u00a0 \n\t hi  there \u2028\r\n\u3000"), "hi  there");
    EXPECT_EQ(text::trim(" \n "), "");
    EXPECT_EQ(text::trim("x"), "x");
}

TEST(Strings, PrefixSuffixAndComponents) {
    EXPECT_TRUE(text::hasPrefix("abc", "ab"));
    EXPECT_FALSE(text::hasPrefix("abc", ""));  // as the platform: an empty prefix is never there
    EXPECT_FALSE(text::hasPrefix("ab", "abc"));
    EXPECT_TRUE(text::hasSuffix("abc", "bc"));
    EXPECT_FALSE(text::hasSuffix("abc", ""));

    using V = std::vector<std::string>;
    // Three separators give four parts, since empty parts are kept.
    EXPECT_EQ(text::componentsSeparatedBy("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(text::componentsSeparatedBy(",a,", ","), (V{"", "a", ""}));
    EXPECT_EQ(text::componentsSeparatedBy("", ","), (V{""}));
    EXPECT_EQ(text::componentsSeparatedBy("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(text::componentsSeparatedBy("abc", ""), (V{"abc"}));
}

TEST(Strings, BrokenUtf8NeverFailsAndComesOutAsReplacement) {
    // Three flaws: a byte that starts nothing, a cut three-byte sequence and a cut four-byte one.
    // Each turns into one U+FFFD of one unit, which puts the "a" at unit 4.
    const std::string broken = "\xff \xe2\x82 a\xf0\x9f\x98";
    EXPECT_EQ(text::trim(broken), "\uFFFD \uFFFD a\uFFFD");
    EXPECT_EQ(text::toUpper(broken), "\uFFFD \uFFFD A\uFFFD");
    EXPECT_EQ(text::rangeOf(broken, "a"), (Range{4, 1}));
    EXPECT_EQ(text::compare(broken, "\uFFFD \uFFFD a\uFFFD"), 0);
    EXPECT_EQ(text::capitalized(broken), "\uFFFD \uFFFD A\uFFFD");
    EXPECT_NO_THROW(text::localizedCompare(broken, "a", CompareOptions::none, "en_US"));
}

}  // namespace
