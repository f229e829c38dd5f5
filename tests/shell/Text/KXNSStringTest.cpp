/*
 * Exercises the free functions of KXNSString, which take text and return or collect new text. Most
 * tests are tables of input and expected output run through one loop, with the input as the trace
 * so that a failing row names itself. The rows concentrate on the order of replacements, on
 * punctuation around addresses and on text that ends early.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/shell/Text/KXNSString.h"

namespace {

using namespace KXNSString;

TEST(KXNSStringEscaping, TablesAndTheirOrder) {
    struct Case {
        std::string (*fn)(std::string_view);
        std::string in;
        std::string out;
    };
    // Order decides several rows. A backslash is doubled before a newline becomes a backslash and
    // an n, or that new backslash would be doubled as well. When unescaping, "&amp;" comes last,
    // so "&amp;lt;" ends as "&lt;" and not as "<". In a run of spaces the last one stays plain,
    // which leaves a place to break the line.
    const Case cases[] = {
        {stringByEscapingEscapeSequences, "\\\n", "\\\\\\n"},
        {stringByEscapingEscapeSequences, "a\r\nb?'\t", "a\\nb\\?\\'\\t"},
        {stringByEscapingEscapeSequences, std::string("\a\b\f\v", 4), "\\a\\b\\f\\v"},
        {stringByEscapingHTMLEntities, "a<b>&c", "a&lt;b&gt;&amp;c"},
        {stringByUnescapingHTMLEntities, "&amp;lt; &lt;p&gt;", "&lt; <p>"},
        {stringByEscapingURL, "AAPL US <GO>/é\"~", "AAPL%20US%20%3CGO%3E%2F%C3%A9%22~"},
        {stringByEscapingURL, "!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {stringByEscapingSingleQuote, "it's", "it\\'s"},
        {formatSpacesAndNewLinesForHTML, "a\nb   c\u2028\u2029", "a<br/>b&nbsp;&nbsp; c"},
        {parseHttpLinks, "see http://x.com. or https://y.org/p?, http://", 
         "see <a href=\"http://x.com\">http://x.com</a>. or <a href=\"https://y.org/p\">https://y.org/p</a>?, http://"},
        // An address that begins another, or stands inside another, links only where it stands.
        {parseHttpLinks, "http://a.b/c or http://a.b",
         "<a href=\"http://a.b/c\">http://a.b/c</a> or <a href=\"http://a.b\">http://a.b</a>"},
        {parseHttpLinks, "https://r.test/?u=http://x.y",
         "<a href=\"https://r.test/?u=http://x.y\">https://r.test/?u=http://x.y</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.fn(c.in), c.out);
    }
    EXPECT_EQ(orderedEscapeSequences().front(), "\\");
    EXPECT_EQ(orderedEscapeSequences().size(), 10u);
}

TEST(KXNSStringWords, PrefixWordsAndBracedTexts) {
    std::set<std::string> words;
    // The prefix matches in any case and the word keeps its own spelling. The full stop, brace and
    // exclamation mark after the addresses are left out, as is the "#" before the last one.
    putWordsWithPrefix("Go to HTTP://a.b/c. and {http://d.e} then #http://f!", "http://", words);
    EXPECT_EQ(words, (std::set<std::string>{"HTTP://a.b/c", "http://d.e", "http://f"}));

    std::set<std::string> texts;
    std::vector<platform::text::Range> ranges;
    putBracedTextInSet("{DES} {DES} {a<br/>b}", &texts, &ranges);
    EXPECT_EQ(texts, (std::set<std::string>{"DES", "a<br/>b"}));
    EXPECT_EQ(ranges.size(), 3u);
    // Ranges cover the text inside the braces: the second "{" is at 6, so DES starts at 7 with
    // length 3. The set merges the two equal texts, but each keeps its range.
    EXPECT_EQ(ranges[1], (platform::text::Range{7, 3}));
    ranges.clear();
    putBracedTextInSet("x {é}", nullptr, &ranges);
    // The accented letter counts as one unit although it takes two bytes in UTF-8. A null set is
    // accepted when only ranges are wanted.
    EXPECT_EQ(ranges, (std::vector<platform::text::Range>{{3, 1}}));
}

TEST(KXNSStringWords, WordWrap) {
    struct Case {
        const char* in;
        int n;
        const char* out;
    };
    // A word longer than the limit is cut at the limit, and text that fits whole comes back
    // unchanged. In the wrapped rows the last piece is followed by a space.
    const Case cases[] = {
        {"abc defgh ij", 5, "abc \ndefgh\nij "},
        {"abcdefghijk", 4, "abcd\nefgh\nijk "},
        {"ab cd", 5, "ab cd"},
        {"a\nb c", 3, "a\nb\nc "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(wordWrapWithMaxCharsPerLine(c.in, c.n), c.out);
    }
}

TEST(KXNSStringNumbers, TrailingZeros) {
    struct Case {
        const char* in;
        bool dropSeparator;
        bool canBeEmpty;
        const char* out;
    };
    // Zeros go only after the given separator, so "100" stays, and so does "10,50" when the
    // separator is a point. A lone "0" becomes empty only if the caller allows it.
    const Case cases[] = {
        {"", true, true, ""},        {"1.500", false, false, "1.5"}, {"1.000", false, false, "1."},
        {"1.000", true, false, "1"}, {"100", true, false, "100"},    {"0", false, true, ""},
        {"0", false, false, "0"},    {"10,50", true, false, "10,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(stringByRemovingZeroesFromNumericString(c.in, c.dropSeparator, c.canBeEmpty, "."), c.out);
    }
}

TEST(KXNSStringReplacing, BetweenMarkersEndsEvenWhenTheReplacementHoldsThem) {
    EXPECT_EQ(stringByReplacingStringBetween("a<!--x-->b<!--y-->c", "<!--", "-->", ""), "abc");
    // The replacement itself contains both markers, so the search has to continue after the
    // inserted text; searching it again would never finish.
    EXPECT_EQ(stringByReplacingStringBetween("a[x]b", "[", "]", "[[]]"), "a[[]]b");
    EXPECT_EQ(stringByReplacingStringBetween("]a[x]", "[", "]", "-"), "]a[x]");
    EXPECT_EQ(stringByReplacingStringBetween("x]a[y]", "[", "]", "-"), "x]a-");
    EXPECT_EQ(stringByReplacingStringBetween("a[x", "[", "]", "-"), "a[x");
}

}  // namespace
