// The hostile demo story end to end: fetched through the gateway by the news provider, prepared
// and shown in the HTML story screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsStoryDemoStories.h"
#include "tests/news/NewsTestSupport.h"

namespace {

class StoryGatewayTest : public news_test::NewsGatewayScenario {
protected:
    void SetUp() override {
        NewsGatewayScenario::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_->registerFunctions(*shared_);
        lists_ = testgateway::NewsListServices::install(*gateway_, services_, shared_, nullptr);
        ASSERT_TRUE(login());
        model_ = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
        ASSERT_TRUE(model_->provider);
    }
    void TearDown() override {
        window_.reset();
        model_.reset();
        NewsGatewayScenario::TearDown();
    }

    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<testgateway::NewsListServices> lists_;
    std::shared_ptr<F2NewsModel> model_;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(StoryGatewayTest, TheHostileStoryRunsNothingAndReadsNothingOutsideTheBundle) {
    std::shared_ptr<F2NewsStory> story;
    model_->provider->getStoryForSuid(
        "NEWSDEMO0106", true, [&](const std::shared_ptr<F2NewsStory>& s, bool, platform::Date) { story = s; },
        [](const platform::Error&) {});
    ASSERT_TRUE(news_test::waitFor([&] { return story != nullptr; }));

    auto context = F2UserContext::create({});
    auto screen = F2NewsStoryViewController::storyViewControllerWithNewsStory(
        story, F2NewsStoryComponentFactory::create(context, nullptr), model_->provider, nullptr, context);
    window_ = platform::ui::Window::create({0, 0, 320, 568});
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    auto web = screen->storyView()->webView();
    ASSERT_TRUE(news_test::waitFor([&] { return !web->isLoading() && !web->visibleLines().empty(); }));

    // The page's own script, handlers and addresses did nothing; only the vetted link is live.
    for (const char* address : {"javascript:steal()", "file:///etc/passwd", "data:text/html,x", "kestrolan:/RUN%20ANYTHING"}) {
        EXPECT_FALSE(web->followLink(std::string(address))) << address;
    }
    const auto refused = web->refusedResources();
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const std::string& a) { return a.find("secret.png") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const std::string& a) { return a.find("evil.example") != std::string::npos; }));
    const auto lines = web->visibleLines();
    for (const auto& line : lines) EXPECT_EQ(line.find("evil.example"), std::string::npos) << line;
}

TEST_F(StoryGatewayTest, TheAttachmentsStoryNamesItsThreeFilesInOrder) {
    std::shared_ptr<F2NewsStory> story;
    model_->provider->getStoryForSuid(
        "NEWSDEMO0105", true, [&](const std::shared_ptr<F2NewsStory>& s, bool, platform::Date) { story = s; },
        [](const platform::Error&) {});
    ASSERT_TRUE(news_test::waitFor([&] { return story != nullptr; }));
    std::vector<std::string> ids;
    for (const auto& attachment : story->attachments) ids.push_back(attachment.attachmentId);
    EXPECT_EQ(ids, (std::vector<std::string>{testgateway::kNewsStoryDemoReportId, "DOC-DEMO-FAIL", "DOC-DEMO-EXE"}));
}

}  // namespace
