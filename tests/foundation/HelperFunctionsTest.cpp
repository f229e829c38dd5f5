/*
 * Pins down the string helpers: splitting, trimming, comparing without regard to case, changing
 * case and mapping names to enumerators. The tests call the helpers directly on small literals and
 * share no state. Some helpers change their argument or append to it, so those tests look at the
 * argument as well as the result.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/HelperFunctions.h"

namespace {

std::vector<std::string> helpersTestPieces(const std::string& text, const std::string& delimiters, bool keepEmpty) {
    std::vector<std::string> pieces;
    helpers::tokenize(text, pieces, delimiters, keepEmpty);
    return pieces;
}

}  // namespace

TEST(HelperFunctions, TokenizeDropsOnlyInnerEmptyPiecesWithoutKeepEmpty) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiters;
        bool keepEmpty;
        V expected;
    };
    // Without keepEmpty, empty pieces at the start or between delimiters go, but the last piece
    // stays even when empty: "a,b," gives a, b and an empty piece, while ",a" gives just a. Each
    // character of the delimiter text splits by itself, as in "a;b,c".
    const Case cases[] = {
        {"a,,b", ",", true, V{"a", "", "b"}},
        {"a,,b", ",", false, V{"a", "b"}},
        {"a,b,", ",", true, V{"a", "b", ""}},
        {"a,b,", ",", false, V{"a", "b", ""}},
        {"", ",", true, V{""}},
        {"", ",", false, V{""}},
        {",a", ",", false, V{"a"}},
        {",a", ",", true, V{"", "a"}},
        {"a;b,c", ",;", false, V{"a", "b", "c"}},
        {"abc", ",", false, V{"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpersTestPieces(c.text, c.delimiters, c.keepEmpty), c.expected)
            << '"' << c.text << "\" keepEmpty=" << c.keepEmpty;
    }
}

TEST(HelperFunctions, TokenizeAppendsWithoutClearing) {
    std::vector<std::string> pieces{"x"};
    // A caller that reuses a vector has to clear it first.
    helpers::tokenize("a|b", pieces, "|", true);
    EXPECT_EQ(pieces, (std::vector<std::string>{"x", "a", "b"}));
}

TEST(HelperFunctions, TrimRemovesBlanksAndTabsButKeepsLineBreaks) {
    std::string text = "\t x \n";
    // trim changes its argument and returns a reference to it. The line break ends the trimming
    // from the right, so the blank before it stays as well.
    EXPECT_EQ(&helpers::trim(text), &text);
    EXPECT_EQ(text, "x \n");

    std::string both = " \tab\t ";
    EXPECT_EQ(helpers::trim(both), "ab");
    std::string left = "  ab  ";
    EXPECT_EQ(helpers::trim_left(left), "ab  ");
    std::string right = "  ab  ";
    EXPECT_EQ(helpers::trim_right(right), "  ab");
    std::string blank = " \t ";
    EXPECT_EQ(helpers::trim(blank), "");
}

TEST(HelperFunctions, ComparisonsIgnoreCase) {
    EXPECT_TRUE(helpers::isEqualCaseInsensitive("Ab", "aB"));
    EXPECT_FALSE(helpers::isEqualCaseInsensitive("Ab", "Abc"));
    // The last argument asks for a match at the start: "ABC" sits at index 1 of "xabc", so it is
    // found with false and missed with true.
    EXPECT_TRUE(helpers::caseInsensitiveFind("xabc", "ABC", false));
    EXPECT_FALSE(helpers::caseInsensitiveFind("xabc", "ABC", true));
    EXPECT_TRUE(helpers::caseInsensitiveFind("Abcabc", "ABC", true));
    EXPECT_TRUE(helpers::caseInsensitiveFind("abc", "", true));
    EXPECT_FALSE(helpers::caseInsensitiveFind("ab", "abc", false));

    EXPECT_TRUE(helpers::starts_with("prefix.rest", "prefix"));
    EXPECT_TRUE(helpers::starts_with("", ""));
    EXPECT_FALSE(helpers::starts_with("pre", "prefix"));

    std::string mixed = "MiXeD 1\xc3\xa9";
    EXPECT_EQ(helpers::toUpper(mixed), "MIXED 1\xc3\xa9");  // bytes beyond ASCII untouched
    EXPECT_EQ(helpers::toLower(mixed), "mixed 1\xc3\xa9");
}

TEST(HelperFunctions, EnumMapperMapsNamesToTheirIndex) {
    enum class Kind { Equity, Bond, Index };
    // The order must follow the enumerators, since a name's position becomes its value: "BOND" is
    // at index 1, which is Kind::Bond. The lookup minds case.
    static const std::string names[] = {"EQUITY", "BOND", "INDEX"};
    const helpers::EnumMapper<const std::string, Kind> mapper(names, Kind::Index);
    EXPECT_EQ(mapper.find("BOND"), Kind::Bond);
    EXPECT_EQ(mapper.find("INDEX"), Kind::Index);
    EXPECT_FALSE(mapper.find("bond").has_value());
    EXPECT_EQ(mapper.get("nothing", Kind::Equity), Kind::Equity);
    // A name listed twice reads as its later index.
    enum class Slot { First, Middle, Again };
    static const std::string repeated[] = {"", "MID", ""};
    const helpers::EnumMapper<const std::string, Slot> slots(repeated, Slot::Again);
    EXPECT_EQ(slots.find(""), Slot::Again);
    EXPECT_EQ(slots.find("MID"), Slot::Middle);
    EXPECT_EQ(helpers::toString(3.25), "3.25");
}
