#include "platform/text/Regex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/text/RegexError.h"

namespace {

using platform::text::Range;
using platform::text::Regex;
using platform::text::RegexError;

TEST(Regex, WholeMatchDiffersFromFind) {
    const auto digits = Regex::create("\\d+");
    EXPECT_TRUE(digits->matches("123"));
    EXPECT_FALSE(digits->matches("a123"));
    EXPECT_FALSE(digits->matches(""));
    const auto found = digits->firstMatch("a123b45");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->range(), (Range{1, 3}));
    EXPECT_EQ(found->group(), "123");
    EXPECT_FALSE(digits->firstMatch("none"));
}

TEST(Regex, GroupRangesCountUtf16UnitsAroundEmoji) {
    // s0 a1 y2 _3 h4 i5 _6 😀7-8 😀9-10 _11 4 12 2 13
    const auto re = Regex::create("(\\w+) (\U0001F600+) (\\d+)(x)?");
    EXPECT_EQ(re->numberOfCaptureGroups(), 4u);
    const auto m = re->firstMatch("say hi \U0001F600\U0001F600 42");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->numberOfRanges(), 5u);
    EXPECT_EQ(m->range(0), (Range{4, 10}));
    EXPECT_EQ(m->range(1), (Range{4, 2}));
    EXPECT_EQ(m->range(2), (Range{7, 4}));
    EXPECT_EQ(m->range(3), (Range{12, 2}));
    EXPECT_EQ(m->range(4), Range{});  // the optional group took no part
    EXPECT_EQ(m->group(0), "hi \U0001F600\U0001F600 42");
    EXPECT_EQ(m->group(2), "\U0001F600\U0001F600");
    EXPECT_EQ(m->group(4), "");
}

TEST(Regex, AllMatchesAndCountUseUnicodeClasses) {
    // a0 b1 _2 😀3-4 _5 c6 d7 _8 é9
    const auto letters = Regex::create("\\p{L}+");
    const auto all = letters->allMatches("ab \U0001F600 cd \u00e9");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].range(), (Range{0, 2}));
    EXPECT_EQ(all[1].range(), (Range{6, 2}));
    EXPECT_EQ(all[2].range(), (Range{9, 1}));
    EXPECT_EQ(all[2].group(), "\u00e9");
    EXPECT_EQ(letters->numberOfMatches("ab \U0001F600 cd \u00e9"), 3u);
    EXPECT_EQ(Regex::create("x*")->numberOfMatches("ab"), 3u);  // empty matches advance
}

TEST(Regex, FirstMatchWithinRange) {
    const auto re = Regex::create("\\d");
    const auto m = re->firstMatch("1a2\U0001F6003", Range{1, 4});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->range(), (Range{2, 1}));
    EXPECT_FALSE(re->firstMatch("1a2\U0001F6003", Range{3, 2}));
    EXPECT_THROW(re->firstMatch("12", Range{1, 2}), std::out_of_range);
}

TEST(Regex, Options) {
    EXPECT_TRUE(Regex::create("abc", Regex::Options::caseInsensitive)->matches("AbC"));
    EXPECT_FALSE(Regex::create("abc")->matches("AbC"));
    EXPECT_FALSE(Regex::create("^b$")->firstMatch("a\nb"));
    EXPECT_TRUE(Regex::create("^b$", Regex::Options::multiline)->firstMatch("a\nb"));
    EXPECT_FALSE(Regex::create("a.b")->matches("a\nb"));
    EXPECT_TRUE(Regex::create("a.b", Regex::Options::dotAll)->matches("a\nb"));
    EXPECT_TRUE(Regex::create("a.b", Regex::Options::literal)->matches("a.b"));
    EXPECT_FALSE(Regex::create("a.b", Regex::Options::literal)->matches("axb"));
    // Unicode word boundaries: a decimal number is one word, guillemets are none.
    EXPECT_TRUE(Regex::create("\\b14")->firstMatch("3.14"));
    EXPECT_FALSE(Regex::create("\\b14", Regex::Options::unicodeWordBoundaries)->firstMatch("3.14"));
    EXPECT_TRUE(Regex::create("\\br", Regex::Options::unicodeWordBoundaries)->firstMatch("«r»"));
}

TEST(Regex, ReplaceAllWithTemplates) {
    const auto re = Regex::create("(\\w+)@(\\w+)");
    EXPECT_EQ(re->replaceAll("me@home, you@work", "$2 at $1"), "home at me, work at you");
    EXPECT_EQ(re->replaceAll("me@home", "\\$1 [$0]"), "$1 [me@home]");
    EXPECT_EQ(re->replaceAll("no address", "$1"), "no address");
    EXPECT_EQ(re->replaceAll("a@b", Regex::escapedTemplate("$1\\")), "$1\\");
    EXPECT_EQ(Regex::create("\U0001F600")->replaceAll("x\U0001F600y\U0001F600", "-"), "x-y-");
    EXPECT_THROW(re->replaceAll("a@b", "$9"), RegexError);
}

TEST(Regex, BadPatternsReportIcusReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"(ab", "U_REGEX_MISMATCHED_PAREN"},
        {"[ab", "U_REGEX_MISSING_CLOSE_BRACKET"},
        {"a{2,1}", "U_REGEX_MAX_LT_MIN"},
        {"*a", "U_REGEX_RULE_SYNTAX"},
        {"\\p{NoSuchProperty}", "U_REGEX_PROPERTY_SYNTAX"},
    };
    for (const auto& [pattern, code] : cases) {
        try {
            Regex::create(pattern);
            ADD_FAILURE() << pattern << " compiled";
        } catch (const RegexError& e) {
            EXPECT_EQ(e.code(), code) << pattern;
            EXPECT_NE(std::string(e.what()).find(code), std::string::npos) << e.what();
        }
    }
}

TEST(Regex, EscapedPatternMatchesTheTextLiterally) {
    const std::string literal = "a.b*c (1+1)?[x] {2} ^$ | \\ # - /";
    const auto re = Regex::create(Regex::escapedPattern(literal));
    EXPECT_TRUE(re->matches(literal));
    EXPECT_FALSE(re->matches("aXb*c (1+1)?[x] {2} ^$ | \\ # - /"));
}

TEST(Regex, OneCompiledPatternServesSeveralThreads) {
    const auto re = Regex::create("(\\d+)-(\\p{L}+)");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const std::string number = std::to_string(t * 1000 + i);
                const auto m = re->firstMatch("\U0001F600 " + number + "-\u00e9t\u00e9");
                if (!m || m->group(1) != number || m->group(2) != "\u00e9t\u00e9" || m->range(1).location != 3) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A catastrophic pattern on a long subject stops at the work limit instead of running on.
TEST(Regex, WorkLimitEndsARunawayMatch) {
    const auto re = Regex::create("(a+)+$");
    re->setWorkLimit(10);
    const std::string subject = std::string(40, 'a') + "!";
    EXPECT_THROW((void)re->matches(subject), RegexError);
    EXPECT_TRUE(re->matches("aaaa")) << "ordinary subjects are unaffected";
}

}  // namespace
