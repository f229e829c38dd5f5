// Story pictures on the story-image host, answered through the gateway's image transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/network/UrlProtocol.h"
#include "platform/network/UrlRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using testgateway::NewsServices;
using testgateway::SharedRequestServices;
using Protocol = F2NewsStoryImagesURLProtocol;

// The id is put into the path unescaped, so callers pass it already percent-encoded. The host can
// be replaced to build an address that should not be claimed.
std::string imageAddress(const std::string& id, const std::string& host = Protocol::storyImageHost()) {
    return "https://" + host + "/images/" + id;
}

TEST(StoryImagesProtocolTest, ClaimsOnlyTheImagesFolderOfTheStoryImageHost) {
    const std::string host = Protocol::storyImageHost();
    ASSERT_FALSE(host.empty());
    // Upper case is used to show that the host comparison ignores case. The cast to unsigned char
    // is required because toupper is undefined for negative char values.
    std::string upper = host;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        std::string address;
        bool claimed;
    } cases[] = {
        {imageAddress("IMG-1"), true},
        {"http://" + upper + ":8443/images/IMG-1?x=1", true},
        {imageAddress("IMG-1/more"), false},
        {"https://" + host + "/img/IMG-1", false},
        {"https://" + host + "/images/", false},
        {imageAddress("IMG-1", "elsewhere.example"), false},
        {"file:///images/IMG-1", false},
    };
    // Scheme, port and query do not matter for http and https, but the path must be the images
    // folder followed by exactly one non-empty segment: IMG-1 is claimed, while IMG-1/more and the
    // bare folder are not.
    for (const auto& c : cases) EXPECT_EQ(Protocol::canInitWithRequest(*platform::Url::parse(c.address)), c.claimed) << c.address;
}

class StoryImagesGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        news_ = NewsServices::install(*gateway_);
        shared_ = SharedRequestServices::install(*gateway_);
        news_->registerFunctions(*shared_);
        // Registration is global and not tied to this fixture, so it comes after the services that
        // answer the requests, and TearDown withdraws it before the scenario ends.
        Protocol::registerProtocol();
    }
    void TearDown() override {
        Protocol::unregisterProtocol();
        TransactionLayerScenario::TearDown();
    }

    std::shared_ptr<NewsServices> news_;
    std::shared_ptr<SharedRequestServices> shared_;
};

TEST_F(StoryImagesGatewayTest, APictureArrivesAsJpgTypedBytesAndFillsTheStoryPage) {
    ASSERT_TRUE(login());
    auto answer = platform::UrlProtocol::loadSynchronously(*platform::Url::parse(imageAddress(NewsServices::kCaptionedImageId)), 20);
    ASSERT_TRUE(answer);
    // The body is checked separately from the answer, since a failed load also gives an answer,
    // one with an error and no body. The error text goes into the message.
    ASSERT_TRUE(answer->body) << (answer->error ? answer->error->localizedDescription() : "");
    const std::string png = NewsServices::demoImageBytes(NewsServices::kCaptionedImageId);
    EXPECT_EQ(*answer->body, platform::Data(png.begin(), png.end()));
    ASSERT_TRUE(answer->response);
    EXPECT_EQ(answer->response->mimeType, "image/jpg");  // whatever the picture's format
    EXPECT_EQ(answer->response->expectedContentLength, static_cast<std::int64_t>(png.size()));

    // The web view asks the registry too: the page's picture shows.
    auto view = platform::ui::WebView::create({0, 0, 320, 200});
    // The base address is a file address while the picture's is absolute, so the picture is
    // requested from the story-image host regardless of the base.
    view->loadHTMLString("<body><img src='" + imageAddress(NewsServices::kCaptionedImageId) + "' width='100' height='100'></body>",
                         platform::Url::parse("file:///bundle/"));
    // The page can finish before its pictures do, so the wait also covers the resources still
    // loading; a snapshot taken earlier could show the placeholder.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->isLoading() == false && view->loadingResources().empty(); }, 20));
    EXPECT_TRUE(view->refusedResources().empty());
    auto picture = platform::ui::ViewRenderer::snapshot(*view, 1);
    // The demo photo is one pixel, drawn across the box: its colour, not the grey of a missing one.
    const auto shown = picture->pixel(58, 58);
    const auto grey = platform::ui::Color::white(0.8);
    // The negation covers all three channels together, so a difference of 0.02 or more in any one
    // of them is enough to pass.
    EXPECT_FALSE(std::abs(shown.red - grey.red) < 0.02 && std::abs(shown.green - grey.green) < 0.02 && std::abs(shown.blue - grey.blue) < 0.02);
}

// Hears one protocol object's answer.
class Outcome : public platform::UrlProtocolClient {
public:
    std::optional<platform::Error> error;
    int finished = 0;
    void didFail(platform::UrlProtocol&, const platform::Error& e) override { error = e; }
    void didFinishLoading(platform::UrlProtocol&) override { ++finished; }
};

TEST_F(StoryImagesGatewayTest, UnsafeIdsFailAtOnceAndStoppingCancelsTheFetch) {
    ASSERT_TRUE(login());
    // Percent-decoded, the ids contain a vertical bar, a line feed and a delete character.
    for (const std::string id : {"A%7CB", "A%0AB", "A%7F"}) {
        auto outcome = std::make_shared<Outcome>();
        auto protocol = platform::UrlProtocol::protocolForRequest(*platform::Url::parse(imageAddress(id)), outcome);
        // The protocol still claims these addresses; the id is rejected when loading starts, not
        // when the request is matched.
        ASSERT_TRUE(protocol) << id;
        protocol->startLoading();
        ASSERT_TRUE(outcome->error) << id;  // before any transaction
        EXPECT_EQ(outcome->error->code, platform::UrlErrorBadURL);
    }
    auto outcome = std::make_shared<Outcome>();
    // The cast reaches loadTask(), which the base class pointer does not offer here. It is valid
    // because the registered protocol creates the object for this host.
    auto protocol = std::static_pointer_cast<Protocol>(
        platform::UrlProtocol::protocolForRequest(*platform::Url::parse(imageAddress(NewsServices::kPlainImageId)), outcome));
    protocol->startLoading();
    ASSERT_TRUE(protocol->loadTask());
    // The answer needs the main run loop, which has not run since the start, so the task is
    // certain to be pending when it is stopped.
    EXPECT_TRUE(protocol->loadTask()->isPending());
    protocol->stopLoading();
    EXPECT_FALSE(protocol->loadTask()->isPending());
    // A later fetch through the same gateway completes; the cancelled one never answers.
    auto later = std::make_shared<Outcome>();
    auto next = platform::UrlProtocol::protocolForRequest(*platform::Url::parse(imageAddress(NewsServices::kCaptionedImageId)), later);
    next->startLoading();
    // Running the loop until the later fetch ends also gives a late answer to the stopped one time
    // to arrive, which makes the two checks below meaningful.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return later->finished > 0; }, 20));
    EXPECT_EQ(outcome->finished, 0);
    EXPECT_FALSE(outcome->error);
}

}  // namespace
