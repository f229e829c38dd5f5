/*
 * Exercises the older story, image and list requests at two levels. The plain tests compare
 * request bodies and feed hand-written payloads to the responses, where a malformed payload must
 * throw BackendErrorException with a known code. The fixture tests send the same kinds of request
 * through the transaction manager to a test gateway with news services, and look both at what the
 * callbacks receive and at what the gateway recorded. Callbacks arrive later, so these tests set a
 * flag or result in the callback and wait for it with waitFor. Each gateway test logs in itself,
 * because one of them needs the time before the login.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/news/API/F2PrambleRequest.h"
#include "src/news/Model/Converters/F2NewsStoryConverter.h"
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequest.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/OldNews/F2NewsCompanySummary.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/news/news/NewsImageRequest.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/news/news/NewsArticleSummary.h"
#include "src/transport/appframe/TransactionResult.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using F2::News::NewsArticleRequest;
using F2::News::NewsArticleResponse;
using F2::News::NewsImageRequest;
using F2::News::NewsImageResponse;
using testgateway::NewsServices;
using testgateway::SharedRequestServices;

// The 64 is no limit on the body: the story bodies compared below are several times longer and
// still come back whole.
std::string olderBody(const NewsArticleRequest& request, bool withAutoDownload) {
    ByteBuffer buffer(64);
    request.makeAStupidByteBuffer(buffer, withAutoDownload);
    return buffer.toString();
}

// The exception's code, or nothing when the payload parsed.
template <typename Parse>
std::optional<std::pair<int, std::string>> olderFailure(Parse parse) {
    // Only BackendErrorException is turned into a result. Another exception type leaves the helper
    // and fails the calling test, so a parser cannot pass by throwing the wrong thing.
    try {
        parse();
    } catch (const BackendErrorException& e) {
        return std::make_pair(e.errorCode(), std::string(e.what()));
    }
    return std::nullopt;
}

// A story body takes its layout name from the plain-text flag ("plain text" or "html small") and
// its isAutoDownload from the request type. Mark-as-read ignores both the wire id and the
// plain-text flag, and writes its type only when there is one.
TEST(NewsOlderRequests, StoryBodiesAndTheSharedCacheKey) {
    const struct {
        NewsArticleRequest::RequestType type;
        bool wireId;
        bool plainText;
        const char* typeText;
        const char* body;
    } cases[] = {
        {NewsArticleRequest::Story, true, false, "",
         R"({"getCompleteStoryRequest":{"suid":"S1","layoutName":"html small","isAutoDownload":false,"getHeadline":true,"getWireId":true,"getAttachments":true,"encipherDocId":true,"getImageCaptions":false,"getNiCodes":false,"getTickers":false}})"},
        {NewsArticleRequest::AutoDownloadStory, false, true, "",
         R"({"getCompleteStoryRequest":{"suid":"S1","layoutName":"plain text","isAutoDownload":true,"getHeadline":true,"getWireId":false,"getAttachments":true,"encipherDocId":true,"getImageCaptions":false,"getNiCodes":false,"getTickers":false}})"},
        {NewsArticleRequest::MarkAsRead, true, true, "QJ", R"({"markAsReadRequest":{"suid":"S1","type":"QJ"}})"},
        {NewsArticleRequest::MarkAsRead, false, false, "", R"({"markAsReadRequest":{"suid":"S1"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = NewsArticleRequest::create("S1", c.type, c.wireId, c.plainText, c.typeText);
        EXPECT_EQ(olderBody(*request, true), c.body);
        // The two properties exclude each other here: story fetches can be answered from the
        // cache, whereas a mark-as-read changes the server's state, so it is never cached and is
        // persistent instead.
        EXPECT_EQ(request->isCachable(), c.type != NewsArticleRequest::MarkAsRead);
        EXPECT_EQ(request->isPersistent(), c.type == NewsArticleRequest::MarkAsRead);
    }
    // The user's fetch and the scheduled download share one cache entry.
    auto user = NewsArticleRequest::create("S1", NewsArticleRequest::Story, true);
    auto scheduled = NewsArticleRequest::create("S1", NewsArticleRequest::AutoDownloadStory, true);
    // The two bodies differ in isAutoDownload, so the cache key must leave that field out. If it
    // stayed in, a story downloaded on schedule would be fetched again when the user opens it.
    EXPECT_EQ(user->getCachedRequestString("TrSv"), scheduled->getCachedRequestString("TrSv"));
    EXPECT_EQ(user->getCachedRequestString("TrSv").find("isAutoDownload"), std::string::npos);
    EXPECT_EQ(user->getCachedRequestString("other"), "");
    // A story id is written as a JSON text, whatever it holds.
    EXPECT_EQ(olderBody(*NewsArticleRequest::create("a\"b", NewsArticleRequest::MarkAsRead), true),
              R"({"markAsReadRequest":{"suid":"a\"b"}})");
}

// The response separates three outcomes. A complete story has errorFlag 0; valid JSON without a
// story, with or without an error text, is a normal response with errorFlag 1; a payload that
// cannot be read as either throws. Callers therefore have to check the flag even when nothing was
// thrown.
TEST(NewsOlderRequests, StoryReplies) {
    auto request = NewsArticleRequest::create("S1", NewsArticleRequest::Story);
    // Every payload gets a new response from the one request, so no field can carry over from an
    // earlier parse.
    auto parse = [&](const std::string& payload) {
        auto response = std::static_pointer_cast<NewsArticleResponse>(request->createResponse());
        response->initWithPayload(payload.data(), payload.size(), "TrSv");
        return response;
    };
    auto full = parse(R"({"getCompleteStoryResponse":{"headline":"H","isQJ":true,"completeStoryFormatted":"<p>x</p>",
        "wireId":9,"wireMnemonic":"KZN","wireClassAttributes":{"isContentTransferable":true,"isPPV":true,"isDisplayBrowser":true},
        "images":[{"id":"I1","caption":"C","tagId":"t1"},{"id":"I2"}],
        "attachments":[{"type":0,"id":"D","description":"Doc","tagId":"a"},{"type":4,"id":"F"},{"type":2,"id":"V","tagId":"v"},{"id":"N"}],
        "links":[{"id":"L1","text":"IBM US Equity DES","tagId":"l1"},{}],
        "metadata":{"timestamp":1700000000,"isKestrolanNewsExclusive":true}}})");
    EXPECT_EQ(full->errorFlag, 0);
    EXPECT_EQ(full->headline, "H");
    EXPECT_TRUE(full->isQJ);
    EXPECT_EQ(full->articleAsHtml(), "<p>x</p>");
    EXPECT_EQ(full->wireId, 9);
    EXPECT_EQ(full->wireMnemonic, "KZN");
    EXPECT_TRUE(full->wireClassAttributes.isContentTransferable);
    EXPECT_TRUE(full->wireClassAttributes.isPPV);
    // A wire attribute the reply doesn't mention stays false.
    EXPECT_FALSE(full->wireClassAttributes.isServeFromWeb);
    ASSERT_EQ(full->images.size(), 1u);  // an image without a tag id is dropped
    EXPECT_EQ(full->images[0].caption, "C");
    // Types 0 and 2 (a missing type is 0); type 2 also in its own list; type 4 dropped.
    ASSERT_EQ(full->attachments.size(), 3u);
    EXPECT_EQ(full->attachments[1].id, "V");
    EXPECT_EQ(full->attachments[2].id, "N");
    ASSERT_EQ(full->typeTwoAttachments.size(), 1u);
    // Links are treated more leniently than images: the empty object is kept as a link with no
    // text, where the image lacking a tag id was left out. Code that walks the links must cope
    // with such an entry.
    ASSERT_EQ(full->links.size(), 2u);
    EXPECT_EQ(full->links[1].text, "");
    EXPECT_EQ(full->timestamp, 1700000000);
    EXPECT_TRUE(full->isOwnDeskExclusive);

    auto refused = parse(R"({"error":"Not privileged for this story"})");
    EXPECT_EQ(refused->errorFlag, 1);
    EXPECT_EQ(refused->errorMessage, "Not privileged for this story");
    // An object with neither a story nor an error still counts as an error, only without a message
    // to show.
    auto empty = parse("{}");
    EXPECT_EQ(empty->errorFlag, 1);
    EXPECT_EQ(empty->errorMessage, "");

    // The code tells the two kinds of damage apart. Text that isn't JSON at all, such as an HTML
    // page from a proxy, gives -1; JSON of the wrong shape gives -4, for instance an object as
    // headline, a text as wire id, or an array at the top. The message is the same for both.
    const struct {
        const char* payload;
        int code;
    } failures[] = {
        {"", -1},
        {"<html>not json", -1},
        {R"({"getCompleteStoryResponse":{"headline":{}}})", -4},
        {R"({"getCompleteStoryResponse":{"wireId":"x"}})", -4},
        {R"({"getCompleteStoryResponse":{"images":[7]}})", -4},
        {R"({"getCompleteStoryResponse":"text"})", -4},
        {"[1,2]", -4},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.payload);
        auto failure = olderFailure([&] { parse(f.payload); });
        // Must be an ASSERT: the next lines dereference the optional, which is empty if the
        // payload parsed.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->first, f.code);
        EXPECT_NE(failure->second.find("Unexpected end of response data - possibly due to bad coverage"), std::string::npos);
    }
}

// The converter is fed a response filled in by hand, so this test doesn't depend on the JSON
// parser. A null response gives a null story rather than a crash, and the story id comes from the
// argument, as the response is not asked for it.
TEST(NewsOlderRequests, StoryConverter) {
    EXPECT_EQ(F2NewsStoryConverter::storyFromOldArticleResponse(nullptr, "S1"), nullptr);
    auto response = std::make_shared<NewsArticleResponse>(NewsArticleRequest::create("S1", NewsArticleRequest::Story));
    response->headline = "H";
    response->storyHtml = "<p>x</p>";
    // The braces are id, text and tag id, in that order. The converted link must give the text
    // back through functionLinkAsString().
    response->links = {{"L1", "IBM US Equity DES", "l1"}};
    response->wireClassAttributes.isServeFromWeb = true;
    response->wireClassAttributes.isDisplayBrowser = true;
    response->timestamp = 5;
    auto story = F2NewsStoryConverter::storyFromOldArticleResponse(response, "S1");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->suid, "S1");
    EXPECT_EQ(story->headline, "H");
    EXPECT_EQ(story->body, "<p>x</p>");
    ASSERT_EQ(story->links.size(), 1u);
    EXPECT_EQ(story->links[0].functionLinkAsString(), "IBM US Equity DES");
    EXPECT_EQ(story->links[0].tagId, "l1");
    EXPECT_TRUE(story->wireClassAttributes.isServeFromWeb);
    // Set on the response above but not carried into the story, unlike isServeFromWeb. The
    // timestamp likewise does not lead to a metadata object.
    EXPECT_FALSE(story->wireClassAttributes.isDisplayBrowser);
    EXPECT_EQ(story->metadata(), nullptr);
}

// Image requests use function 23 and the separated format with lengths, not JSON. The second
// argument of createImageRequest adds the QJIMAGE field. The answer for that longer form is taken
// straight from the gateway's service, which shows that the test service understands it before the
// gateway tests rely on it.
TEST(NewsOlderRequests, ImageBodyAndReplies) {
    auto request = NewsImageRequest::createImageRequest("12345");
    EXPECT_EQ(request->bodyText(), "23|GETIMAGE|5|12345|CAPTION|4|TRUE");
    EXPECT_EQ(NewsImageRequest::createImageRequest("12345", true)->bodyText(), "23|GETIMAGE|5|12345|CAPTION|4|TRUE|QJIMAGE|4|TRUE");
    EXPECT_EQ(NewsServices::answerImageRequest("23|GETIMAGE|10|IMG-DEMO-2|CAPTION|4|TRUE|QJIMAGE|4|TRUE").substr(0, 10),
              "0|DOCNAME|");
    // In seconds: 30 days of 86400.
    EXPECT_EQ(request->cacheRefreshTime(), 2592000);
    auto parse = [&](const std::string& payload) {
        auto response = std::static_pointer_cast<NewsImageResponse>(request->createResponse());
        response->initWithPayload(payload.data(), payload.size(), "TrSv");
        return response;
    };
    // The picture data holds both a separator and a zero byte, so the parser has to go by the
    // length 4 and not search for the next separator. The explicit 46 is the payload's full
    // length; without it the string would end at the zero byte. The expected bytes below need
    // their length of 4 for the same reason.
    auto captioned = parse(std::string("0|DOCNAME|5|a.png|DOCDATA|4|\x01|\0z|CAPTION|2|Hi|", 46));
    EXPECT_EQ(captioned->imageName(), "a.png");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(captioned->getBytes()), captioned->getLength()),
              std::string("\x01|\0z", 4));
    EXPECT_EQ(captioned->caption(), "Hi");
    // The caption is optional, and a reply that ends after the data is complete.
    EXPECT_EQ(parse("0|DOCNAME|1|n|DOCDATA|2|ab|")->caption(), "");

    // A wrong tag gives -1, also in the place of the optional caption. A non-zero status passes
    // through as the code, 7 here, with the server's own message. A length that is no number gives
    // -3, and a reply that ends before the data gives -4.
    const struct {
        const char* payload;
        int code;
        const char* message;
    } failures[] = {
        {"", -1, "No response from server"},
        {"0|DOCNAMX|1|n|DOCDATA|2|ab|", -1, "Invalid response"},
        {"0|DOCNAME|1|n|DOCDATA|2|ab|CAPTON|1|c|", -1, "Invalid response"},
        {"7|Image not found|", 7, "Image not found"},
        {"0|DOCNAME|x|n|", -3, "Bad response"},
        {"0|DOCNAME|1|n|DOCDATA|", -4, "Unexpected end of response data"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.payload);
        auto failure = olderFailure([&] { parse(f.payload); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->first, f.code);
        EXPECT_NE(failure->second.find(f.message), std::string::npos) << failure->second;
    }
}

// Collects what one image fetch reported. Either image or error is filled, and done is set in both
// cases, so a refused fetch ends the wait at once instead of running into the timeout.
struct OlderImageOutcome {
    bool done = false;
    std::optional<F2NewsEncodedImage> image;
    bool fromCache = false;
    std::optional<platform::Error> error;
};

// Joins the test gateway, its news services and the client's image fetcher. The fetcher works
// through the requester, which sends by way of the process's single TransactionManager. The
// fixture does not log in by itself.
class NewsOlderGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The order matters: the base class has to provide gateway_ before services can be installed
    // on it, shared_ must exist before the news functions are registered with it, and the fetcher
    // is built on the requester.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        news_ = NewsServices::install(*gateway_);
        shared_ = SharedRequestServices::install(*gateway_);
        news_->registerFunctions(*shared_);
        requester_ = F2NewsTransactionManagerRequester::create(TransactionManager::getInstance());
        images_ = F2NewsImageFetcher::create(requester_);
    }

    // Both callbacks keep a reference to the outcome, so it has to live until the fetch has
    // reported. The tests ensure this by waiting for done in the scope that declares it.
    std::shared_ptr<F2AsyncTask> fetch(OlderImageOutcome& outcome, const std::string& imageId, bool force) {
        return images_->fetchImageWithImageId(
            imageId, force,
            [&outcome](const F2NewsEncodedImage& image, bool fromCache, platform::Date) {
                outcome.done = true;
                outcome.image = image;
                outcome.fromCache = fromCache;
            },
            [&outcome](const platform::Error& error) {
                outcome.done = true;
                outcome.error = error;
            });
    }

    std::shared_ptr<NewsServices> news_;
    std::shared_ptr<SharedRequestServices> shared_;
    std::shared_ptr<F2NewsTransactionManagerRequester> requester_;
    std::shared_ptr<F2NewsImageFetcher> images_;
};

// The steps build on each other: the first fetch fills the cache entry that the second one and the
// last one are answered from. Moving or removing it changes what the later steps test.
TEST_F(NewsOlderGatewayTest, ImagesLiveCachedAndRefused) {
    ASSERT_TRUE(login());
    OlderImageOutcome captioned;
    // Not forced, but nothing is cached yet, so the request goes to the gateway and fromCache is
    // false.
    fetch(captioned, NewsServices::kCaptionedImageId, false);
    ASSERT_TRUE(waitFor([&] { return captioned.done; }));
    ASSERT_TRUE(captioned.image);
    EXPECT_FALSE(captioned.fromCache);
    EXPECT_EQ(captioned.image->imageId, NewsServices::kCaptionedImageId);
    EXPECT_EQ(captioned.image->name, std::string(NewsServices::kCaptionedImageId) + ".png");
    EXPECT_EQ(captioned.image->caption, "Trading floor");
    const std::string bytes = NewsServices::demoImageBytes(NewsServices::kCaptionedImageId);
    EXPECT_EQ(std::string(captioned.image->rawData.begin(), captioned.image->rawData.end()), bytes);

    // Fresh for 30 days: not forced, the cache answers and nothing is sent.
    OlderImageOutcome again;
    fetch(again, NewsServices::kCaptionedImageId, false);
    ASSERT_TRUE(waitFor([&] { return again.done; }));
    EXPECT_TRUE(again.fromCache);
    // The gateway still counts one request, which proves that the second answer needed no traffic.
    // The fromCache flag alone would only show what the client claims.
    EXPECT_EQ(news_->imageRequests().size(), 1u);

    // Bytes holding the separator, and no caption.
    OlderImageOutcome plain;
    // This image has its own id and is forced, so its bytes come from the gateway.
    fetch(plain, NewsServices::kPlainImageId, true);
    ASSERT_TRUE(waitFor([&] { return plain.done; }));
    ASSERT_TRUE(plain.image);
    EXPECT_EQ(plain.image->caption, "");
    const std::size_t plainSize = NewsServices::demoImageBytes(NewsServices::kPlainImageId).size();
    EXPECT_EQ(plain.image->rawData.size(), plainSize);
    // Standard Base64 of the image's bytes, padded, on one line: the picture's signature and
    // header open it, and its end chunk with the trailing bytes closes it.
    const std::string& text = plain.image->encodedImageData;
    // Base64 writes 4 characters for each started group of 3 bytes, and the integer division
    // rounds up: 5 bytes give (5 + 2) / 3 = 2 groups, so 8 characters. A line break inside the
    // text would make it longer than this.
    ASSERT_EQ(text.size(), (plainSize + 2) / 3 * 4);
    // 44 characters stand for 33 bytes: the 8-byte PNG signature and the 25-byte header chunk.
    // Because 33 is a multiple of 3, this part doesn't depend on the bytes that follow. The single
    // "=" at the end means that two bytes were left over for the last group.
    EXPECT_EQ(text.substr(0, 44), "iVBORw0KGgoAAAANSUhEUgAAAUAAAAC0CAIAAABqhmJG");
    EXPECT_EQ(text.substr(text.size() - 24), "AABJRU5ErkJggnx0YWlsfAA=");

    // Unknown image: code 2 with the server's message and status.
    OlderImageOutcome unknown;
    fetch(unknown, "NOPE", true);
    ASSERT_TRUE(waitFor([&] { return unknown.done; }));
    ASSERT_TRUE(unknown.error);
    // Two numbers are involved: code is the client's own error code, and the server's status, 7,
    // travels in userInfo. Callers that need the server's reason have to read the second.
    EXPECT_EQ(unknown.error->code, 2);
    EXPECT_EQ(unknown.error->localizedDescription(), "Image not found");
    EXPECT_EQ(unknown.error->userInfo[F2NewsTransactionManagerRequester::kTransactionErrorCodeKey].intValue(), 7);

    // A failing forced fetch of a cached image is served from the cache.
    news_->setStoryMode(NewsServices::Mode::NotJson);
    OlderImageOutcome fallback;
    fetch(fallback, NewsServices::kCaptionedImageId, true);
    ASSERT_TRUE(waitFor([&] { return fallback.done; }));
    // Forcing asks the server first but doesn't discard the stored copy, so the caller gets the
    // old image with fromCache set instead of an error.
    ASSERT_TRUE(fallback.image);
    EXPECT_TRUE(fallback.fromCache);
    EXPECT_EQ(fallback.image->caption, "Trading floor");
}

// Sends three requests one after the other through the same requester: a story that is converted,
// a story the user may not read, and a mark-as-read.
TEST_F(NewsOlderGatewayTest, OlderStoryThroughTheConverterAndItsMarkAsRead) {
    ASSERT_TRUE(login());
    std::shared_ptr<NewsArticleResponse> reply;
    std::optional<platform::Error> error;
    // Clears the previous results first, so a reply left from an earlier request cannot satisfy
    // the checks of the next one. The callbacks refer to the local done, which stays alive because
    // the lambda waits before it returns.
    auto run = [&](const std::shared_ptr<Request>& request) {
        reply.reset();
        error.reset();
        bool done = false;
        requester_->execute(
            request, true,
            [&](const std::shared_ptr<Response>& response, const std::shared_ptr<TransactionResult>&, bool) {
                // The cast gives null for a different response type, which the ASSERT_TRUE(reply)
                // after a run then catches.
                reply = std::dynamic_pointer_cast<NewsArticleResponse>(response);
                done = true;
            },
            [&](const platform::Error& e) {
                error = e;
                done = true;
            });
        return waitFor([&] { return done; });
    };
    ASSERT_TRUE(run(NewsArticleRequest::create(NewsServices::kLinksStorySuid, NewsArticleRequest::Story, true)));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorFlag, 0);
    auto story = F2NewsStoryConverter::storyFromOldArticleResponse(reply, NewsServices::kLinksStorySuid);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->headline, "Demo Story With Every Kind of Link");
    ASSERT_EQ(story->links.size(), 1u);
    EXPECT_EQ(story->links[0].functionLinkAsString(), "IBM US Equity DES");
    ASSERT_EQ(reply->attachments.size(), 2u);  // the document and the type-2 one

    // The refusal is part of a well-formed reply, so it arrives through the success callback with
    // errorFlag set. The error callback is for requests that failed as a whole.
    ASSERT_TRUE(run(NewsArticleRequest::create(NewsServices::kRestrictedStorySuid, NewsArticleRequest::Story)));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorFlag, 1);
    EXPECT_EQ(reply->errorMessage, "Not privileged for this story");

    ASSERT_TRUE(run(NewsArticleRequest::create("S9", NewsArticleRequest::MarkAsRead, false, false, "QJ")));
    EXPECT_FALSE(error);
    // Exactly one story is recorded as read. Fetching the links story earlier in this test did not
    // mark it; only the explicit request does.
    EXPECT_EQ(news_->readStories(kUser), std::set<std::string>{"S9"});
}

// The older screens' request carries its summary; the summary asks the transaction cache whether
// its story is there, and keeps only a yes.
TEST_F(NewsOlderGatewayTest, ASummaryIsCachedOnceItsStoryReplyIs) {
    ASSERT_TRUE(login());
    auto summary = NewsArticleSummary::create("c", "t", "", NewsServices::kLinksStorySuid, std::nullopt, 1, "", 0, "", "", "", 0, {});
    EXPECT_FALSE(summary->isCached());
    // The leading :: is needed because the using declarations above bind the plain name to the
    // class in F2::News. This is the other class of that name, in the global namespace, and it
    // accepts the same request types.
    auto request = ::NewsArticleRequest::createNewsArticleRequest(summary, NewsArticleRequest::Story, true, false, "");
    EXPECT_EQ(request->summary(), summary);
    EXPECT_EQ(request->getUrl(), NewsServices::kLinksStorySuid);
    // Built from a story id alone, the request has no summary to return.
    EXPECT_FALSE(::NewsArticleRequest::createNewsArticleRequest("S1", NewsArticleRequest::Story, true, false, "")->summary());
    std::shared_ptr<Response> reply;
    // The reply is a shared pointer that starts out null, so it serves as its own done flag. The
    // error callback does nothing, so a failed request shows up as a timeout in the wait below.
    requester_->execute(
        request, false, [&](const std::shared_ptr<Response>& response, const std::shared_ptr<TransactionResult>&, bool) { reply = response; },
        [&](const platform::Error&) {});
    ASSERT_TRUE(waitFor([&] { return reply != nullptr; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<::NewsArticleResponse>(reply));
    // The same summary said no before the fetch. Had it remembered that answer, it would still say
    // no here, although the reply is now in the cache.
    EXPECT_TRUE(summary->isCached()) << "the earlier no was asked again";

    // markCached() sets the answer by hand: this story was not fetched, and the summary reports it
    // as cached from then on.
    auto other = NewsArticleSummary::create("c", "u", "", "S-NEVER-FETCHED", std::nullopt, 1, "", 0, "", "", "", 0, {});
    EXPECT_FALSE(other->isCached());
    other->markCached();
    EXPECT_TRUE(other->isCached());
}

// Order is the point of this test. The image request is started before the login, so it can only
// wait; it is cancelled while waiting, and the login that would have released it comes afterwards.
TEST_F(NewsOlderGatewayTest, CancelledTransactionHandleHearsNothingMore) {
    // Offline: the transaction waits; cancelling the handle drops it and detaches the block.
    int heard = 0;
    auto callback = CocoaTransactionBlockCallback::create([&](std::shared_ptr<CocoaTransactionResult>) { ++heard; }, true);
    // Held as any cancellable news request.
    const std::shared_ptr<F2NewsRequestProtocol> handle =
        F2NewsTransactionManagerRequest::requestWithTransactionCallback(callback, TransactionManager::getInstance());
    // The same callback object was given to the handle before, which is how cancelling the handle
    // reaches this transaction.
    TransactionManager::getInstance()->startTransaction(NewsImageRequest::createImageRequest(NewsServices::kPlainImageId),
                                                        callback, false, true, false, true, 3000);
    handle->cancel();
    ASSERT_TRUE(login());
    OlderImageOutcome after;
    // A second, different image acts as a marker. An absence can't be waited for, but once this
    // later request has been answered, the cancelled one would have had its chance to go out. The
    // gateway's list then holds the captioned image alone, and the counter is still 0.
    fetch(after, NewsServices::kCaptionedImageId, true);
    ASSERT_TRUE(waitFor([&] { return after.done; }));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(news_->imageRequests(), std::vector<std::string>{NewsServices::kCaptionedImageId});
}

// The pairs are read in order: a code opens an item and the name after it belongs to that item.
// "lost" comes before any code and has no item to go to, BEST takes the name Best, the OTHER pair
// is skipped, and ABC ends without a name. The result is two items.
TEST(NewsOlderRequests, SortItemsFromPairs) {
    auto pairs = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        F2Pair::Array result;
        for (const auto& [key, value] : list) result.push_back(F2Pair::pairWithKey(key, value));
        return result;
    };
    // A name before any code is dropped; a code without a name gives an unnamed item.
    auto items = F2PrambleRequest::sortItemsWithPairs(
        pairs({{"DESC", "lost"}, {"CODE", "BEST"}, {"DESC", "Best"}, {"OTHER", "x"}, {"CODE", "ABC"}}), "DESC", "CODE");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->code(), "BEST");
    EXPECT_EQ(items[0]->name(), "Best");
    EXPECT_EQ(items[1]->code(), "ABC");
    // An absent name is nullopt, not an empty text, so a screen can tell the two apart.
    EXPECT_EQ(items[1]->name(), std::nullopt);
    EXPECT_TRUE(F2PrambleRequest::sortItemsWithPairs({}, "DESC", "CODE").empty());
}

// Keeps the items in an optional so that a wait can tell "no answer yet" from an answer with an
// empty list.
class OlderListDelegate : public F2PrambleRequestDelegate {
public:
    std::optional<std::vector<std::shared_ptr<F2PrambleItem>>> items;
    void responseTiclItems(const std::shared_ptr<F2TransactionResponse>&,
                           const std::vector<std::shared_ptr<F2PrambleItem>>& ticlItems) override {
        items = ticlItems;
    }
};

// Covers the two ways a list answer is delivered: the list items go to a delegate object, the sort
// items to a callback. Both requests are under way at the same time.
TEST_F(NewsOlderGatewayTest, ListServiceItemsAndSortItems) {
    auto lists = testgateway::NewsListServices::install(*gateway_, news_, shared_, nullptr);
    ASSERT_TRUE(login());
    // The test holds the delegate itself until the wait is over, so the delivery doesn't depend on
    // whether the request keeps it alive.
    auto delegate = std::make_shared<OlderListDelegate>();
    F2PrambleRequest::getListItemsWithAppName("NEWS", false, delegate);
    std::optional<std::vector<std::shared_ptr<F2ListItem>>> sortItems;
    F2PrambleRequest::getTickerListSortItemsWithCallback(
        [&](const std::shared_ptr<F2TransactionResponse>&, const std::vector<std::shared_ptr<F2ListItem>>& items) { sortItems = items; });
    // Waits for both answers together, since nothing fixes which of them comes first.
    ASSERT_TRUE(waitFor([&] { return delegate->items && sortItems; }));
    // Only the source that holds lists.
    ASSERT_EQ(delegate->items->size(), 1u);
    EXPECT_EQ((*delegate->items)[0]->code(), "SRC-DEMO");
    ASSERT_EQ((*delegate->items)[0]->childItems().size(), 3u);
    EXPECT_EQ((*delegate->items)[0]->childItems()[0]->code(), "TL-DEMO-TECH");
    ASSERT_EQ(sortItems->size(), 7u);
    EXPECT_EQ((*sortItems)[1]->code(), "WORST");
    EXPECT_EQ((*sortItems)[1]->name(), "Worst Performers");
    // The sort type is a number derived from the item; for the last of the seven, at index 6, it
    // is 7.
    EXPECT_EQ(F2PrambleItem::sortTypeFromPrambleSortItem((*sortItems)[6].get()), 7);
}

// Runs six searches in a fixed order against one gateway and finally checks the bodies it recorded
// by position. Adding or moving a search shifts those positions, so the checks at the end have to
// move with it.
TEST_F(NewsOlderGatewayTest, OlderMultiSearchOverTheGateway) {
    auto lists = testgateway::NewsListServices::install(*gateway_, news_, shared_, nullptr);
    ASSERT_TRUE(login());
    using F2::News::NewsHeadlinesRequest;
    using F2::News::NewsHeadlinesResponse;
    struct Outcome {
        std::shared_ptr<NewsHeadlinesResponse> reply;
        std::optional<platform::Error> error;
    };
    // Returns the outcome by value once the request has finished. The callbacks write to the local
    // variables by reference, so the wait must come before the return.
    auto run = [&](F2::News::NewsArticleType type, NewsHeadlinesRequest::Query query, std::uint32_t count) {
        Outcome outcome;
        bool done = false;
        requester_->execute(
            NewsHeadlinesRequest::createMultiSearchRequest(type, std::move(query), count), true,
            [&](const std::shared_ptr<Response>& response, const std::shared_ptr<TransactionResult>&, bool) {
                outcome.reply = std::dynamic_pointer_cast<NewsHeadlinesResponse>(response);
                done = true;
            },
            [&](const platform::Error& e) {
                outcome.error = e;
                done = true;
            });
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a lambda that returns an outcome. After a timeout the checks of the caller still run,
        // on an outcome without a reply.
        EXPECT_TRUE(waitFor([&] { return done; }));
        return outcome;
    };
    // Lists the story links in order and adds "+" to those the server reports as read. Without a
    // reply the list is empty, so a failed search shows up as a plain mismatch.
    auto links = [](const Outcome& outcome) {
        std::vector<std::string> found;
        if (outcome.reply)
            for (const auto& h : outcome.reply->headlines) found.push_back(h->link() + (h->isServerRead() ? "+" : ""));
        return found;
    };
    // The user read one story of the last day.
    bool marked = false;
    // This has to come before the searches, because the read flags, the most-read list and the
    // missed list below depend on it. The flag is set on failure too, so it only says that the
    // request is over; the "+" on NEWSDEMO0003 later proves that the mark was stored.
    requester_->execute(NewsArticleRequest::create("NEWSDEMO0003", NewsArticleRequest::MarkAsRead, false, false, "QJ"), true,
                        [&](const auto&, const auto&, bool) { marked = true; }, [&](const platform::Error&) { marked = true; });
    ASSERT_TRUE(waitFor([&] { return marked; }));

    // TOP: the counted reply, exclusives from the house wire.
    auto top = run(F2::News::TOP, {}, 3);
    EXPECT_EQ(links(top), (std::vector<std::string>{"NEWSDEMO0001", "NEWSDEMO0002", "NEWSDEMO0006"}));
    ASSERT_EQ(top.reply->headlines.size(), 3u);
    EXPECT_TRUE(top.reply->headlines[0]->isKzExclusive());
    EXPECT_FALSE(top.reply->headlines[1]->isKzExclusive());
    EXPECT_EQ(top.reply->headlines[0]->title(), "Demo Markets Close Higher as Rates Hold");

    // A company list: the company block first, its ticker carried to every headline.
    auto company = run(F2::News::CN, {{"COMPANY:", {"VOD LN Equity"}}}, 10);
    // The search names "VOD LN Equity", but the headlines carry the ticker from the reply, "VOD
    // US". The sqrl text repeats the search as the service understood it, mnemonic first.
    EXPECT_EQ(links(company), (std::vector<std::string>{"NEWSDEMO0005", "NEWSDEMO0012"}));
    ASSERT_TRUE(company.reply && company.reply->headlines[0]->companySummary());
    EXPECT_EQ(company.reply->headlines[0]->companySummary()->companyDescription, "Demo Telecom");
    EXPECT_EQ(company.reply->headlines[0]->companySummary()->lastPrice, "72.10");
    EXPECT_EQ(company.reply->headlines[1]->ticker(), "VOD US");
    EXPECT_EQ(company.reply->sqrl, "CN COMPANY:VOD LN Equity");

    // Research: function 5 with ENCID, the broker fields; the read flag from the mark-as-read.
    auto research = run(F2::News::RSE, {{"KEYWORDS:", {"chip"}}, {"SORT:", {"DATE"}}}, 10);
    // The unread story has no "+", so the flag is set per story and not for the whole list.
    EXPECT_EQ(links(research), (std::vector<std::string>{"NEWSDEMO0003+", "NEWSDEMO0011"}));
    ASSERT_TRUE(research.reply);
    EXPECT_EQ(research.reply->headlines[0]->docid(), "NEWSDEMO0003-DOC");
    EXPECT_EQ(research.reply->headlines[0]->pageCount(), 12);
    EXPECT_EQ(research.reply->headlines[0]->analysts(), (std::vector<std::string>{"A. Demo", "B. Sample"}));
    EXPECT_TRUE(research.reply->headlines[0]->isBest());

    // Most read (function 10) by the day's reads; missed (function 21) leaves out what was read.
    auto mostRead = run(F2::News::READ, {}, 2);
    // The count of 2 cuts the list. NEWSDEMO0003, read above, is in it with its "+", and the same
    // story is the one absent from the missed list between 0002 and 0004.
    EXPECT_EQ(links(mostRead), (std::vector<std::string>{"NEWSDEMO0001", "NEWSDEMO0003+"}));
    auto missed = run(F2::News::MIS, {}, 20);
    EXPECT_EQ(links(missed), (std::vector<std::string>{"NEWSDEMO0001", "NEWSDEMO0002", "NEWSDEMO0004", "NEWSDEMO0005",
                                                       "NEWSDEMO0006", "NEWSDEMO0007", "NEWSDEMO0008", "NEWSDEMO0009"}));

    // The service's refusal reaches the caller with its status.
    auto invalid = run(F2::News::NSE, {{"KEYWORDS:", {"invalid"}}}, 10);
    // Here the refusal comes through the error callback, unlike a refused story, which arrives as
    // a reply with errorFlag set. The status 17 sits under the same userInfo key as for images.
    ASSERT_TRUE(invalid.error);
    EXPECT_EQ(invalid.error->userInfo[F2NewsTransactionManagerRequester::kTransactionErrorCodeKey].intValue(), 17);

    // Six bodies for six searches: the mark-as-read is not a multi-search and is not in this list.
    // Index 0 is TOP, 2 the research search, 3 the most-read and 4 the missed list. The first two
    // are compared whole, and for the others the function number is enough.
    const auto bodies = lists->multiSearchRequests();
    ASSERT_EQ(bodies.size(), 6u);
    EXPECT_EQ(bodies[0], "5|CMD|3|TOP|COUNT|1|3");
    EXPECT_EQ(bodies[2], "5|CMD|3|RSE|KEYWORD|4|chip|SORT|4|DATE|COUNT|2|10|ENCID|1|Y|");
    EXPECT_EQ(bodies[3].substr(0, 3), "10|");
    EXPECT_EQ(bodies[4].substr(0, 3), "21|");
}

}  // namespace
