// The styled text of editable page content: reading HTML, writing it back so that it reads the
// same, and the edits the editor makes (insert, erase, styles, words).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

using platform::ui::RichText;
using platform::ui::RichTextPosition;
using platform::ui::RichTextStyle;

namespace {

// The text with its styles spelled out: "*bold*", "/italic/", "_underline_", "[link|text]",
// paragraphs joined by "|".
std::string spelled(const RichText& text) {
    std::string out;
    for (std::size_t p = 0; p < text.paragraphCount(); ++p) {
        if (p > 0) out += "|";
        for (const auto& run : text.paragraph(p)) {
            std::string piece = run.text;
            if (run.style.underline) piece = "_" + piece + "_";
            if (run.style.italic) piece = "/" + piece + "/";
            if (run.style.bold) piece = "*" + piece + "*";
            if (!run.style.link.empty()) piece = "[" + run.style.link + " " + piece + "]";
            out += piece;
        }
    }
    return out;
}

}  // namespace

TEST(RichTextTest, HtmlReadsIntoParagraphsOfStyledRuns) {
    const struct {
        const char* html;
        const char* text;
        bool lossless;
    } cases[] = {
        {"", "", true},
        {"plain", "plain", true},
        {"<div>one</div><div>two</div>", "one|two", true},
        {"<div>a<br></div>", "a", true},  // a break that ends a block adds no line
        {"<div>a</div><div><br></div><div>b</div>", "a||b", true},
        {"a<br>b<br><br>c", "a|b||c", true},
        {"<p>Chart <b>attached</b>, <i>see</i> <u>this</u></p>", "Chart *attached*, /see/ _this_", true},
        {"<strong><em>both</em></strong>", "*/both/*", true},
        {"  lots   of\n\tblanks  ", "lots of blanks", true},
        {"a&nbsp;&nbsp;b&nbsp;", "a  b ", true},
        {"<a href=\"https://x.example/q\">Rates</a> <a href=\"javascript:alert(1)\">bad</a>", "[https://x.example/q Rates] bad", true},
        {"<script>alert(1)</script>kept<style>p{}</style>", "kept", false},
        {"<table><tr><td>cell</td></tr></table><img src=\"x.png\">", "cell", false},
        {"<blockquote>quoted</blockquote>", "quoted", false},
    };
    for (const auto& c : cases) {
        bool lossless = false;
        const auto text = RichText::fromHtml(c.html, &lossless);
        EXPECT_EQ(spelled(text), c.text) << c.html;
        EXPECT_EQ(lossless, c.lossless) << c.html;
        EXPECT_GE(text.paragraphCount(), 1u);
    }
}

TEST(RichTextTest, DeepNestingIsCutOffNotFollowed) {
    std::string html;
    for (int i = 0; i < 20000; ++i) html += "<b><i>";
    html += "deep";
    bool lossless = true;
    const auto text = RichText::fromHtml("top" + html, &lossless);
    EXPECT_EQ(text.paragraphText(0).rfind("top", 0), 0u);
    EXPECT_FALSE(lossless);
}

TEST(RichTextTest, WrittenHtmlReadsBackTheSameText) {
    RichText text;
    auto at = text.insertText({}, "  Lead and  two blanks ", {});
    at = text.insertText(at, "\nbold", RichTextStyle{true, false, false, {}});
    at = text.insertText(at, " both", RichTextStyle{true, true, true, {}});
    at = text.insertText(at, "\n\nlink & <tag>", RichTextStyle{false, false, false, "https://x.example/?a=1&b=\"2\""});
    const std::string html = text.html();
    EXPECT_EQ(html,
              "<div>&nbsp;&nbsp;Lead and &nbsp;two blanks&nbsp;</div><div><b>bold</b><b><i><u> both</u></i></b></div><div><br></div>"
              "<div><a href=\"https://x.example/?a=1&amp;b=&quot;2&quot;\">link &amp; &lt;tag&gt;</a></div>");
    bool lossless = false;
    EXPECT_EQ(RichText::fromHtml(html, &lossless), text);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(text.plainText(), "  Lead and  two blanks \nbold both\n\nlink & <tag>");
    EXPECT_EQ(RichText().html(), "<div><br></div>");
}

