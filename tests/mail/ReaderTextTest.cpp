#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Regex.h"
#include "platform/text/Utf16.h"
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"
#include "src/mail/reader/F2MessagePlainTextLinkScanner.h"
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"

namespace {

using platform::text::Range;

TEST(AttachmentSizeTextTest, BytesKilobytesMegabytes) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0B"}, {-5, "-5B"}, {10239, "10239B"}, {10240, "10KB"}, {1048575, "1024KB"}, {1048576, "1.0MB"}, {15728640, "15.0MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(F2MessageAttachmentSizeFormatter::stringByFormattingSize(bytes), text) << bytes;
    }
}

// Line breaks inside web addresses go; everything around them stays.
TEST(PlainTextWebLinkTest, JoinsBrokenAddressesOnly) {
    struct Case {
        std::string in, out;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"see http://exa\nmple.com/a now", "see http://example.com/a now", true},
        {"x https://a.b/\r\nc\r\nd y", "x https://a.b/cd y", true},
        {"go www.example.com. next", "go www.example.com. next", false},
        {"go www.example.com<GO> next", "go www.example.com<GO> next", false},
        {"at http://a.b/c\nword and", "at http://a.b/cword and", true},
        {"at http://a.b/c\n more", "at http://a.b/c more", true},
        {"end http://a.b/c\n", "end http://a.b/c\n", false},
        {"HTTP://A.B/\nC x", "HTTP://A.B/C x", true},
        {"no links here\nat all", "no links here\nat all", false},
        {"", "", false},
        {"{ABC US Equity <GO>} www.a.com/\u2028b x", "{ABC US Equity <GO>} www.a.com/b x", true},
    };
    for (const auto& c : cases) {
        bool changed = true;
        EXPECT_EQ(F2MessagePlainTextWebLinkUtil::stringByReplacingNewLineInWebLinks(c.in, &changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST(PlainTextLinkScannerTest, ShortStyleLinksAndUrlTexts) {
    const std::string text = "Read www.Example.com/x<GO> and http://a.b/c\nd. Also {ABC US Equity <GO>}";
    const auto links = F2MessagePlainTextLinkScanner::shortStyleWebLinks(text);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(platform::text::substring(text, links[0].range), "www.Example.com/x");
    EXPECT_EQ(links[0].urlText, "http://www.Example.com/x");
    EXPECT_EQ(platform::text::substring(text, links[1].range), "http://a.b/c\nd");
    EXPECT_EQ(links[1].urlText, "http://a.b/cd");
    EXPECT_EQ(F2MessagePlainTextLinkScanner::urlTextFromRange(" WWW.x.y\n", {0, 9}, false), "http://WWW.x.y");
}

// The one-pass address finder agrees with the expression on the cases that matter, and stays
// linear where the expression engine retries every start of a long run.
TEST(PlainTextLinkScannerTest, EmailAddressesMatchTheExpression) {
    const auto expression = platform::text::Regex::create("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    const std::vector<std::string> cases = {
        "mail anna@example.com now",
        "a@b.com.x@y.org",
        "x@y.toolong z@w.io",
        "no at here",
        "@example.com",
        "user@host",
        "first.last+tag@sub.domain.co.uk, second@x.de",
        "\xC3\xA9t\xC3\xA9 bob@stone.test",
        "a@b.c1.de",
        "a@b..cc",
    };
    for (const auto& text : cases) {
        std::vector<Range> expected;
        for (const auto& m : expression->allMatches(text)) expected.push_back(m.range());
        const auto found = F2MessagePlainTextLinkScanner::emailAddressRanges(text);
        ASSERT_EQ(found.size(), expected.size()) << text;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].location, expected[i].location) << text;
            EXPECT_EQ(found[i].length, expected[i].length) << text;
        }
    }
    const std::string run(300000, 'a');
    EXPECT_TRUE(F2MessagePlainTextLinkScanner::emailAddressRanges(run + " x@y.zz").size() == 1);
}

}  // namespace
