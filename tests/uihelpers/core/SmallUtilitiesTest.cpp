/*
 * Checks small text, array and number helpers, most of them with tables of inputs and expected
 * results, and a few by direct calls. The helpers are called as free or static functions, so the
 * tests share no fixture and can run in any order. One test runs several threads against the
 * number helper, and it joins them before making its last checks.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/text/Regex.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"
#include "src/uihelpers/core/Utility/NSArrayF2EnumerateSubarray.h"
#include "src/uihelpers/core/Utility/NSArrayF2Number.h"
#include "src/uihelpers/core/Utility/NSDataStdString.h"
#include "src/uihelpers/core/Utility/NSStringF2ComponentsSeparatedByRegex.h"
#include "src/uihelpers/core/Utility/NSStringF2EmailValidation.h"
#include "src/uihelpers/core/mgpcmn/Util.h"
#include "src/uihelpers/core/multimedia/MediaFixedEpisodeSummary.h"

using platform::Value;

// The error position counts characters from 1, and 0 stands for a valid address. In "jo@exa-.com"
// the hyphen is character 7, but the position is 8, because the label is found to end badly at the
// full stop. "jo@localhost" has 12 characters and fails at 13, one past its end; the empty text
// fails at 1 for the same reason.
TEST(EmailValidation, StrictAndLenientCases) {
    const struct {
        const char* address;
        bool strict;
        bool lenient;
        int strictErrorPosition;
    } cases[] = {
        {"jo@example.com", true, true, 0},
        {"jo@localhost", false, false, 13},       // one label only: the end state fails
        {"jo@exa-.com", false, false, 8},         // a label may not end in a hyphen
        {"jo..x@example.com", true, true, 0},     // two full stops in a row in the local part
        {"\"jo x\"@example.com", true, true, 0},  // quoted local part with a blank
        {".jo@example.com", false, true, 1},      // leading full stop
        {"jo.@example.com", false, true, 4},      // "@" right after a full stop
        {"", false, false, 1},
        {"jo@-x.com", false, false, 4},
        {"a_b@my_host.example.org", true, true, 0},
        {"\"a\\\"b\"@x.io", true, true, 0},       // escaped quote inside quotes
        {"\"a\rb\"@x.io", false, false, 3},       // carriage return inside quotes
    };
    for (const auto& c : cases) {
        // Starting from -1, a value the table never expects, proves that the call writes the
        // position on success too, where 0 is expected.
        int position = -1;
        EXPECT_EQ(KestrolanLP::mgpcmn::V3::Util::isValidEmail(c.address, position, false), c.strict) << c.address;
        EXPECT_EQ(position, c.strictErrorPosition) << c.address;
        // The last argument chooses the lenient rules, which in this table accept a full stop at
        // the start or the end of the local part. The position is not compared for this call.
        EXPECT_EQ(KestrolanLP::mgpcmn::V3::Util::isValidEmail(c.address, position, true), c.lenient) << c.address;
        EXPECT_EQ(NSStringF2EmailValidation::isValidEmailAddress(c.address), c.strict) << c.address;
    }
}

// The news form depends on the last word and, for an equity, on the middle one: US leaves the bare
// ticker, while LN is added after "@". A currency gets a leading "%". An index still parses but
// has no news form, which differs from a text that gives no key.
TEST(Parsekey, NewsFormatByYellowKey) {
    const struct {
        const char* text;
        std::optional<std::string> news;
    } cases[] = {
        {"IBM US Equity", "IBM"},
        {"VOD LN Equity", "VOD@LN"},
        {"EUR Curncy", "%EUR"},
        {"SPX Index", std::nullopt},
    };
    for (const auto& c : cases) {
        auto key = F2Parsekey::parsekeyWithString(c.text);
        // The key is dereferenced on the next line, so a failed parse has to end the test here.
        ASSERT_TRUE(key) << c.text;
        EXPECT_EQ(key->newsFormatTicker(), c.news) << c.text;
    }
    EXPECT_FALSE(F2Parsekey::parsekeyWithString("IBM"));
    EXPECT_FALSE(F2Parsekey::parsekeyWithString(""));
}

// A separator at the start and two in a row each yield an empty piece, so ",a,,é" gives four
// pieces. The pattern also takes the blanks after a comma, which is why "b" comes back without
// one. Text without a match comes back whole as one piece.
TEST(SmallUtilities, RegexSplitKeepsEmptyPieces) {
    auto comma = platform::text::Regex::create(",\\s*");
    using V = std::vector<std::string>;
    EXPECT_EQ(NSStringF2ComponentsSeparatedByRegex::f2ComponentsSeparatedByRegex("a, b,c", *comma), (V{"a", "b", "c"}));
    EXPECT_EQ(NSStringF2ComponentsSeparatedByRegex::f2ComponentsSeparatedByRegex(",a,,é", *comma), (V{"", "a", "", "é"}));
    EXPECT_EQ(NSStringF2ComponentsSeparatedByRegex::f2ComponentsSeparatedByRegex("élan", *comma), (V{"élan"}));
}

TEST(SmallUtilities, SubarraysAreClippedToTheEnd) {
    const Value::Array five{1, 2, 3, 4, 5};
    std::vector<std::size_t> sizes;
    // The callback receives the range by reference and moves it on itself. Windows starting at 0,
    // 2 and 4 give 2, 2 and 1 elements, the last one being cut at the end of the array.
    NSArrayF2EnumerateSubarray::f2EnumerateSubarraysFromRange(five, {0, 2}, [&](const Value::Array& sub, platform::text::Range& range) {
        sizes.push_back(sub.size());
        range.location += range.length;
    });
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 1}));
}

// Four threads ask for ranges with different starts, the highest being 197 * 4 = 788, so calls
// that need larger numbers overlap with calls for small ones. Three numbers from a start s must
// end in s + 2, whichever thread came first.
TEST(SmallUtilities, SharedNumbersGrowSafelyFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (std::size_t n = 1; n < 200; n += 7) {
                auto numbers = NSArrayF2Number::arrayOfNumbersInRange(n * static_cast<std::size_t>(t + 1), 3);
                ASSERT_EQ(numbers.size(), 3u);
                EXPECT_EQ(numbers[2].intValue(), static_cast<std::int64_t>(n * static_cast<std::size_t>(t + 1) + 2));
            }
        });
    }
    // Joining is needed before the vector goes out of scope, since destroying a joinable
    // std::thread ends the process.
    for (auto& thread : threads) thread.join();
    // A real counts by its whole value; a flag and a text are no numbers.
    EXPECT_EQ(NSArrayF2Number::indexSetOfNumbers(Value::Array{3, "x", true, 5.0}), (std::set<std::size_t>{3, 5}));
    // The expected string is given its length, because building it from the literal alone would
    // stop at the zero byte.
    EXPECT_EQ(NSDataStdString::stdString(platform::Data{'a', 0, 'b'}), std::string("a\0b", 3));
}

// A run of line breaks, with the blanks beside it, becomes one blank, and that blank stays even at
// the start or end of the text. Leading blanks are dropped up to 19; from 20 on they are kept in
// full, as is a text of nothing but blanks. A carriage return is not treated as part of the break,
// so "a\r\nb" keeps it.
TEST(EpisodeSummary, LeadingBlanksAndLineBreaks) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"one\n\ntwo", "one two"},
        {"one \ntwo", "one two"},
        {"one\n two", "one two"},
        {"end\n", "end "},
        {"\nStart", " Start"},
        {"   \tText", "Text"},
        {std::string(25, ' ') + "Text", std::string(25, ' ') + "Text"},
        {std::string(19, ' ') + "x", "x"},
        {std::string(20, ' ') + "x", std::string(20, ' ') + "x"},
        {"   ", "   "},
        {"a\r\nb", "a\r b"},
    };
    for (const auto& c : cases) EXPECT_EQ(MediaFixedEpisodeSummary(c.in), c.out) << c.in;
    // No text gives none.
    EXPECT_EQ(MediaFixedEpisodeSummary(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(MediaFixedEpisodeSummary(std::optional<std::string>("  one\ntwo")), "one two");
}
