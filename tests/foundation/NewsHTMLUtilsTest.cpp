/*
 * Checks the text edits made to a news story's HTML before it is shown: inserting a time stamp and
 * a style block, cutting trailers, codes and side paragraphs, and pulling out a research command.
 * The functions take a string and return a new one, working on patterns in the text and not on a
 * parsed document. Text in which the pattern does not occur comes back unchanged, or as no value
 * in the case of the command.
 */
#include "src/foundation/Utility/NewsHTMLUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

namespace {

// The tag must match the story markup to the letter, since the paragraph edits look for a
// paragraph of this class.
const std::string kNewsStoryOpen = R"(<p class="storySectionContent">)";

TEST(NewsHTMLUtils, InsertsAfterTheFirstTagOnly) {
    EXPECT_EQ(NewsHTMLUtils::stringByUpdatingHTMLString("<a><b></b><b></b>", "<b>", "X"), "<a><b>X</b><b></b>");
    // A missing tag leaves the text as it is; the insertion is not put at the start or end
    // instead.
    EXPECT_EQ(NewsHTMLUtils::stringByUpdatingHTMLString("<a></a>", "<b>", "X"), "<a></a>");
    EXPECT_EQ(NewsHTMLUtils::stringByUpdatingHTMLString("", "<b>", "X"), "");
}

// The text follows the current locale and zone, both process-wide, so the test sets them first.
// 14:07 becomes 02:07 PM, with two digits for day and hour.
TEST(NewsHTMLUtils, WritesTheTimeStampIntoItsElement) {
    platform::text::Locale::setCurrent(platform::text::Locale("en_US"));
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    const std::string html = R"(<div class="storyTimestamp" id="storyTimestampId"></div>)";
    // 2024-03-05 14:07:00 UTC, a Tuesday.
    const std::string result = NewsHTMLUtils::stringByUpdateingTimeStampWithHTMLString(html, platform::Date{1709647620});
    // Both settings are given back before the comparison, so that later tests do not inherit them.
    platform::text::Locale::setCurrent(std::nullopt);
    platform::text::TimeZone::setLocal(std::nullopt);
    EXPECT_EQ(result, R"(<div class="storyTimestamp" id="storyTimestampId">Tuesday, March 05, 2024 02:07 PM</div>)");
}

TEST(NewsHTMLUtils, InsertsTheScaledStyleBlockAfterHead) {
    // The sizes are single-precision products printed with six decimals, so 22.949999 appears
    // where exact arithmetic would give 22.95. Changing the order of the multiplications or the
    // type can change these digits. The second head tag shows that the block is inserted once.
    const std::string expected15 =
        "<html><head><style>\n"
        "    body{font-size: 22.949999px;}\n"
        "    .storyHeadline{font-size: 22.949999px;}\n"
        "    .storyTimestamp{font-size: 18.900000px;}\n"
        "    .storyMetaline{font-size: 18.900000px;}\n"
        "    .storyCaption{font-size: 18.900000px;}\n"
        "    .preformatted{font-size: 20.250000px;}\n"
        "    </style>\n"
        "</head><head></head></html>";
    EXPECT_EQ(NewsHTMLUtils::stringByUpdatingFontSizesWithHTMLString("<html><head></head><head></head></html>", 1.5f),
              expected15);
    const std::string one = NewsHTMLUtils::stringByUpdatingFontSizesWithHTMLString("<head>", 1.0f);
    EXPECT_NE(one.find("body{font-size: 15.299999px;}"), std::string::npos) << one;
    EXPECT_NE(one.find(".storyCaption{font-size: 12.599999px;}"), std::string::npos) << one;
    EXPECT_NE(one.find(".preformatted{font-size: 13.500000px;}"), std::string::npos) << one;
    // Without a head tag there is no place for the block, and the text stays as it was.
    EXPECT_EQ(NewsHTMLUtils::stringByUpdatingFontSizesWithHTMLString("<body></body>", 2.0f), "<body></body>");
}

TEST(NewsHTMLUtils, StripsTrailersResearchCodesAndPeripheralParagraphs) {
    // A pipe trailer needs six fields; it runs over line feeds up to the closing div, and a
    // closing p tag takes its place, while five fields or fewer stay. Research codes are QJ and
    // the upper-case words after it, so removal stops at Shares, which has lower-case letters.
    // Side paragraphs are known by their heading, topics or companies in either case. Only the
    // paragraph itself goes, so the line feeds on both sides of it remain.
    const struct {
        const char* name;
        // The edits share one signature, so a plain function pointer picks the one each row runs.
        std::string (*edit)(const std::string&);
        std::string html;
        std::string expected;
    } cases[] = {
        {"pipe trailer", NewsHTMLUtils::stringByRemovingPipeDelimitedTextFromHTMLString,
         "<div><p>Story text.</p>|A|B|C|D|E|F tail\nmore</div><div>|1|2|3</div>",
         "<div><p>Story text.</p></p></div><div>|1|2|3</div>"},
        {"five fields stay", NewsHTMLUtils::stringByRemovingPipeDelimitedTextFromHTMLString,
         "<div>|A|B|C|D|E</div>", "<div>|A|B|C|D|E</div>"},
        {"research codes", NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString,
         kNewsStoryOpen + "QJ AUTOS US Shares rose.</p>", kNewsStoryOpen + "Shares rose.</p>"},
        {"research codes after a line feed, three words", NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString,
         kNewsStoryOpen + "\nQJ A B C Text</p>", kNewsStoryOpen + "Text</p>"},
        {"lower-case codes stay", NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString,
         kNewsStoryOpen + "QJ autos us Shares rose.</p>", kNewsStoryOpen + "QJ autos us Shares rose.</p>"},
        {"peripheral paragraphs", NewsHTMLUtils::stringByRemovingPeripheralArticleText,
         "<p>Keep</p>" + std::string(R"(<p class="storySectionContent">TOPICS: <br/>Autos</p>)") +
             R"(<p class="storySectionContent">Companies: <br/>ABC US Equity</p>)" + "<p>Also</p>",
         "<p>Keep</p><p>Also</p>"},
        {"peripheral paragraphs on lines of their own", NewsHTMLUtils::stringByRemovingPeripheralArticleText,
         "<p>Keep</p>\n" + kNewsStoryOpen + "\ntopics: <br/>Autos, Trade\n</p>\n" + kNewsStoryOpen + "Other</p>",
         "<p>Keep</p>\n\n" + kNewsStoryOpen + "Other</p>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.edit(c.html), c.expected) << c.name;
}

TEST(NewsHTMLUtils, ExtractsTheResearchCommand) {
    // The command runs from QJ to the last end marker in the paragraph, not the first, so an
    // earlier marker is part of the result. The space before the final marker is kept, and the
    // line feed in front of QJ is not.
    EXPECT_EQ(NewsHTMLUtils::stringByExtractingQJCommandFromHtmlString(
                  "<div>" + kNewsStoryOpen + "\nQJ ABC US <GO> -0- x -0- end\n</p></div>"),
              std::optional<std::string>("QJ ABC US <GO> -0- x "));
    EXPECT_EQ(NewsHTMLUtils::stringByExtractingQJCommandFromHtmlString(kNewsStoryOpen + "qj abc -0-</p>"),
              std::optional<std::string>("qj abc "));
    // Without an end marker there is no command, which is reported as no value and not as an empty
    // string.
    EXPECT_EQ(NewsHTMLUtils::stringByExtractingQJCommandFromHtmlString(kNewsStoryOpen + "QJ ABC US no marker</p>"),
              std::nullopt);
}

}  // namespace
