/*
 * Drives a web view through loads, links, history and failures, with a recording page handler
 * supplying canned pages, script answers and errors. A delegate logs its callbacks as strings, and
 * the tests compare that log with what they expect. The delegate is asked for permission inside
 * the load call itself, while the load's outcome arrives when the loop is pumped, so each test
 * pumps before it looks at results. The last test stands apart and checks link detection in plain
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegate.h"

using namespace platform::ui;
using platform::Url;

namespace {

// Lets loads of type Other through and refuses links outside "allowed.example".
class LinkPolicy : public WebViewDelegate {
public:
    // One entry per callback, in order of arrival: "should" with the address and numeric
    // navigation type, "start", "finish" with the address, or "fail" with the error code.
    std::vector<std::string> calls;
    bool shouldStartLoad(WebView&, const Url& url, WebViewNavigationType type) override {
        calls.push_back("should " + url.string() + " " + std::to_string(static_cast<int>(type)));
        // Loads started by code arrive as Other, logged as 5, so even about:blank passes without a
        // host. Followed links are logged as 0 and need the matching host.
        return type == WebViewNavigationType::Other || url.host() == "allowed.example";
    }
    void didStartLoad(WebView&) override { calls.push_back("start"); }
    // Dereferences the request, so the view must already hold one when it reports the finish.
    void didFinishLoad(WebView& view) override { calls.push_back("finish " + view.request()->string()); }
    void didFailLoad(WebView&, const platform::Error& error) override { calls.push_back("fail " + std::to_string(error.code)); }
};

class WebViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view = WebView::create({0, 0, 320, 400});
        handler = RecordingWebPageHandler::create();
        view->setPageHandler(handler);
        policy = std::make_shared<LinkPolicy>();
        view->setDelegate(policy);
    }

    std::shared_ptr<WebView> view;
    std::shared_ptr<RecordingWebPageHandler> handler;
    std::shared_ptr<LinkPolicy> policy;
};

TEST_F(WebViewTest, HtmlLoadsOnTheNextTurnWithItsBaseAddress) {
    view->loadHTMLString("<p>story</p>", Url::parse("file:///bundle/"));
    EXPECT_TRUE(view->isLoading());
    // Only the question has been asked so far; "start" and "finish" wait for the pump.
    EXPECT_EQ(policy->calls, (std::vector<std::string>{"should file:///bundle/ 5"}));
    loop().pump();
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->html(), "<p>story</p>");
    EXPECT_EQ(policy->calls.back(), "finish file:///bundle/");
    ASSERT_EQ(handler->loads().size(), 1u);
    EXPECT_EQ(handler->loads()[0].url, Url::parse("file:///bundle/"));

    handler->setAnswer("document.title", "Story");
    EXPECT_EQ(view->stringByEvaluatingJavaScript("document.title"), "Story");
    // A script with no prepared answer yields an empty string but is still recorded.
    EXPECT_EQ(view->stringByEvaluatingJavaScript("setFontSize(3)"), "");
    EXPECT_EQ(handler->scripts(), (std::vector<std::string>{"document.title", "setFontSize(3)"}));
}

TEST_F(WebViewTest, FollowingALinkAsksTheDelegateWhichMayRefuse) {
    view->loadHTMLString("<a href='x'>x</a>", Url::parse("http://allowed.example/news/"));
    loop().pump();
    // Drops the entries of the first load so that the exact comparisons below cover the link
    // alone.
    policy->calls.clear();
    EXPECT_FALSE(view->followLink(std::string("http://elsewhere.example/")));
    loop().pump();
    EXPECT_EQ(policy->calls, (std::vector<std::string>{"should http://elsewhere.example/ 0"}));
    // A refused link leaves the current page and its request as they were.
    EXPECT_EQ(view->request(), Url::parse("http://allowed.example/news/"));

    policy->calls.clear();
    handler->setPage("http://allowed.example/news/next.html", "<p>next</p>");
    EXPECT_TRUE(view->followLink(std::string("next.html")));  // relative to the page
    loop().pump();
    EXPECT_EQ(policy->calls, (std::vector<std::string>{"should http://allowed.example/news/next.html 0", "start",
                                                        "finish http://allowed.example/news/next.html"}));
    EXPECT_EQ(view->html(), "<p>next</p>");
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    loop().pump();
    // The first page came from a string and was never registered with the handler, yet going back
    // restores its markup.
    EXPECT_EQ(view->html(), "<a href='x'>x</a>");
    EXPECT_TRUE(view->canGoForward());
}

TEST_F(WebViewTest, ANewLoadCancelsTheOneUnderWayAndFailuresReachTheDelegate) {
    // Without a base address the load is reported as about:blank. No pump follows, so it is still
    // pending when the next load begins.
    view->loadHTMLString("first", std::nullopt);
    handler->setFailure("http://allowed.example/down", platform::Error("NSURLErrorDomain", -1004));
    view->loadRequest(*Url::parse("http://allowed.example/down"));
    // -999 is the cancelled first load, which never got as far as "start"; -1004 is the failure
    // prepared for the second.
    loop().pump();
    // The new load is asked about first; only once it is allowed does the old one end.
    EXPECT_EQ(policy->calls, (std::vector<std::string>{"should about:blank 5", "should http://allowed.example/down 5",
                                                        "fail -999", "start", "fail -1004"}));
    // Neither load completed, so the view has no current request.
    EXPECT_FALSE(view->request());
}

TEST(DataDetector, FindsWebLinksWithoutTrailingPunctuation) {
    auto detector = DataDetector::create(DataDetectorTypes::Link);
    std::string text = "See https://news.example/a?b=1. Or www.example.org, or mail desk@example.com (today).";
    auto found = detector->matches(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].url->string(), "https://news.example/a?b=1");
    // "See " takes offsets 0 to 3 and the address is 26 characters long, so the match ends before
    // the full stop at offset 30.
    EXPECT_EQ(found[0].range, (platform::text::Range{4, 26}));
    EXPECT_EQ(found[1].url->string(), "http://www.example.org");
    EXPECT_EQ(found[2].url->string(), "mailto:desk@example.com");
    EXPECT_FALSE(detector->firstMatch("no links here"));
    // The search covers offsets 32 to 71, starting at "Or". The reported location still counts
    // from the start of the whole text, hence 35 and not 3.
    auto inside = detector->firstMatch(text, {32, 40});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->text, "www.example.org");
    EXPECT_EQ(inside->range.location, 35u);
}

}  // namespace
