// The legacy article view and its shared queue of page loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/ui/story/Legacy/F2NewsArticleView.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using ViewRequest = F2NewsArticleViewRequest;

// The queue is reached through static calls and shared by all views, so the test has to leave it
// empty. The first request runs inside the call that queues it; the others wait.
TEST(LegacyArticleViewTest, PageLoadsTakeTurnsAndOneThatNeverEndsGivesWayAfterItsTime) {
    testing_support::ScreenHarness harness;
    std::vector<std::string> ran;
    auto first = ViewRequest::queueRequestWithBlock([&] { ran.push_back("first"); });  // never completes
    auto second = ViewRequest::queueRequestWithBlock([&] { ran.push_back("second"); });
    auto third = ViewRequest::queueRequestWithBlock([&] { ran.push_back("third"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(second->state(), ViewRequest::Waiting);
    third->cancel();  // a waiting request leaves the queue
    // The running request counts too: three were queued, one was cancelled, which leaves first and
    // second.
    EXPECT_EQ(ViewRequest::queuedCount(), 2u);
    // Moves the harness's time one past the limit. The stuck request is then marked done and the
    // next one starts by itself.
    harness.advance(ViewRequest::kTimeout + 1);
    EXPECT_EQ(first->state(), ViewRequest::Done);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    second->complete();
    EXPECT_EQ(ViewRequest::queuedCount(), 0u);
    // Still two: the cancelled third block never ran, even with the queue empty.
    EXPECT_EQ(ran.size(), 2u);
}

TEST(LegacyArticleViewTest, TheArticlePageGetsItsSheetSizesAndOnlyParsableCommandLinks) {
    testing_support::ScreenHarness harness;
    auto context = F2UserContext::create({});
    context->commandSystem()->registerParser(std::make_shared<story_test::StoryCommandParser>());
    auto view = F2NewsArticleView::create({0, 0, 320, 480}, context);
    harness.show(std::static_pointer_cast<platform::ui::View>(view));
    auto article = std::make_shared<F2::News::NewsArticleResponse>(nullptr);
    article->storyHtml = story_test::storyTemplate(
        "<p class=\"storySectionContent\">See <span id=\"c1\">the story</span>, <span id=\"c2\">a command</span> and "
        "<a href=\"file:///etc/passwd\">a file</a>.</p>");
    article->timestamp = 1552555800;
    // The last field names the span in the body. Both spans have a link, but the parser registered
    // above accepts just the first command, so one command remains.
    article->links = {{"1", "NSN 42", "c1"}, {"2", "RUN ANYTHING", "c2"}};
    // Set before the article is displayed, so the sizes are already scaled when the page is
    // written.
    view->setFontSizeFactor(1.5f);
    view->displayNewsArticle(article, "S42");
    harness.pump();
    ASSERT_FALSE(view->webView()->isHidden());
    // The request is released once the page has loaded, which also lets the queue drain to zero at
    // the end.
    EXPECT_FALSE(view->request());
    ASSERT_EQ(view->commands().size(), 1u);
    // The space in the command is escaped as %20 in the link.
    EXPECT_EQ(view->webView()->visibleLinks()[0], "the story \xE2\x86\x92 kestrolan:/NSN%2042");
    const std::string html = view->webView()->document().html();
    EXPECT_NE(html.find("kx_qj_news_story_iPad.css"), std::string::npos);
    // The sheet sizes scaled by the factor, and the story's time in its place.
    EXPECT_NE(html.find("body{font-size: 22.949999px;}"), std::string::npos) << html;
    // 13.5 * 1.5 is exactly 20.25. The body's 15.3 * 1.5 would be 22.95, but a float cannot hold
    // 15.3, hence 22.949999 above.
    EXPECT_NE(html.find(".preformatted{font-size: 20.250000px;}"), std::string::npos);
    EXPECT_NE(html.find("<div class=\"storyTimestamp\" id=\"storyTimestampId\">Thursday, March 14, 2019"), std::string::npos);
    // The anchor stands in the story's own HTML, yet the view must refuse to follow it.
    EXPECT_FALSE(view->webView()->followLink(std::string("file:///etc/passwd")));
    EXPECT_EQ(ViewRequest::queuedCount(), 0u);
}

}  // namespace
