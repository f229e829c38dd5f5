#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/diagnostics/autolog/AutoLoggingParser.h"
#include "src/diagnostics/autolog/AutoLoggingTree.h"
#include "src/diagnostics/autolog/F2AutoLoggingTest.h"
#include "src/diagnostics/autolog/ParseInfo.h"

namespace {

struct Reports {
    std::vector<std::pair<std::string, std::string>> errors;  // (text, rule name)
    AutoLoggingParser::ErrorSink sink() {
        return [this](const std::string& text, const std::string& name) { errors.emplace_back(text, name); };
    }
};

// The tree as text: leaves by their pattern, operators in parentheses, "!" for negation.
std::string shape(const ParseTreeNode& node) {
    static const char* names[] = {"", "AND", "OR", "XOR", "THEN"};
    std::string out = node.type == ParseTreeNode::Leaf ? node.leaf->pattern
                                                       : "(" + shape(*node.left) + " " + names[node.type] + " " + shape(*node.right) + ")";
    return node.negated ? "!" + out : out;
}

std::string rule(const std::string& expression) { return "ON:" + expression + ":3s,1h"; }
std::string leaf(const char* pattern) { return std::string("match(regex:\"") + pattern + "\")"; }

}  // namespace

TEST(RuleLanguageTest, SelfTestReportsNoFailures) {
    Reports reports;
    EXPECT_EQ(F2AutoLoggingTest::testAll(reports.sink()), 0);
    // Only the refused grammar cases reported, each under the name "test".
    EXPECT_EQ(reports.errors.size(), 3u);
    for (const auto& [text, name] : reports.errors) EXPECT_EQ(name, "test");
}

TEST(RuleLanguageTest, FieldsPrecedenceAndScanning) {
    Reports reports;
    auto info = AutoLoggingParser::parseRule("on:MATCH(Regex:\"hello\",count:3,level:error|Warn):2m,1D", "r", reports.sink());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->onOff, 1);
    EXPECT_EQ(info->interval, 120);
    EXPECT_EQ(info->holdOff, 86400);
    EXPECT_EQ(info->tree->leaf->count, 3);
    EXPECT_EQ(info->tree->leaf->levelMask, 6);

    struct Case {
        std::string expression;
        std::string tree;
    };
    const Case cases[] = {
        {leaf("A") + " AND " + leaf("B") + " OR " + leaf("C"), "((A AND B) OR C)"},
        {leaf("A") + " OR " + leaf("B") + " AND " + leaf("C"), "(A OR (B AND C))"},
        {leaf("A") + " THEN " + leaf("B") + " OR " + leaf("C"), "(A THEN (B OR C))"},
        {leaf("A") + " XOR " + leaf("B") + " OR " + leaf("C"), "((A XOR B) OR C)"},
        {leaf("A") + " OR " + leaf("B") + " XOR " + leaf("C"), "((A OR B) XOR C)"},
        {leaf("A") + " THEN " + leaf("B") + " THEN " + leaf("C"), "((A THEN B) THEN C)"},
        {"NOT " + leaf("A") + " AND " + leaf("B"), "(!A AND B)"},
        {"garbageX " + leaf("A"), "A"},  // letters that are no keyword are skipped
        // Nesting is bounded by the rule's length alone, and brackets inside a pattern are text.
        {std::string(900, '(') + leaf("A") + std::string(900, ')'), "A"},
        {"NOT(" + std::string(300, '(') + leaf("A") + " AND " + leaf("B") + std::string(301, ')') + " OR " + leaf("C"), "(!(A AND B) OR C)"},
        {leaf(("[" + std::string(210, '(') + "]").c_str()), "[" + std::string(210, '(') + "]"},
        {leaf("a\nb"), "a\nb"},  // a line break may stand inside a pattern
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        auto parsed = AutoLoggingParser::parseRule(rule(c.expression), "r", reports.sink());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(shape(*parsed->tree), c.tree);
    }
    EXPECT_TRUE(reports.errors.empty());
}

