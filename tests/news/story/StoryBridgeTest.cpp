// The story page through the real page handler: every link kind gives its address, pictures and
// videos fill their placeholders, hostile text arrives intact as one call, and a page without
// the story script changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/Component/F2NewsStoryImageUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryLinkUpdaterComponent.h"
#include "src/news/ui/story/Component/F2NewsStoryPageHandler.h"
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::Value;
using platform::ui::WebView;
using story_test::storyLink;

// UTF-8 bytes of U+2192 with a space on each side. visibleLinks() gives each link as its text,
// this arrow and its address, so the expected entries are joined with it.
const std::string kArrow = " \xE2\x86\x92 ";

// Keeps the addresses of followed links in the order of the taps and stops those loads, so a test
// can tap several links on one page.
class TapLog : public platform::ui::WebViewDelegate {
public:
    std::vector<std::string> links;
    bool shouldStartLoad(WebView&, const platform::Url& url, platform::ui::WebViewNavigationType type) override {
        // The fixture's own loadHTMLString must get through and stay out of the log, or no page
        // would appear to tap on.
        if (type == platform::ui::WebViewNavigationType::Other) return true;
        links.push_back(url.string());
        // Refusing the load leaves the story page in place: after "the site" is tapped, "the
        // analyst" is still there for the next tap.
        return false;
    }
};

class StoryBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = WebView::create({0, 0, 320, 568});
        // The handler and the delegate are attached before any load(), so the first page already
        // goes through both.
        view->setPageHandler(handler);
        view->setDelegate(taps);
        harness.show(std::static_pointer_cast<platform::ui::View>(view));
    }
    // Relative names in the page, such as the play button's picture, resolve against the bundle
    // directory. The pump lets the load finish, because callers look at the page as soon as this
    // returns.
    void load(const std::string& html) {
        view->loadHTMLString(html, platform::Url::fileUrl(platform::Bundle::main().path() / ""));
        harness.pump();
    }

    // Declared first and so destroyed last, after the fixture has let go of the view, the handler
    // and the tap log.
    testing_support::ScreenHarness harness;
    std::shared_ptr<WebView> view;
    std::shared_ptr<F2NewsStoryPageHandler> handler = F2NewsStoryPageHandler::create();
    std::shared_ptr<TapLog> taps = std::make_shared<TapLog>();
};

TEST_F(StoryBridgeTest, EachLinkKindGivesItsAddressAndATapReachesTheScreen) {
    // The ids L1 to L11 must match the spans built below. L5 (a script address), L6 (a graphic),
    // L10 and L11 (an id that is no number) must give no link.
    std::vector<F2NewsStoryLink> links = {
        storyLink("L1", "function", Value("NSN 42")),
        storyLink("L2", "story", Value("99")),
        storyLink("L3", "people", Value(static_cast<std::int64_t>(12345))),
        storyLink("L4", "website", Value("https://example.com/a?b=1")),
        storyLink("L5", "website", Value("javascript:steal()")),
        storyLink("L6", "graphic", Value(static_cast<std::int64_t>(5))),
        storyLink("L7", "photo", Value(static_cast<std::int64_t>(77))),
        storyLink("L8", "video", Value::dictionary({{"id", Value(static_cast<std::int64_t>(8))}})),
        storyLink("L9", "document", Value("DOC 1")),
        storyLink("L10", "function", Value("GP IBM US Equity")),  // opens only in its own app
        storyLink("L11", "video", Value::dictionary({{"id", Value("not a number")}})),
    };
    auto updater = F2NewsStoryLinkUpdaterComponent::create(links, story_test::storyCommandManager());
    EXPECT_EQ(links[2].contentType, "function");  // the story's own link objects are converted
    EXPECT_EQ(links[2].functionLinkAsString(), "KXDP 12345");
    // Eleven links go in and four are dropped, which leaves seven.
    EXPECT_EQ(updater->links().size(), 7u);

    std::string sections = "<p class=\"storySectionContent\">";
    // Same order as the links above: entry i is the text of link L(i+1), so a new link needs a
    // text here and a higher loop bound.
    const char* texts[] = {"Acme", "the earlier story", "the analyst", "the site", "a script", "a chart",
                           "a photo", "a clip", "the filing", "the chart app", "a broken clip"};
    for (int i = 0; i < 11; ++i) sections += "<span id=\"L" + std::to_string(i + 1) + "\">" + texts[i] + "</span> ";
    load(story_test::storyTemplate(sections + "</p>"));
    // Stops here when the script was not recognised, since the updater's calls would then change
    // nothing and each later check would fail for that one reason.
    ASSERT_TRUE(handler->pageHasStoryScript());
    updater->updateWebview(*view);
    harness.pump();

    // Links come in page order and the four dropped ones stay plain text. Spaces in a command
    // become %20, and the story id 99 becomes the command NSN 99.
    EXPECT_EQ(view->visibleLinks(), (std::vector<std::string>{
                                        "Acme" + kArrow + "kestrolan:/NSN%2042",
                                        "the earlier story" + kArrow + "kestrolan:/NSN%2099",
                                        "the analyst" + kArrow + "kestrolan:/KXDP%2012345",
                                        "the site" + kArrow + "https://example.com/a?b=1",
                                        "a photo" + kArrow + "kestrolan-news-inline://image/77",
                                        "a clip" + kArrow + "kestrolan-news-inline://video/8",
                                        "the filing" + kArrow + "kestrolan-news-inline://document/DOC%201",
                                    }));
    harness.tap("the site");
    harness.tap("the analyst");
    EXPECT_EQ(taps->links, (std::vector<std::string>{"https://example.com/a?b=1", "kestrolan:/KXDP%2012345"}));
    // Asked by the finished command, not by the link's id or value: story "99" answers to "NSN
    // 99", while the dropped L10 does not answer to its own text.
    EXPECT_TRUE(updater->madeLinkForCommand("NSN 99"));
    EXPECT_FALSE(updater->madeLinkForCommand("GP IBM US Equity"));
}

