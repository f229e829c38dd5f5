/*
 * Checks how ParsingBlackBox turns a typed news command into criteria, a set of query element
 * names with their values. The table test sends each command through parse, which hands the parser
 * the upper-cased text together with the words tokensOf splits from it, and compares the whole
 * result. The other tests cover the refusal of a command without its topic, directly and through
 * the article list ids, then the brace helpers and the table of page symbols.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/news/NewsArticleType.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

using F2::News::ParsingBlackBox;
using Criteria = ParsingBlackBox::Criteria;

// The words of a command as the article list ids hand them over: upper case, the mnemonic first.
std::vector<std::string> tokensOf(const std::string& text) {
    std::vector<std::string> tokens;
    std::string upper = text;
    helpers::toUpper(upper);
    std::size_t start = 0;
    // Splits at each single blank. Two blanks in a row give an empty word between them, and a
    // trailing blank gives an empty last word, because start then equals the size and substr
    // returns an empty string.
    while (start <= upper.size()) {
        const auto blank = upper.find(' ', start);
        tokens.push_back(upper.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return tokens;
}

// Builds a fresh parser for each call, so no case can depend on the one before it.
Criteria parse(int type, const std::string& text) {
    std::string upper = text;
    helpers::toUpper(upper);
    return ParsingBlackBox().canParseWithoutPrefix(type, upper, tokensOf(text));
}

TEST(NewsCommandGrammarTest, WordsBecomeTheQueryElementsOfEachType) {
    using namespace F2::News;
    // An element with an empty list still counts: RSE TOPIC:OIL must keep KEYWORDS: without words
    // beside SUBJECT:. For READ, 1W is taken as the range ONE_WEEK, while XYZ is no range, so it
    // becomes the tail and the range falls back to EIGHT_HOURS. The expression after a bare colon
    // runs to its matching brace, so TAIL:C stays inside it and only the later TAIL:X starts an
    // element.
    const struct {
        int type;
        const char* text;
        Criteria expected;
    } cases[] = {
        {RSE, "RSE OIL PRICES", {{"KEYWORDS:", {"OIL PRICES"}}}},
        {BRC, "BRC OIL PRICES", {{"TAIL:", {"OIL PRICES"}}}},
        {RSE, "RSE TOPIC:OIL", {{"KEYWORDS:", {}}, {"SUBJECT:", {"OIL"}}}},
        {RSE, "RSE COMPANY:XYZ US EQUITY TAIL:MERGER",
         {{"KEYWORDS:", {}}, {"COMPANY:", {"XYZ US Equity"}}, {"TAIL:", {"MERGER"}}}},
        {RSE, "RSE COMPANY:NOTATICKER", {{"KEYWORDS:", {}}, {"COMPANY:", {}}}},
        {RSE, "RSE :(A AND (B OR TAIL:C)) TAIL:X", {{"KEYWORDS:", {}}, {"SQRL:", {"A AND (B OR TAIL:C)"}}, {"TAIL:", {"X"}}}},
        {RSE, "RSE COMPANY:", {{"KEYWORDS:", {}}, {"COMPANY:", {}}}},
        {NSE, "NSE OIL WIRE:BN WIRE:AP", {{"TAIL:", {"OIL"}}, {"WIRE:", {"BN", "AP"}}}},
        {NSE, "NSE", {{"TAIL:", {}}}},
        {READ, "READ", {{"RANGE:", {"EIGHT_HOURS"}}}},
        {READ, "READ 1W", {{"RANGE:", {"ONE_WEEK"}}}},
        {READ, "READ XYZ", {{"RANGE:", {"EIGHT_HOURS"}}, {"TAIL:", {"XYZ"}}}},
        {MNI, "MNI OIL 1D", {{"RANGE:", {"ONE_DAY"}}, {"SUBJECT:", {"OIL"}}}},
        {NI, "NI OIL PRICES", {{"SUBJECT:", {"OIL PRICES"}}}},
        // The command date reads day first.
        {NH, "NH ABC 31/12/13", {{"DATE:", {"31/12/13"}}, {"TAIL:", {"ABC"}}}},
        {NH, "NH ABC TODAY", {{"DATE:", {"TODAY"}}, {"TAIL:", {"ABC"}}}},
        {BKMK, "BKMK 31/12/13", {{"TAIL:", {"31/12/13"}}}},
        {MIS, "MIS", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.type, c.text), c.expected) << c.text;
}

TEST(NewsCommandGrammarTest, ATopicListWithoutItsTopicIsRefused) {
    for (const char* text : {"NI", "MNI"}) {
        // A parse that returns is the failure here. ADD_FAILURE records it without leaving the
        // loop, so the second word is still tried.
        try {
            parse(F2::News::NI, text);
            ADD_FAILURE() << text << " parsed";
        } catch (const ParsingBlackBox::CommandException& e) {
            EXPECT_EQ(e.reason(), "Invalid News Command. Please supply a tail to the News command");
        }
    }
    // Bound, the article list ids give such a command no query rather than the failure.
    F2NewsArticleListIdSlots::setParsingBlackBox(std::make_shared<ParsingBlackBox>());
    const auto id = F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::create("NI"));
    EXPECT_EQ(id.find("query"), nullptr);
    const auto oil = F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::create("NI OIL"));
    ASSERT_NE(oil.find("query"), nullptr);
    // The slot is static and outlives this test, so the parser is taken out again.
    F2NewsArticleListIdSlots::setParsingBlackBox(nullptr);
}

TEST(NewsCommandGrammarTest, BracesAndPageSymbols) {
    EXPECT_EQ(ParsingBlackBox::braceDiff("((a)"), 1);
    EXPECT_EQ(ParsingBlackBox::braceDiff(")"), -1);
    // One brace goes from each end, and only when both are there. The two need not belong
    // together: "(A) OR (B)" becomes "A) OR (B", while "(A" is left as it is.
    for (const auto& [given, stripped] : std::vector<std::pair<std::string, std::string>>{
             {"(A)", "A"}, {"(A) OR (B)", "A) OR (B"}, {"(A", "(A"}, {"", ""}, {"()", ""}}) {
        std::string text = given;
        ParsingBlackBox::stripBrace(text);
        EXPECT_EQ(text, stripped) << given;
    }
    const F2NewsCategories categories;
    EXPECT_EQ(categories.newsCategoriesMapFromCommandToSymbol("TOPW"), "WW");
    EXPECT_EQ(categories.newsCategoriesMapFromCommandToSymbol("TOPK"), "KO");
    // The lookup is case-sensitive, and a miss gives nullopt rather than an empty symbol.
    EXPECT_EQ(categories.newsCategoriesMapFromCommandToSymbol("topw"), std::nullopt);
    EXPECT_EQ(categories.newsCategoriesMapFromCommandToSymbol("NOPE"), std::nullopt);
    // Pins the size of the table and its first row, so adding a row or changing the start of the
    // order has to be reflected here.
    EXPECT_EQ(F2NewsCategories::rows().size(), 134u);
    EXPECT_EQ(F2NewsCategories::rows().front().first, "TOPW");
}

}  // namespace
