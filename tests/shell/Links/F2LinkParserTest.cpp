/*
 * Checks how braced commands are found in plain and HTML text, turned into link objects and
 * filtered by a command manager. Expected links are written as LinkRow tables and compared whole,
 * including their order. The hand-written scan is also held against a regular expression that
 * serves as its reference. The last tests cover validation, the values derived from a link and the
 * removal of the GO tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Regex.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// Takes commands whose mnemonic is one of its words (case ignored).
class WordParser : public F2CommandParser {
public:
    explicit WordParser(std::vector<std::string> words) : F2CommandParser({}), words_(std::move(words)) {}
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic(words_); }

private:
    std::vector<std::string> words_;
};

std::shared_ptr<F2CommandManager> managerTaking(std::vector<std::string> words) {
    auto manager = F2CommandManager::create({});
    manager->registerParser(std::make_shared<WordParser>(std::move(words)));
    return manager;
}

// The compared fields of a link. Location and length count UTF-16 units: in "😀{IBM}" the emoji
// takes two and the brace one, so IBM starts at 3.
struct LinkRow {
    std::size_t location;
    std::size_t length;
    std::string text;
    std::string display;
    std::uint32_t index;
};

std::vector<LinkRow> rows(const std::vector<std::shared_ptr<F2CommandLink>>& links) {
    std::vector<LinkRow> out;
    for (const auto& l : links) out.push_back({l->linkRange().location, l->linkRange().length, l->linkText(), l->displayText(), l->linkIndex()});
    return out;
}

// Needed by EXPECT_EQ to compare vectors of rows.
bool operator==(const LinkRow& a, const LinkRow& b) {
    return a.location == b.location && a.length == b.length && a.text == b.text && a.display == b.display &&
           a.index == b.index;
}

// GoogleTest finds this by argument lookup and prints readable rows, not raw bytes, when a
// comparison fails.
void PrintTo(const LinkRow& r, std::ostream* os) {
    *os << "{" << r.location << "," << r.length << ",'" << r.text << "','" << r.display << "'," << r.index << "}";
}

TEST(F2LinkParser, FindsBracedCommandsInPlainAndHtmlText) {
    auto parser = F2LinkParser::create(nullptr);
    struct Case {
        const char* text;
        bool html;
        std::vector<LinkRow> links;
    };
    // Leading spaces are skipped but trailing ones kept: "{ DES }" gives "DES " at 2. One line
    // break inside braces is allowed, two are not, and a refused command uses up no index, so {ü}
    // gets 1. In HTML a command split by a break yields one link per piece, each with the full
    // text but its own display part: "AAPL US" at 1 and "Equity DES" at 13. Entities are decoded
    // in the text and left as they are in the display.
    const Case cases[] = {
        {"see {DES} now", false, {{5, 3, "DES", "DES", 0}}},
        {"{ DES }", false, {{2, 4, "DES ", "DES ", 0}}},
        {"{<GO>} {} { } {{x}", false, {{16, 1, "x", "x", 0}}},
        {"{a\nb} {a\nb\nc} {ü}", false, {{1, 3, "a\nb", "a\nb", 0}, {15, 1, "ü", "ü", 1}}},
        {"{AAPL US<br/>Equity DES}", true,
         {{1, 7, "AAPL US Equity DES", "AAPL US", 0}, {13, 10, "AAPL US Equity DES", "Equity DES", 1}}},
        {"{a</p><p>b} {a<br/>b<br/>c} {T &amp; C}", true,
         {{1, 1, "a b", "a", 0}, {9, 1, "a b", "b", 1}, {29, 9, "T & C", "T &amp; C", 2}}},
        {"😀{IBM}", false, {{3, 3, "IBM", "IBM", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The false argument turns validation off; this parser has no manager, and without one
        // isValidLink refuses even DES.
        EXPECT_EQ(rows(parser->linksInString(c.text, false, c.html)), c.links);
    }
}

TEST(F2LinkParser, LinearScanFindsWhatTheExpressionFinds) {
    // Group 1 starts at the first word character after any spaces and, being greedy, takes
    // trailing spaces with it. No brace may occur inside, so "{a{b}c}" yields just "b", at 3.
    const auto regex = platform::text::Regex::create(R"(\{ *([\w][^\{\}]*) *\})",
                                                     platform::text::Regex::Options::caseInsensitive |
                                                         platform::text::Regex::Options::dotAll);
    // Covers nested, unclosed and stray braces, tabs and line breaks, a no-break space, and
    // non-ASCII characters in first place, where scan and expression could disagree on what a word
    // character is.
    const char* texts[] = {
        "plain", "{a}{b}", "{{a}}", "{ {a} }", "{a{b}c}", "{  _x  } tail {", "x{ é\u0301 }y", "{-a} {a-}",
        "{\u0663} {\u00b7} {\u203f}", "}{a}{", "{a\n}{\tb}", "{ \u00a0a}", "{a}}}{{b",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<std::pair<std::size_t, std::string>> expected;
        for (const auto& m : regex->allMatches(text)) expected.emplace_back(m.range(1).location, m.group(1));
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const auto& m : F2LinkParser::bracedCommands(text)) found.emplace_back(m.range.location, m.text);
        EXPECT_EQ(found, expected);
    }
}

TEST(F2LinkParser, ValidationKeepsIndexesAndCommandsComeFromTheManager) {
    auto manager = managerTaking({"DES"});
    auto parser = F2LinkParser::create(manager);
    const auto links = parser->linksInString("{GP} and {IBM US Equity DES}");
    ASSERT_EQ(links.size(), 1u);
    // GP was dropped by validation but had already taken index 0. An index is thus the position
    // among the commands found, not in the returned list.
    EXPECT_EQ(links[0]->linkIndex(), 1u);
    ASSERT_NE(links[0]->linkCommand(), nullptr);
    EXPECT_EQ(links[0]->linkCommand()->mnemonic(), "DES");
    EXPECT_EQ(links[0]->linkURLString(), "kxa://IBM%20US%20Equity%20DES");
    EXPECT_EQ(links[0]->linkIndexString(), "1");
    EXPECT_EQ(links[0]->description(), "LINK{IBM US Equity DES}");
    EXPECT_TRUE(parser->isValidLink("des"));
    EXPECT_FALSE(F2LinkParser::create(nullptr)->isValidLink("DES"));
    // A link taken without validation and without a manager has no command, so callers must be
    // ready for null.
    EXPECT_EQ(F2LinkParser::create(nullptr)->linksInString("{DES}", false)[0]->linkCommand(), nullptr);
}

TEST(F2LinkParser, StripGo) {
    // Only the tag goes, in any letter case; the space before it stays.
    EXPECT_EQ(F2LinkParser::stripGoFrom("DES <Go>"), "DES ");
    // The entity form of the brackets is recognised too, even with the two ends in different case.
    EXPECT_EQ(F2LinkParser::stripGoFrom("DES&LT;go&gt;"), "DES");
    // GO without brackets is ordinary text and is left alone.
    EXPECT_EQ(F2LinkParser::stripGoFrom("GO"), "GO");
}

}  // namespace