TEST_F(StoryBridgeTest, PicturesAndVideosFillTheirPlaceholdersWithHostileTextIntact) {
    load(story_test::storyTemplate("<p class=\"storySectionContent\">Body</p><div id=\"IMG1\">picture</div><div id=\"VID1\">video</div><div id=\"VID2\">video</div>"));
    auto red = platform::ui::Image::create(40, 30);
    auto redView = platform::ui::View::create({0, 0, 40, 30});
    redView->setBackgroundColor(platform::ui::Color::rgb(1, 0, 0));
    // A snapshot of a plain red view gives genuine PNG bytes without a picture file beside the
    // test.
    auto png = platform::ui::ViewRenderer::snapshot(*redView, 1)->pngData();

    F2NewsEncodedImage image;
    image.imageId = "IMG-77";
    image.encodedImageData = DataEncodings::base64EncodedString(png);
    // Each part could break out of a script string in its own way: a double quote, a backslash, an
    // apostrophe that closes a call, a line feed, the line separator U+2028 and a control byte.
    image.caption = "He said \"sell\"; \\ then');alert(1);// left\n\xE2\x80\xA8 next \x01 line";
    F2NewsStoryImage storyImage;
    storyImage.tagId = "IMG1";
    F2NewsStoryImageUpdaterComponent::updateStoryImage(image, *view, storyImage);

    F2NewsVideoDescription video;
    video.videoId = "8";
    video.headline = "Markets \"live\"";
    video.deliveryUrl = "https://media.example/v/8.m3u8";
    F2NewsStoryVideo storyVideo;
    storyVideo.tagId = "VID1";
    F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(video, *view, storyVideo, 3.0);
    // A second placeholder on the same page takes the same video at another scale, so both button
    // names can be checked side by side.
    F2NewsStoryVideo atTwo;
    atTwo.tagId = "VID2";
    F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(video, *view, atTwo, 2.0);
    harness.pump();

    auto& document = view->document();
    // The ids of the new elements grow from the placeholder's tag: IMG1 gives IMG1-picture, and
    // VID1 gives VID1-play.
    EXPECT_EQ(document.attribute("IMG1-picture", "alt"), image.caption);
    EXPECT_EQ(document.attribute("VID1-play", "src"), "news_btn_play.png");  // no "@2x" at scale 3
    EXPECT_EQ(document.attribute("VID2-play", "src"), "news_btn_play@2x.png");
    auto links = view->visibleLinks();
    // The caption is the link's text, and the address is made from the imageId IMG-77, not from
    // the tag IMG1.
    EXPECT_NE(std::find(links.begin(), links.end(), image.caption.substr(0, 0) + "He said \"sell\"; \\ then');alert(1);// left\n\xE2\x80\xA8 next \x01 line" + kArrow + "kestrolan-news-media://image/IMG-77"),
              links.end());
    EXPECT_NE(std::find(links.begin(), links.end(), "Play" + kArrow + "kestrolan-multimedia-video-https://media.example/v/8.m3u8"), links.end());

    // A description without a stream address changes nothing.
    const auto generation = document.generation();
    video.deliveryUrl = "";
    F2NewsStoryVideoUpdaterComponent::updateStoryWithVideoDescription(video, *view, storyVideo, 2.0);
    EXPECT_EQ(view->document().generation(), generation);
    harness.savePng("story-bridge-pictures", *view);
}