// The error text points at the offending token; limits refuse oversized input with their message.
TEST(RuleLanguageTest, ErrorsNameTheTokenAndLimitsAreEnforced) {
    struct Case {
        std::string text;
        std::string expected;  // whole text, or the first line when it ends in "..."
    };
    const std::string longPattern(256, 'a');
    const Case cases[] = {
        {"ON,match(regex:\"hello\",count:50,level:DEBUG):3s,1h",
         "Syntax error on line 1, at or near ',':\nON,match(regex:\"hello\",count:50,level:DEBUG):3s,1h\n  ^\n"},
        {"ON:match(regex:\"hello\",count:50,level:DEBUG):3s,1h",
         "Count too high (maximum value is 10) on line 1, at or near '50':\nON:match(regex:\"hello\",count:50,level:DEBUG):3s,1h\n"
         "                             ^^\n"},
        {"ON:\nmatch(regex:\"x\"):1.5h,1h", "Syntax error on line 2, at or near '.':\nmatch(regex:\"x\"):1.5h,1h\n                  ^\n"},
        {rule(leaf(longPattern.c_str())), "Pattern too long (maximum value is 255) on line 1..."},
        {rule(leaf("(unclosed")), "Invalid regular expression on line 1..."},
        {std::string(1998, ' '), "Rule too large on line 1..."},
        {rule(leaf("A")) + " 5", "Syntax error on line 1..."},
        // At the end of the text the error points at the last token read.
        {"ON:match(regex:\"x\"):3s,1", "Syntax error on line 1, at or near '1':\nON:match(regex:\"x\"):3s,1\n                       ^\n"},
        {rule("(" + leaf("A")), "Syntax error on line 1, at or near ':':..."},
        {rule(leaf("A") + ")"), "Syntax error on line 1, at or near ')':..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        Reports reports;
        EXPECT_FALSE(AutoLoggingParser::parseRule(c.text, "named", reports.sink()));
        ASSERT_EQ(reports.errors.size(), 1u);
        const auto& [text, name] = reports.errors[0];
        EXPECT_EQ(name, "named");
        EXPECT_LE(text.size(), AutoLoggingParser::kMaxErrorBytes);
        if (c.expected.ends_with("...")) {
            const std::string prefix = c.expected.substr(0, c.expected.size() - 3);
            EXPECT_EQ(text.substr(0, prefix.size()), prefix);
        } else {
            EXPECT_EQ(text, c.expected);
        }
    }
}

TEST(RuleLanguageTest, TruncationKeepsCharactersWhole) {
    EXPECT_EQ(AutoLoggingParser::truncateUtf8("abc", 5), "abc");
    EXPECT_EQ(AutoLoggingParser::truncateUtf8("ab\xC3\xA9", 3), "ab");  // "é" would be cut in two
    EXPECT_EQ(AutoLoggingParser::truncateUtf8("ab\xC3\xA9", 4), "ab\xC3\xA9");
}

// A ".*text.*" leaf is decided by a plain search when the line allows it; the answer is always
// the expression's own.
TEST(RuleLanguageTest, PlainContainmentAgreesWithTheExpression) {
    Reports reports;
    auto fast = AutoLoggingParser::parseRule(rule(leaf(".*h\xC3\xA9llo w.*")), "r", reports.sink());
    auto slow = AutoLoggingParser::parseRule(rule(leaf(".*h\xC3\xA9llo w.*")), "r", reports.sink());
    ASSERT_TRUE(fast && slow);
    ASSERT_TRUE(fast->tree->leaf->containedText);
    slow->tree->leaf->containedText.reset();
    EXPECT_FALSE(AutoLoggingParser::parseRule(rule(leaf(".*a.b.*")), "r", reports.sink())->tree->leaf->containedText);
    const char* lines[] = {"say h\xC3\xA9llo world", "hello world", "h\xC3\xA9llo w", "a\nh\xC3\xA9llo w", "h\xC3\xA9llo w\r",
                           "h\xC3\xA9llo w\xE2\x80\xA8", "h\xC3\xA9llo w\xC2\x85", "h\xC3\xA9llo w\t ok", ""};
    double now = 1.0e9;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        now += 100;  // past the window: each line is judged alone
        EXPECT_EQ(AutoLoggingTree::matchTree(*fast->tree, 3, 30, line, now), AutoLoggingTree::matchTree(*slow->tree, 3, 30, line, now));
    }
}
