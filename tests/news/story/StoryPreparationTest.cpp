// A story's HTML made ready for the web view: the preparation steps, the script test and the
// first web address of a body.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "src/news/ui/story/Component/F2NewsStoryHtmlUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryParser.h"
#include "src/news/ui/story/Component/F2NewsStoryURLDetector.h"

namespace {

using Updater = F2NewsStoryHtmlUpdaterComponent;

// Metadata is attached in every case, so a test can reach it through the story. The flags default
// to false, and a test names only those it needs.
std::shared_ptr<F2NewsStory> storyWithBody(std::string body, bool exclusive = false, bool marketMover = false) {
    auto story = F2NewsStory::create();
    story->body = std::move(body);
    auto metadata = F2NewsStoryMetadata::create();
    metadata->isKestrolanNewsExclusive = exclusive;
    metadata->isMarketMover = marketMover;
    story->setMetadata(metadata);
    return story;
}

// Compared byte for byte, so the spaces, the line ends and the six decimals count. A change to the
// updater's format has to be repeated here.
const std::string kFontBlockPhone =
    "<style>\n    body{font-size: 17.000000px;}\n    .storyHeadline{font-size: 17.000000px;}\n    .storyTimestamp{font-size: 14.000000px;}\n"
    "    .storyMetaline{font-size: 14.000000px;}\n    .storyCaption{font-size: 14.000000px;}\n    .preformatted{font-size: 15.000000px;}\n"
    "    </style>\n";
const std::string kViewport = "<meta name='viewport' content='width=device-width; initial-scale=1.0; maximum-scale=1.0;'>";
// Begins with the head tag itself, because the expected page is this block in place of the
// original "<head>" with the other blocks straight after it.
const std::string kWhite = "<head>\n<style>body { background-color:white; }</style>\n";

TEST(StoryPreparationTest, ThePhonePageGetsItsBlocksInOrderAfterTheFirstHead) {
    auto story = storyWithBody("<html><head><link href=\"kx_news_story.css\"></head><body><!-- <head> -->"
                               "<span id=\"kzeTag\" class=\"active\"></span><div class=\"storyTimestamp\" id=\"storyTimestampId\"></div>"
                               "<p>| a | b | c | d | e | f</div></p></body></html>",
                               true);
    auto html = Updater::updatedNewsStory(story.get(), false, 2.0);
    ASSERT_TRUE(html);
    // Searching backwards from position 0 is a starts-with test. It fixes the whole order at once:
    // white background, viewport, font sizes, then the link that the head began with.
    EXPECT_EQ(html->rfind("<html>" + kWhite + kViewport + kFontBlockPhone + "<link href=\"kx_news_story.css\">", 0), 0u) << *html;
    EXPECT_NE(html->find("<!-- <head> -->"), std::string::npos);  // the second head is left alone
    // The badge goes inside the span, after its opening tag. The story is exclusive and the scale
    // is 2, hence the "@2x" file.
    EXPECT_NE(html->find("<span id=\"kzeTag\" class=\"active\"><img id=\"kestrolan_exclusive_icon\" src=\"news_kx_story_badge@2x.png\" / >"),
              std::string::npos);
    EXPECT_NE(html->find("| a | b | c | d | e | f</div>"), std::string::npos);  // the phone keeps the pipes
    EXPECT_EQ(Updater::updatedNewsStory(nullptr, false, 2.0), std::nullopt);
}

TEST(StoryPreparationTest, BadgesAndPadStepsFollowTheStoryAndTheDevice) {
    struct Case {
        bool exclusive, marketMover, pad;
        double scale;
        const char* badge;  // the badge's file, or "" for none
    };
    // A market mover gets the green badge whether or not it is exclusive; an exclusive story alone
    // gets the plain one. Scale 2 selects the "@2x" file, while 1 and 3 both use the name without
    // a suffix.
    const std::vector<Case> cases = {
        {false, false, false, 2.0, ""},
        {true, false, false, 1.0, "news_kx_story_badge.png"},
        {true, true, false, 2.0, "news_kx_story_badge_green@2x.png"},
        {false, true, true, 3.0, "news_kx_story_badge_green.png"},
    };
    // Holds one target for each pad step: the quoted stylesheet name, the run of capitals before
    // the text, and the row of pipes.
    const std::string body = "<head>\"kx_news_story.css\"</head><span id=\"kzeTag\" class=\"active\"></span>"
                             "<p class=\"storySectionContent\">QJ ALPHA BETA Copper rose.</p><p>| a | b | c | d | e | f</div></p>";
    for (const auto& c : cases) {
        auto html = *Updater::updatedNewsStory(storyWithBody(body, c.exclusive, c.marketMover).get(), c.pad, c.scale);
        const std::size_t badge = html.find("kestrolan_exclusive_icon");
        if (*c.badge == 0) {
            EXPECT_EQ(badge, std::string::npos) << html;
        } else {
            EXPECT_NE(html.find(std::string("src=\"") + c.badge + "\""), std::string::npos) << html;
        }
        // Comparing with c.pad checks both directions in one line: the pad must have the new
        // stylesheet and the phone must not. The next two lines turn the test round, for text that
        // the pad removes and the phone keeps.
        EXPECT_EQ(html.find("\"kx_news_story_iPad_new.css\"") != std::string::npos, c.pad) << html;
        EXPECT_EQ(html.find("QJ ALPHA BETA") == std::string::npos, c.pad) << html;
        EXPECT_EQ(html.find("| a | b |") == std::string::npos, c.pad) << html;  // the pad drops the pipe run
        EXPECT_EQ(html.find(".storyHeadline{font-size: 30.000000px;}") != std::string::npos, c.pad);
    }

    // Without a head: no style blocks and no viewport, but the time still lands.
    auto noHead = storyWithBody("<div class=\"storyTimestamp\" id=\"storyTimestampId\"></div>");
    // This is the story's own metadata object, so a timestamp set on it reaches the updater
    // through the story.
    auto metadata = noHead->metadata();
    metadata->timestamp = platform::Date{1552555800};
    auto html = *Updater::updatedNewsStory(noHead.get(), false, 2.0);
    EXPECT_EQ(html.find("<style>"), std::string::npos);
    EXPECT_EQ(html.find("viewport"), std::string::npos);
    // The whole page is compared, so anything added besides the time would fail.
    EXPECT_EQ(html, "<div class=\"storyTimestamp\" id=\"storyTimestampId\">" + *metadata->publicationDateString() + "</div>");
}

// Waits for the parser's report, which comes on a background queue.
class ParserWatch : public F2NewsStoryParserObserver {
public:
    // Atomic because the parser reports on a background queue while the test's thread polls both
    // counters.
    std::atomic<int> finished{0};
    std::atomic<int> failed{0};
    std::string message;
    void didFinishParsing(F2NewsStoryParser&) override { ++finished; }
    void errorInParsing(F2NewsStoryParser&, const std::string& m) override {
        // Stored before the counter is raised, so a thread that has seen the failure counted can
        // also read the message.
        message = m;
        ++failed;
    }
};

// Overrides the success callback alone, leaving a failure to whatever the base class does with it.
class SilentWatch : public F2NewsStoryParserObserver {
public:
    std::atomic<int> finished{0};
    void didFinishParsing(F2NewsStoryParser&) override { ++finished; }
};

TEST(StoryPreparationTest, TheScriptTestFindsOnlyAScriptSourceAndRefusesWhatItCannotParse) {
    struct Case {
        std::string html;
        bool parsed;
        bool script;
    };
    // A script tag inside a comment and a link to the script's file are not script sources. Markup
    // left open still parses. An empty page and one a single byte over the limit are refused, and
    // the script answer then stays false.
    const std::vector<Case> cases = {
        {story_test::storyTemplate("<p>x</p>"), true, true},
        {"<html><head><!-- <script src=\"kx_news_story.js\"></script> --></head><body>"
         "<a href=\"kx_news_story.js\">script</a></body></html>",
         true, false},
        {"<p>no script at all", true, false},
        {"", false, false},
        {std::string(F2NewsStoryParser::kMaxPageBytes + 1, 'a'), false, false},
    };
    for (const auto& c : cases) {
        auto parser = F2NewsStoryParser::create();
        auto watch = std::make_shared<ParserWatch>();
        parser->setObserver(watch);
        parser->parseHtmlData(platform::Data(c.html.begin(), c.html.end()));
        // Either outcome ends the wait, so a wrong one shows up in the checks below and not as a
        // timeout.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return watch->finished + watch->failed > 0; }, 10));
        EXPECT_EQ(watch->finished == 1, c.parsed) << c.html.substr(0, 80);
        EXPECT_EQ(parser->hasKestrolanJavascript(), c.script) << c.html.substr(0, 80);
        if (!c.parsed) {
            EXPECT_EQ(watch->message, "Unable to parse HTML");
        }
    }
    // An observer that does not take failures hears nothing of one.
    auto parser = F2NewsStoryParser::create();
    auto silent = std::make_shared<SilentWatch>();
    parser->setObserver(silent);
    // Checked straight after the call with no wait, on empty data, which the table above shows to
    // be refused.
    parser->parseNow({});
    EXPECT_EQ(silent->finished, 0);
}

TEST(StoryPreparationTest, TheFirstWebAddressComesFromTheBodyNotTheHead) {
    using Detector = F2NewsStoryURLDetector;
    EXPECT_EQ(Detector::firstUrlInStoryBody(std::nullopt), std::nullopt);
    EXPECT_EQ(Detector::firstUrlInStoryBody("<head><base href=\"https://head.example/\"></head><p>nothing</p>"), std::nullopt);
    // Three addresses are offered: the one in the head is skipped, and the first of the two in the
    // body wins.
    auto url = Detector::firstUrlInStoryBody("<head>https://head.example/</head><p>See https://body.example/a and www.second.example</p>");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->string(), "https://body.example/a");
    // With no head to skip, the text is searched from its start.
    EXPECT_EQ(Detector::firstUrlInStoryBody("text with https://whole.example/ and no head")->host(), "whole.example");
}

}  // namespace