TEST_F(StoryBridgeTest, StatementsCarryAnyTextAsOneCallAndOtherPagesIgnoreThem) {
    // Each entry holds one kind of trouble, and the fifth tries to close the call and start
    // another. The space after \x7F is needed: without it the c of "controls" would be read as one
    // more hex digit.
    const std::vector<std::string> hostile = {
        "plain", "quote \" and backslash \\ and apostrophe '", "line\nfeed\rreturn\ttab\bback\fform\vvert\abell",
        "\xE2\x80\xA8separator\xE2\x80\xA9paragraph", "\"); makeLink(\"x\", \"y", "question ?? trigraph", "\x01\x1F\x7F controls",
        "\xC2\x85 next line", "unicode \xC3\xA9\xF0\x9F\x98\x80"};
    for (const auto& text : hostile) {
        const std::string statement = F2NewsStoryPageScript::setImageData("tag", "AAAA", text);
        // Text that escaped from its quotes would make the parse fail or change the number of
        // arguments, so these two checks come before the third argument is read.
        auto call = platform::ui::WebScriptCall::parse(statement);
        ASSERT_TRUE(call) << statement;
        ASSERT_EQ(call->arguments.size(), 3u);
        // "feed\rreturn" must come back as "feedreturn", while line feeds, tabs and other control
        // bytes survive.
        std::string expected = text;
        expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());  // the rule drops returns
        EXPECT_EQ(*call->string(2), expected) << statement;
        // A quoted script string cannot run over a raw line end, so line feeds have to be written
        // as escapes.
        for (char c : statement) EXPECT_FALSE(c == '\n' || c == '\r') << statement;
        EXPECT_EQ(statement.find("\xE2\x80\xA8"), std::string::npos);
    }
    // One decimal place: 1.25 is exact in binary and so a true tie, which goes to 1.2 and not 1.3.
    // The flag is written as 0 or 1.
    EXPECT_EQ(F2NewsStoryPageScript::setFontSize(1.25, false), "setFontSize(1.2, 0)");
    EXPECT_EQ(F2NewsStoryPageScript::setFontSize(1.0, true), "setFontSize(1.0, 1)");

    // A page without the story script: the same calls change nothing.
    load("<html><body><span id=\"L1\">text</span></body></html>");
    EXPECT_FALSE(handler->pageHasStoryScript());
    // Read after the load, so that only an edit made by the two calls below could change it.
    const auto generation = view->document().generation();
    view->stringByEvaluatingJavaScript(F2NewsStoryPageScript::makeLink("L1", "NSN 1"));
    view->stringByEvaluatingJavaScript("setFontSize(2.0, 0)");
    EXPECT_EQ(view->document().generation(), generation);
    EXPECT_EQ(view->pageZoom(), 1.0);

    // With it: a statement out of the grammar does nothing either.
    load(story_test::storyTemplate("<span id=\"L1\">text</span>"));
    const auto before = view->document().generation();
    // Two calls in one statement are refused together; the first is not carried out before the
    // second is found.
    view->stringByEvaluatingJavaScript("makeLink(\"L1\", \"NSN 1\"); makeLink(\"L1\", \"NSN 2\")");
    view->stringByEvaluatingJavaScript("makeWebLink(\"L1\", \"file:///etc/passwd\")");
    EXPECT_EQ(view->document().generation(), before);
    // A valid call still works on this page, so the unchanged generation above comes from refusing
    // the statements, not from a script that was not found.
    view->stringByEvaluatingJavaScript("setFontSize(1.4, 0)");
    EXPECT_DOUBLE_EQ(view->pageZoom(), 1.4);
}

}  // namespace
