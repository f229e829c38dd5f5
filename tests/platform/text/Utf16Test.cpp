/*
 * Checks the conversion between UTF-8 and UTF-16 and the position arithmetic built on it: lengths,
 * substrings, offsets and single code units. Broken input is repaired with U+FFFD and does not
 * raise an error, whereas a position beyond the end throws std::out_of_range.
 */
#include "platform/text/Utf16.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::text::Range;
namespace text = platform::text;

struct Utf16LengthCase {
    const char* text;
    std::size_t units;
};

TEST(Utf16, LengthCountsUtf16Units) {
    const Utf16LengthCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"\u00e9", 1},                  // é precomposed
        {"e\u0301", 2},                 // e + combining acute
        {"\U0001F600", 2},              // 😀 is a surrogate pair
        {"a\U0001F600b", 4},
        {"\u65e5\u672c", 2},            // 日本
        {"\U0001F44D\U0001F3FD", 4},    // 👍🏽: two pairs
        {"\xff", 1},                    // a byte that starts nothing
        {"\xe2\x82", 1},                // a truncated sequence is one unit
        {"a\xf0\x9f\x98", 2},           // truncated 4-byte sequence at the end
        {"\xed\xa0\x80", 3},            // an encoded surrogate is three broken bytes
        {"\xc0\xaf", 2},                // an overlong form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::utf16Length(c.text), c.units) << c.text;
        // The counted length and the length of the converted string have to agree, broken bytes
        // included, or positions worked out with one would be wrong for the other.
        EXPECT_EQ(text::toUtf16(c.text).size(), c.units) << c.text;
    }
}

struct SubstringCase {
    Range range;
    const char* expected;
};

TEST(Utf16, SubstringTakesUtf16RangesAndKeepsCutPairsAsReplacement) {
    const std::string s = "a\U0001F600b\u00e9";  // units: a 0, 😀 1-2, b 3, é 4; length 5
    const SubstringCase cases[] = {
        {{0, 1}, "a"},
        {{1, 2}, "\U0001F600"},
        {{0, 5}, "a\U0001F600b\u00e9"},
        {{3, 2}, "b\u00e9"},
        {{5, 0}, ""},
        {{0, 2}, "a\uFFFD"},    // ends inside the pair
        {{2, 2}, "\uFFFDb"},    // starts inside the pair
        {{2, 0}, ""},           // empty range inside the pair
        {{2, 1}, "\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::substring(s, c.range), c.expected) << c.range.location << "+" << c.range.length;
    }
    // 4 + 2 is past the length of 5. The next call fails although its range is empty, because its
    // start is already past the end, while {5, 0} in the table starts exactly at the end and is
    // fine.
    EXPECT_THROW(text::substring(s, {4, 2}), std::out_of_range);
    EXPECT_THROW(text::substring(s, {6, 0}), std::out_of_range);
    EXPECT_THROW(text::substring(s, {Range::notFound, 0}), std::out_of_range);
    // Both helpers split at the same unit: 3 is the first unit after the emoji, so the two results
    // together give back the whole text.
    EXPECT_EQ(text::substringFrom(s, 3), "b\u00e9");
    EXPECT_EQ(text::substringTo(s, 3), "a\U0001F600");
    EXPECT_THROW(text::substringFrom(s, 6), std::out_of_range);
}

TEST(Utf16, OffsetsConvertBothWaysAndRoundDownInsideCharacters) {
    const std::string s = "a\u00e9\U0001F600b";  // bytes: a 0, é 1-2, 😀 3-6, b 7, end 8
    // Unit 3 is the second half of the emoji and maps to byte 3, where the emoji starts. Unit 5 is
    // the length and maps to the end, byte 8; only beyond that do the calls throw.
    const std::pair<std::size_t, std::size_t> utf16ToUtf8[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 7}, {5, 8}};
    for (const auto& [u16, u8] : utf16ToUtf8) EXPECT_EQ(text::utf16ToUtf8Offset(s, u16), u8) << u16;
    // Byte 2 lies inside the accented letter and goes back to unit 1; byte 5 lies inside the emoji
    // and goes back to unit 2.
    const std::pair<std::size_t, std::size_t> utf8ToUtf16[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {8, 5}};
    for (const auto& [u8, u16] : utf8ToUtf16) EXPECT_EQ(text::utf8ToUtf16Offset(s, u8), u16) << u8;
    EXPECT_THROW(text::utf16ToUtf8Offset(s, 6), std::out_of_range);
    EXPECT_THROW(text::utf8ToUtf16Offset(s, 9), std::out_of_range);
}

TEST(Utf16, CharacterAtGivesCodeUnitsIncludingSurrogateHalves) {
    const std::string s = "a\U0001F600\u00e9";
    EXPECT_EQ(text::characterAt(s, 0), u'a');
    EXPECT_EQ(text::characterAt(s, 1), char16_t{0xD83D});
    EXPECT_EQ(text::characterAt(s, 2), char16_t{0xDE00});
    EXPECT_EQ(text::characterAt(s, 3), u'\u00e9');
    // The text has four units, 0 to 3. Unlike an offset, an index equal to the length is refused,
    // as there is no unit to return.
    EXPECT_THROW(text::characterAt(s, 4), std::out_of_range);
}

TEST(Utf16, ConversionRoundTripsAndRepairsBrokenInput) {
    const std::string s = "Zo\u00eb \U0001F600 \u65e5";
    EXPECT_EQ(text::fromUtf16(text::toUtf16(s)), s);
    EXPECT_EQ(text::toUtf16("\U0001F600"), std::u16string(u"\U0001F600"));
    EXPECT_EQ(text::fromUtf16(std::u16string{char16_t{0xD83D}, u'x'}), "\uFFFDx");  // lone high surrogate
    // The stray byte and the cut sequence after it become one replacement each, so broken text
    // does not come back as it was, unlike the valid text above.
    EXPECT_EQ(text::fromUtf16(text::toUtf16("a\xff\xe2\x82z")), "a\uFFFD\uFFFDz");
}

}  // namespace