TEST(RichTextTest, EditsKeepRunsJoinedAndParagraphsWhole) {
    const RichTextStyle bold{true, false, false, {}};
    RichText text = RichText::fromHtml("<div>one <b>two</b> three</div><div>four</div>");
    // Erasing across a paragraph break joins the two; runs of one style join.
    text.erase({0, 4}, {0, 8});
    EXPECT_EQ(spelled(text), "one three|four");
    text.erase({0, 9}, {1, 0});
    EXPECT_EQ(spelled(text), "one threefour");
    // Insertion of styled text with a line feed splits the paragraph; the answer is after it.
    const auto after = text.insertText({0, 3}, " X\nY", bold);
    EXPECT_EQ(spelled(text), "one* X*|*Y* threefour");
    EXPECT_EQ(after, (RichTextPosition{1, 1}));
    // A slice and its reinsertion give back the text.
    const auto piece = text.slice({0, 2}, {1, 3});
    EXPECT_EQ(spelled(piece), "e* X*|*Y* t");
    text.erase({0, 2}, {1, 3});
    EXPECT_EQ(spelled(text), "onhreefour");
    text.insert({0, 2}, piece);
    EXPECT_EQ(spelled(text), "one* X*|*Y* threefour");
    // Styles over a range: on unless every character has it.
    EXPECT_TRUE(text.hasAttribute({0, 3}, {0, 5}, RichText::Attribute::Bold));
    EXPECT_FALSE(text.hasAttribute({0, 0}, {0, 5}, RichText::Attribute::Bold));
    text.setAttribute({0, 0}, {1, 1}, RichText::Attribute::Italic, true);
    EXPECT_EQ(spelled(text), "/one/*/ X/*|*/Y/* threefour");
    text.setAttribute({0, 0}, {1, 11}, RichText::Attribute::Bold, false);
    EXPECT_EQ(spelled(text), "/one X/|/Y/ threefour");
    EXPECT_EQ(text.styleAt({1, 1}).italic, true);   // the character before
    EXPECT_EQ(text.styleAt({1, 0}).italic, true);   // at the start, the one after
    EXPECT_EQ(text.styleAt({1, 2}).italic, false);
    // Positions past the text are clamped; a position inside a character moves to its start.
    EXPECT_EQ(text.clamp({9, 9}), text.end());
    RichText accents = RichText::fromPlainText("caf\xC3\xA9!");
    EXPECT_EQ(accents.clamp({0, 4}), (RichTextPosition{0, 3}));
    EXPECT_EQ(accents.next({0, 3}), (RichTextPosition{0, 5}));
    EXPECT_EQ(accents.previous({0, 5}), (RichTextPosition{0, 3}));
    EXPECT_EQ(accents.next(accents.end()), accents.end());
    EXPECT_EQ(text.previous({1, 0}), (RichTextPosition{0, 5}));
}

TEST(RichTextTest, WordsAroundAPosition) {
    const RichText text = RichText::fromPlainText("Noted, Ann's rate  is_ok");
    const struct {
        std::size_t at;
        const char* word;
    } cases[] = {
        {0, "Noted"}, {3, "Noted"}, {5, "Noted"},  // at a word's end, that word
        {7, "Ann's"}, {12, "Ann's"}, {13, "rate"}, {18, "  "}, {19, "is_ok"}, {24, "is_ok"},
    };
    for (const auto& c : cases) {
        const auto [from, to] = text.wordAt({0, c.at});
        EXPECT_EQ(text.slice(from, to).plainText(), c.word) << c.at;
    }
    EXPECT_EQ(RichText().wordAt({}).first, RichText().wordAt({}).second);
}
