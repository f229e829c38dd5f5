// The hostile demo story end to end: fetched through the gateway by the news provider, prepared
// and shown in the HTML story screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryView.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsStoryDemoStories.h"
#include "tests/news/NewsTestSupport.h"

namespace {

// Signs in to the gateway and gives each test a news model over the live transport. The model and
// window are members so that TearDown can release them while the base scenario is still up.
class StoryGatewayTest : public news_test::NewsGatewayScenario {
protected:
    // The base must come first because it supplies the gateway, transport and services used below.
    // The shared request services have to exist before the news functions are registered on them,
    // and login precedes the model whose provider sends requests.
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
        // The window holds the screen, and the screen was given the model's provider, so they are
        // released from the outside in. The base scenario goes last, as the model was created with
        // its transport.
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
    // The callback writes to a local by reference, which works because the test stays in this
    // scope while it waits. The failure callback is empty, so a failed load shows up as the wait
    // below running out.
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
    // Both conditions are needed: a view that has not begun to load is also not loading, and the
    // visible lines show that the story has really been laid out.
    ASSERT_TRUE(news_test::waitFor([&] { return !web->isLoading() && !web->visibleLines().empty(); }));

    // The page's own script, handlers and addresses did nothing; only the vetted link is live.
    for (const char* address : {"javascript:steal()", "file:///etc/passwd", "data:text/html,x", "kestrolan:/RUN%20ANYTHING"}) {
        // Each address is tried directly on the view, so a refusal here does not depend on whether
        // the prepared page still contains such a link.
        EXPECT_FALSE(web->followLink(std::string(address))) << address;
    }
    // The refused list proves that the page did ask for these resources and was turned down; an
    // empty list would fail the test even though nothing had been read.
    const auto refused = web->refusedResources();
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const std::string& a) { return a.find("secret.png") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const std::string& a) { return a.find("evil.example") != std::string::npos; }));
    const auto lines = web->visibleLines();
    // The host must not show up as text either, so a rejected address may not be left behind in
    // what the reader sees.
    for (const auto& line : lines) EXPECT_EQ(line.find("evil.example"), std::string::npos) << line;
}

// The provider's story loads, the first of which fails as a lost connection makes it fail.
class FirstLoadFails : public F2NewsStoryContainerLoader {
public:
    explicit FirstLoadFails(std::shared_ptr<F2NewsStoryContainerLoader> provider) : provider_(std::move(provider)) {}
    int loads = 0;
    std::shared_ptr<F2AsyncTask> getStoryForSuid(const std::string& suid, bool force, Success success, Failure fail) override {
        // The first failure is delivered before the call returns, and no task is handed back, so a
        // caller must cope with its failure callback running inside getStoryForSuid. The count
        // covers failed and forwarded loads alike.
        if (++loads == 1) {
            fail(platform::Error("F2NewsServiceErrorDomain", 1));
            return nullptr;
        }
        return provider_->getStoryForSuid(suid, force, std::move(success), std::move(fail));
    }
    void setStoryWithSuidAsRead(const std::string& suid) override { provider_->setStoryWithSuidAsRead(suid); }

private:
    std::shared_ptr<F2NewsStoryContainerLoader> provider_;
};

// Counts, on the main queue, the transport's running starts it hears. Added after a screen's own
// ear, it hears each start after that screen has been told.
class RunningStarts : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    void runningStateDidStart() override {
        // The block captures its own reference to the counter, not this object, so it can still
        // run after the observer is gone. Counting on the main queue keeps the increment on the
        // same thread as the test's reads.
        platform::dispatch::Queue::main()->async([count = count_] { ++*count; });
    }
    int count() const { return *count_; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

// A story that failed for want of a connection loads again once the gateway connection comes back.
TEST_F(StoryGatewayTest, AStoryThatFailedLoadsAgainWhenTheConnectionComesBack) {
    // The context carries the transport here, unlike in the test above, because the container
    // learns from it that the connection is back.
    auto context = F2UserContext::create({.transport = transport_});
    auto loader = std::make_shared<FirstLoadFails>(F2NewsStoryContainerLoader::withProvider(model_->provider));
    auto factory = F2NewsStoryViewControllerFactory::create(context, model_->provider, F2NewsStoryComponentFactory::create(context, nullptr));
    auto container = F2NewsStoryContainerViewController::create("NEWSDEMO0101", factory, loader, context);
    window_ = platform::ui::Window::create({0, 0, 320, 568});
    window_->setRootViewController(container);
    window_->makeKeyAndVisible();
    // No wait is needed: the load is started by showing the window, and the wrapper fails it
    // synchronously, so the text is already set.
    ASSERT_EQ(container->errorText(), F2NewsStoryContainerViewController::kConnectivityText);
    auto starts = std::make_shared<RunningStarts>();
    // Registered once the container is on screen, so that a counted start means the container's
    // own observer was called earlier.
    transport_->addStateObserver(starts);

    // Dropping the sessions makes the transport reconnect, and its new running start is what
    // prompts the second load.
    gateway_->closeSessions();
    // The child appears when the story is shown. The count is compared with exactly 1, so a second
    // reconnect would let the wait run out, and the message then tells which half was missing.
    ASSERT_TRUE(news_test::waitFor([&] { return starts->count() == 1 && container->childViewController(); }))
        << starts->count() << " starts, " << loader->loads << " loads, error " << container->errorText();
    EXPECT_EQ(container->newsStory()->suid, "NEWSDEMO0101");
    EXPECT_TRUE(container->errorText().empty());
    // One failed load and one after the reconnect; a higher number would mean that the container
    // retried more than once for a single start.
    EXPECT_EQ(loader->loads, 2);
    transport_->removeStateObserver(starts);
}

TEST_F(StoryGatewayTest, TheAttachmentsStoryNamesItsThreeFilesInOrder) {
    std::shared_ptr<F2NewsStory> story;
    model_->provider->getStoryForSuid(
        "NEWSDEMO0105", true, [&](const std::shared_ptr<F2NewsStory>& s, bool, platform::Date) { story = s; },
        [](const platform::Error&) {});
    ASSERT_TRUE(news_test::waitFor([&] { return story != nullptr; }));
    std::vector<std::string> ids;
    for (const auto& attachment : story->attachments) ids.push_back(attachment.attachmentId);
    // Comparing whole vectors checks the number of attachments and their order along with the ids.
    EXPECT_EQ(ids, (std::vector<std::string>{testgateway::kNewsStoryDemoReportId, "DOC-DEMO-FAIL", "DOC-DEMO-EXE"}));
}

}  // namespace
