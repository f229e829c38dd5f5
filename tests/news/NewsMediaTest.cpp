/*
 * Runs the news media code end to end against a test gateway: video lookups by id, generic web
 * requests, embed codes, the downloader's video jobs and the wipe of the URL cache. The fixture
 * gives each test a fresh server, CA file, cache and requester, and tests set up videos or faults
 * on the server before asking for them. Results arrive through callbacks, completion blocks or
 * observers, so a test turns the main run loop until a flag or counter changes and only then reads
 * the outcome. The server's request log is the second source of evidence, showing what was really
 * asked and what was answered or refused earlier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/network/UrlCache.h"
#include "platform/network/UrlRequest.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Fetcher/F2NewsVideoFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/Model/Media/F2GenericWebRequest.h"
#include "src/news/Model/Media/F2NewsKestrolanMultimediaRequest.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/Model/Requester/F2NewsURLRequester.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/support/TempDir.h"

namespace {

using Fault = testgateway::NewsMediaServer::Fault;

class NewsMedia : public ::testing::Test {
protected:
    // The server comes first because it writes the CA file. The path then travels two ways: as an
    // argument to the URL requester, and through the static media settings for the requests that
    // are created here without one.
    void SetUp() override {
        server = testgateway::NewsMediaServer::create();
        server->start();
        caFile = (dir.path() / "ca.pem").string();
        server->writeCaFile(caFile);
        // The cache lives inside the fixture's temporary directory, so request counts in a test
        // start from an empty cache.
        cache = platform::UrlCache::create(1 << 20, 1 << 20, dir.path() / "NewsURLCache");
        urlRequester = F2NewsURLRequester::create(cache, caFile);
        F2NewsMediaServiceSettings::setMediaCaFile(caFile);
    }
    // The settings are static and would otherwise carry this test's CA path, or a base URL set by
    // a test, into the next test of the process.
    void TearDown() override { F2NewsMediaServiceSettings::resetForTesting(); }

    // One of the two optionals is filled, by whichever callback ran. If neither ran before the
    // wait ended, both stay empty and onMain stays false.
    struct VideoOutcome {
        std::optional<F2NewsVideoDescription> description;
        std::optional<platform::Error> error;
        bool onMain = false;
    };
    // Makes the asynchronous lookup look like a plain call. The fetcher is new each time but
    // shares urlRequester, so a second call can be answered from the same URL cache. A base that
    // is given, even an empty one, replaces the server's address.
    VideoOutcome fetchVideo(const std::string& id, const std::string& deviceType = "iPhone", std::optional<std::string> base = {}) {
        auto fetcher = F2NewsVideoFetcher::create(
            F2NewsVideoDescriptionRequester::create(urlRequester, deviceType, base ? *base : server->baseUrl()));
        VideoOutcome outcome;
        bool done = false;
        fetcher->fetchVideoDescriptionForId(
            id, true,
            [&](const F2NewsVideoDescription& description, bool fromCache, platform::Date) {
                // This holds even when the URL cache supplied the response, as in the
                // second-lookup test: the flag does not report hits at that level.
                EXPECT_FALSE(fromCache);
                outcome.description = description;
                outcome.onMain = platform::Thread::isMain();
                done = true;
            },
            [&](const platform::Error& error) {
                outcome.error = error;
                outcome.onMain = platform::Thread::isMain();
                done = true;
            });
        // The callbacks write to locals of this frame, so the loop has to turn here, before
        // returning. A fatal ASSERT cannot be used in a function that returns a value; after a
        // timeout the caller's own ASSERT on the empty optional stops the test.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 20)) << id;
        return outcome;
    }

    // Members are destroyed in reverse order, so the directory, declared first, outlives the
    // fixture's references to the server, cache and requester that use paths inside it.
    testing_support::TempDir dir;
    std::shared_ptr<testgateway::NewsMediaServer> server;
    std::string caFile;
    std::shared_ptr<platform::UrlCache> cache;
    std::shared_ptr<F2NewsURLRequester> urlRequester;
};

TEST_F(NewsMedia, VideoLookupsSucceedOrFailWithTheirReason) {
    server->setVideo("BARE", {"Bare video", "", ""});
    server->setFault("EMPTY", Fault::EmptyResult);
    server->setFault("HTML", Fault::NotJson);
    server->setFault("VID-DEMO-1-GONE", Fault::NotFound);
    // An empty errorDomain marks a row that must succeed; {} in an optional column means no value.
    // The failing rows show that each layer keeps its own error: an empty result is the
    // description requester's, a body that is not JSON is the parser's, and a missing video is the
    // URL requester's with the HTTP status as code.
    const struct {
        std::string id;
        std::optional<std::string> headline, delivery, thumbnail;
        std::string errorDomain;
        std::int64_t errorCode;
    } cases[] = {
        {"VID-DEMO-1", "Interview with the chief executive", "https://media.example.test/VID-DEMO-1.m3u8",
         "https://media.example.test/VID-DEMO-1.jpg", "", 0},
        {"BARE", "Bare video", std::nullopt, std::nullopt, "", 0},
        {"EMPTY", {}, {}, {}, kF2NewsVideoDescriptionRequesterErrorDomain, kF2NewsVideoDescriptionRequesterErrorInvalidId},
        {"HTML", {}, {}, {}, "NSCocoaErrorDomain", 3840},
        {"VID-DEMO-1-GONE", {}, {}, {}, F2NewsURLRequester::kErrorDomain, 404},
        {"UNKNOWN", {}, {}, {}, F2NewsURLRequester::kErrorDomain, 404},
    };
    for (const auto& c : cases) {
        // An ASSERT in the loop leaves the whole test, so later rows are not run; the trace tells
        // which id failed.
        SCOPED_TRACE(c.id);
        const auto outcome = fetchVideo(c.id);
        EXPECT_TRUE(outcome.onMain);
        if (c.errorDomain.empty()) {
            ASSERT_TRUE(outcome.description);
            EXPECT_EQ(outcome.description->videoId, c.id);
            EXPECT_EQ(outcome.description->headline, c.headline);
            // Optionals are compared, not just their text: for BARE the server's empty delivery
            // must become no value, and an empty string would fail.
            EXPECT_EQ(outcome.description->deliveryUrl, c.delivery);
            // Presence is matched first, which makes the dereferences below valid.
            ASSERT_EQ(outcome.description->thumbnailDescription.has_value(), c.thumbnail.has_value());
            if (c.thumbnail) {
                EXPECT_EQ(outcome.description->thumbnailDescription->url, *c.thumbnail);
                EXPECT_EQ(outcome.description->thumbnailDescription->width, 0);
                EXPECT_EQ(outcome.description->thumbnailDescription->height, 0);
            }
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->domain, c.errorDomain);
            EXPECT_EQ(outcome.error->code, c.errorCode);
        }
    }
}

TEST_F(NewsMedia, TheVideoPathNamesTheDeviceAndOneEncodedSegment) {
    // The slash and the space would change the path if sent raw: "a/b c" must become a%2Fb%20c,
    // one segment instead of two. The server's log then shows the id decoded again.
    server->setVideo("a/b c", {"Odd id", "https://m/x", ""});
    ASSERT_TRUE(fetchVideo("a/b c", "iPad").description);
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/mobapi/v2/iPad/media/video/a%2Fb%20c");
    EXPECT_EQ(requests[0].id, "a/b c");
}

// A forced lookup is answered from the cache too; an error page is never kept.
TEST_F(NewsMedia, ASecondLookupComesFromTheURLCache) {
    ASSERT_TRUE(fetchVideo("VID-DEMO-1").description);
    ASSERT_TRUE(fetchVideo("VID-DEMO-1").description);
    EXPECT_EQ(server->requests().size(), 1u);
    ASSERT_TRUE(fetchVideo("UNKNOWN").error);
    ASSERT_TRUE(fetchVideo("UNKNOWN").error);
    // One request for the cached video plus two for the unknown id makes 3; a cached 404 would
    // have left the count at 2.
    EXPECT_EQ(server->requests().size(), 3u);
}

TEST_F(NewsMedia, PlainHttpIsNeverAsked) {
    const auto outcome = fetchVideo("VID-DEMO-1", "iPhone", "http://localhost:" + server->baseUrl().substr(server->baseUrl().rfind(':') + 1));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, platform::UrlErrorUnsupportedURL);
    EXPECT_TRUE(server->requests().empty());

    // The setter applies the same rule: a plain http base leaves the getter empty, while the
    // server's own base is kept unchanged.
    F2NewsMediaServiceSettings::setVideoServiceBaseUrl("http://media.example.test");
    EXPECT_EQ(F2NewsMediaServiceSettings::videoServiceBaseUrl(), "");
    F2NewsMediaServiceSettings::setVideoServiceBaseUrl(server->baseUrl());
    EXPECT_EQ(F2NewsMediaServiceSettings::videoServiceBaseUrl(), server->baseUrl());
}

TEST_F(NewsMedia, ACancelledURLTaskCallsNothing) {
    server->setFault("HELD", Fault::Silence);
    bool called = false;
    auto task = urlRequester->execute(server->baseUrl() + "/mobapi/v2/iPhone/media/video/HELD", false,
                                      [&](const platform::Data&) { called = true; }, [&](const platform::Error&) { called = true; });
    // Waiting until the server holds the request makes sure the cancel hits a load in flight, not
    // one that was never sent.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return server->heldCount() == 1; }, 20));
    task->cancel();
    server->release();
    // The next load on the same queue ends after the cancelled one.
    bool next = false;
    urlRequester->execute(server->baseUrl() + "/mobapi/v2/iPhone/media/video/VID-DEMO-1", false,
                          [&](const platform::Data&) { next = true; }, [&](const platform::Error&) { next = true; });
    // Checking the flag right after the cancel would prove little; this wait gives a late callback
    // time to show itself.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return next; }, 20));
    EXPECT_FALSE(called);
}

// Unlike a video outcome, body and error can both be set: a refused load has an error and an empty
// body. No body at all is a separate case, seen when the URL cannot be parsed.
struct WebOutcome {
    std::optional<platform::Data> body;
    std::optional<platform::Error> error;
};

// The flag is atomic and shared with the completion block, so the block may run on another thread
// and the flag lives as long as either side needs it.
WebOutcome runWebRequest(const std::string& url, bool cancelFirst) {
    auto request = F2GenericWebRequest::create();
    request->setRequestURL(url);
    auto done = std::make_shared<std::atomic<bool>>(false);
    request->setCompletionBlock([done] { *done = true; });
    if (cancelFirst) request->cancel();
    request->start();
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done->load(); }, 20));
    return {request->receivedBody(), request->error()};
}

TEST_F(NewsMedia, AGenericWebRequestEndsWithItsBodyOrItsReason) {
    const auto loaded = runWebRequest(server->baseUrl() + "/apps/get_by_embedcode_p?embedcode=EMBED-DEMO-1", false);
    ASSERT_TRUE(loaded.body);
    EXPECT_NE(std::string(loaded.body->begin(), loaded.body->end()).find("Markets wrap"), std::string::npos);
    EXPECT_FALSE(loaded.error);

    // Cancelled before it started: the connection opens, the cancel is noticed at the first data.
    const auto cancelled = runWebRequest(server->baseUrl() + "/apps/get_by_embedcode_p?embedcode=EMBED-DEMO-1", true);
    ASSERT_TRUE(cancelled.body);
    EXPECT_TRUE(cancelled.body->empty());
    EXPECT_FALSE(cancelled.error);
    // The count includes the cancelled request, which did reach the server; its body is present
    // but empty because nothing was kept.
    EXPECT_EQ(server->requests().size(), 2u);

    const auto refused = runWebRequest("http://localhost/plain", false);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, platform::UrlErrorUnsupportedURL);
    ASSERT_TRUE(refused.body);
    EXPECT_TRUE(refused.body->empty());

    // No connection can be made from this text, so the error has the request's own domain and the
    // body is missing, not empty.
    const auto unparsable = runWebRequest("not a url", false);
    ASSERT_TRUE(unparsable.error);
    EXPECT_EQ(unparsable.error->domain, F2GenericWebRequest::kNoConnectionDomain);
    EXPECT_EQ(unparsable.error->code, 1);
    EXPECT_FALSE(unparsable.body);
}

TEST_F(NewsMedia, EmbedCodesResolveOneAfterTheOther) {
    server->setFault("BUSY", Fault::NotJson);
    auto request = F2NewsKestrolanMultimediaRequest::create(server->baseUrl());
    request->addKestrolanId("EMBED-DEMO-1", "t1");
    request->addKestrolanId("", "t2");
    request->addKestrolanId("BUSY", "t3");
    auto done = std::make_shared<std::atomic<bool>>(false);
    request->setCompletionBlock([done] { *done = true; });
    request->start();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done->load(); }, 20));
    const auto attachments = request->multimediaAttachments();
    ASSERT_TRUE(attachments);
    // Each code keeps its place in the result, in the order added. The empty and the failing one
    // yield attachments with empty headlines, so one bad code neither shifts nor discards the
    // others, even though error() is set as well.
    ASSERT_EQ(attachments->size(), 3u);
    EXPECT_EQ((*attachments)[0].headLine(), "Markets wrap");
    EXPECT_EQ((*attachments)[0].thumbnailURL(), "https://media.example.test/wrap-300.jpg");
    EXPECT_EQ((*attachments)[0].deliveryURL(), "https://media.example.test/wrap.m3u8");
    EXPECT_EQ((*attachments)[0].tagId(), "t1");
    EXPECT_TRUE((*attachments)[1].headLine().empty());
    EXPECT_TRUE((*attachments)[2].headLine().empty());
    ASSERT_TRUE(request->error()) << "the last lookup's parse error";
    EXPECT_EQ(request->error()->code, 3);
    EXPECT_EQ(server->requests().size(), 2u) << "the empty code asks nothing";
}

TEST_F(NewsMedia, ACancelBetweenLookupsEndsWithoutAResult) {
    server->setFault("HELD", Fault::Silence);
    auto request = F2NewsKestrolanMultimediaRequest::create(server->baseUrl());
    request->addKestrolanId("HELD", "t1");
    request->addKestrolanId("EMBED-DEMO-1", "t2");
    auto done = std::make_shared<std::atomic<bool>>(false);
    request->setCompletionBlock([done] { *done = true; });
    request->start();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return server->heldCount() == 1; }, 20));
    // The cancel must come before the release; otherwise the first lookup could finish and the
    // second begin. The completion block still runs, but there is no attachment list, not even a
    // partial one, and the log stays at 1 request.
    request->cancel();
    server->release();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done->load(); }, 20));
    EXPECT_FALSE(request->multimediaAttachments());
    EXPECT_EQ(server->requests().size(), 1u);
}

// Only the descriptions are fetched; an id the service does not know ends its job without a line.
TEST_F(NewsMedia, TheDownloadersVideoJobsFetchDescriptionsAndSkipUnknownIdsSilently) {
    server->setFault("EMPTY", Fault::EmptyResult);
    // Guards lines, which the tap fills from the logging thread while the test reads it from the
    // main thread.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    kxConsole_installTap([&](LogLevelType, const std::string& text) {
        std::lock_guard lock(linesMutex);
        lines.push_back(text);
    });
    auto queue = F2NewsDownloadQueue::create();
    F2NewsAutoDownloader::Fetchers fetchers;
    fetchers.videoFetcher =
        F2NewsVideoFetcher::create(F2NewsVideoDescriptionRequester::create(urlRequester, "iPhone", server->baseUrl()));
    auto downloader = F2NewsAutoDownloader::create(F2NewsAutoDownloadConfiguration::create(), nullptr, nullptr, fetchers, queue, nullptr);
    // Counts the queue's notices that all operations have finished; the first one means that all
    // three jobs have ended and the request log can be read.
    struct Ear : platform::Object, F2NewsDownloadQueueObserver {
        int ends = 0;
        void didFinishAllOperations(F2NewsDownloadQueueProtocol&) override { ++ends; }
    };
    auto ear = std::make_shared<Ear>();
    queue->observers().addObserver(ear);
    downloader->enqueueNewsStoryVideosForVideos({{"VID-DEMO-1", "mp4", "", "v1"}, {"EMPTY", "mp4", "", "v2"}, {"GONE", "mp4", "", "v3"}});
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ear->ends == 1; }, 20));
    std::vector<std::string> asked;
    for (const auto& request : server->requests()) asked.push_back(request.id);
    // The ids appear in the order they were enqueued, and a job that fails does not stop the ones
    // after it.
    EXPECT_EQ(asked, (std::vector<std::string>{"VID-DEMO-1", "EMPTY", "GONE"}));
    // Copies the matching lines under the lock, so callers can use the result without holding it.
    // The search text must match the downloader's message, or the wait below runs out.
    auto failures = [&] {
        std::lock_guard lock(linesMutex);
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.find("Failed auto downloading news story video") != std::string::npos) found.push_back(line);
        return found;
    };
    // Log lines reach the tap from the logging thread.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !failures().empty(); }, 20));
    // The tap refers to lines and linesMutex on this stack frame, so it is removed before they go
    // out of scope.
    kxConsole_installTap(nullptr);
    kxConsole_resetForTesting();
    // EMPTY fails too, but as an unknown id it must leave no line; only GONE, which the server
    // answers as not found, is reported.
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_NE(failures()[0].find("GONE"), std::string::npos);
}

TEST_F(NewsMedia, TheWipeEmptiesTheNewsURLCache) {
    // The shared news cache is used here instead of the fixture's, because that is the one the
    // wipe has to clear.
    auto requester = F2NewsURLRequester::create(F2NewsURLRequester::newsURLCache(), caFile);
    bool done = false;
    requester->execute(server->baseUrl() + "/mobapi/v2/iPhone/media/video/VID-DEMO-1", false, [&](const platform::Data&) { done = true; },
                       [&](const platform::Error&) { done = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 20));
    // Shows that there was something to delete; without it the check after the wipe could pass on
    // a folder that never existed.
    EXPECT_TRUE(std::filesystem::exists(F2NewsURLRequester::newsURLCacheFolder()));
    F2NewsModel::wipeAllFiles();
    EXPECT_FALSE(std::filesystem::exists(F2NewsURLRequester::newsURLCacheFolder()));
    // The missing folder speaks only for the disk. Asking the cache object for the same URL and
    // method shows that it no longer answers from anything it still holds.
    platform::UrlRequest request;
    request.url = server->baseUrl() + "/mobapi/v2/iPhone/media/video/VID-DEMO-1";
    request.method = "GET";
    EXPECT_FALSE(F2NewsURLRequester::newsURLCache()->cachedResponseForRequest(request));
}

}  // namespace
