/*
 * Runs data tasks against a local media server and tests the response cache both behind a session
 * and on its own. The fixture joins one server, cache, serial queue and trust delegate to a
 * session, and its get() turns the asynchronous reply into a returned value by running the main
 * run loop. How many requests the server has recorded tells a cache hit from a load. The last test
 * uses no server: it opens several caches, some over the same folder, to separate what is held in
 * memory from what is on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/UrlCache.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/support/TempDir.h"

namespace {

using Fault = testgateway::NewsMediaServer::Fault;

// Gives one settable answer to each trust question. There is no lock, so change the answer only
// while no task is running.
class TrustAnswer : public platform::UrlSessionDelegate {
public:
    platform::AuthChallengeDisposition answer = platform::AuthChallengeDisposition::PerformDefaultHandling;
    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask&,
                                                           const platform::AuthenticationChallenge&) override {
        return answer;
    }
};

// What one completion call delivered. A member stays empty when the task passed nothing for it.
struct Outcome {
    std::optional<platform::Data> data;
    std::optional<platform::HttpUrlResponse> response;
    std::optional<platform::Error> error;
    bool onQueue = false;
    // Missing data and an empty body both read as an empty string; look at data to tell them
    // apart.
    std::string body() const { return data ? std::string(data->begin(), data->end()) : std::string(); }
};

class UrlDataTasks : public ::testing::Test {
protected:
    void SetUp() override {
        server = testgateway::NewsMediaServer::create();
        server->start();
        // The server has to exist first, because it writes the CA file whose path the session is
        // given below.
        caFile = (dir.path() / "ca.pem").string();
        server->writeCaFile(caFile);
        cache = platform::UrlCache::create(1 << 20, 1 << 20, dir.path() / "Caches" / "UrlCache");
        queue = platform::dispatch::Queue::serial("url data tasks");
        session = platform::UrlSession::create({caFile}, delegate, queue);
        session->setUrlCache(cache);
    }
    // GoogleTest calls this even after a failed ASSERT, so the session is ended on that path too.
    void TearDown() override { session->finishTasksAndInvalidate(); }

    std::string videoUrl(const std::string& id) const { return server->baseUrl() + "/mobapi/v2/iPhone/media/video/" + id; }

    // Resumes a GET and waits up to 20 seconds for its completion. A timeout marks the test failed
    // and returns an Outcome with nothing set; ASSERT cannot be used here because the function
    // returns a value.
    Outcome get(const std::string& url, platform::UrlRequestCachePolicy policy = platform::UrlRequestCachePolicy::ReturnCacheDataElseLoad) {
        platform::UrlRequest request;
        request.url = url;
        request.method = "GET";
        request.cachePolicy = policy;
        // The completion shares ownership of the result, flag and mutex. If it arrives after the
        // wait has given up, it still writes to live memory and not to a finished stack frame.
        auto outcome = std::make_shared<Outcome>();
        auto done = std::make_shared<bool>(false);
        auto mutex = std::make_shared<std::mutex>();
        auto task = session->dataTask(request, [outcome, done, mutex, q = queue](const auto& data, const auto& response, const auto& error) {
            std::lock_guard lock(*mutex);
            *outcome = Outcome{data, response, error, q->isCurrent()};
            *done = true;
        });
        task->resume();
        // The completion arrives on the session's queue while this predicate runs on the main run
        // loop, so both take the mutex.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] {
            std::lock_guard lock(*mutex);
            return *done;
        }, 20));
        std::lock_guard lock(*mutex);
        return *outcome;
    }

    // Members are destroyed in reverse order, so the directory outlives the session, cache and
    // server that were given paths in it.
    testing_support::TempDir dir;
    std::shared_ptr<testgateway::NewsMediaServer> server;
    std::string caFile;
    std::shared_ptr<platform::UrlCache> cache;
    std::shared_ptr<platform::dispatch::Queue> queue;
    // Created with the fixture, before SetUp passes it to the session.
    std::shared_ptr<TrustAnswer> delegate = std::make_shared<TrustAnswer>();
    std::shared_ptr<platform::UrlSession> session;
};

TEST_F(UrlDataTasks, HandTheBodyStatusAndHeadersToTheQueueWhateverTheStatus) {
    const auto found = get(videoUrl("VID-DEMO-1"));
    ASSERT_FALSE(found.error);
    EXPECT_TRUE(found.onQueue);
    EXPECT_EQ(found.response->statusCode, 200);
    EXPECT_EQ(found.response->allHeaderFields.at("Content-Type"), "application/json");
    EXPECT_NE(found.body().find("VID-DEMO-1.m3u8"), std::string::npos);

    // A 404 arrives as data and a response with no error set. Errors are left for transfers that
    // failed to bring a reply.
    const auto missing = get(videoUrl("NO-SUCH-VIDEO"));
    ASSERT_FALSE(missing.error) << "an error page is a reply, for the caller to judge";
    EXPECT_EQ(missing.response->statusCode, 404);
    EXPECT_NE(missing.body().find("404 Not Found"), std::string::npos);
}

// Which replies a second request takes from the cache instead of the network.
TEST_F(UrlDataTasks, TheCachePolicyAndTheReplyDecideWhatIsKept) {
    using Policy = platform::UrlRequestCachePolicy;
    // The first row is the hit: two gets, one request. Each other row changes one thing, the
    // policy, the no-store header or the status, and the second get then goes to the server again.
    struct Case {
        std::string id;
        Policy policy;
        bool noStore;
        std::size_t requestsAfterTwo;
    } cases[] = {{"VID-DEMO-1", Policy::ReturnCacheDataElseLoad, false, 1},
                 {"VID-DEMO-1", Policy::UseProtocolCachePolicy, false, 2},
                 {"VID-DEMO-1", Policy::ReturnCacheDataElseLoad, true, 2},
                 {"NO-SUCH-VIDEO", Policy::ReturnCacheDataElseLoad, false, 2}};
    for (const auto& c : cases) {
        // Three rows use the same URL, so a reply kept from one row would answer the next without
        // a request.
        cache->removeAllCachedResponses();
        server->setNoStore(c.noStore);
        // The server's list grows across rows, so only the difference counts. The second row
        // starts at 1 and ends at 3, which makes 2.
        const auto before = server->requests().size();
        const auto first = get(videoUrl(c.id), c.policy);
        const auto second = get(videoUrl(c.id), c.policy);
        EXPECT_EQ(server->requests().size() - before, c.requestsAfterTwo) << c.id << " no-store " << c.noStore;
        // A reply from the cache must look the same to the caller as one from the network, status
        // included.
        EXPECT_EQ(second.body(), first.body());
        EXPECT_EQ(second.response->statusCode, first.response->statusCode);
    }
}

TEST_F(UrlDataTasks, ARefusedTrustOrACancelEndsWithAnError) {
    delegate->answer = platform::AuthChallengeDisposition::CancelAuthenticationChallenge;
    const auto refused = get(videoUrl("VID-DEMO-1"));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, platform::UrlErrorCancelledByTrust);
    // The refusal falls before the request is sent, so the server has recorded nothing and the
    // cache has nothing to keep.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(cache->currentMemoryUsage(), 0u);

    delegate->answer = platform::AuthChallengeDisposition::PerformDefaultHandling;
    server->setFault("HELD", Fault::Silence);
    platform::UrlRequest request;
    request.url = videoUrl("HELD");
    request.method = "GET";
    std::mutex mutex;
    std::optional<platform::Error> error;
    bool done = false;
    auto task = session->dataTask(request, [&](const auto&, const auto&, const auto& e) {
        std::lock_guard lock(mutex);
        error = e;
        done = true;
    });
    task->resume();
    // Cancelling before the server holds the request would test a task that had not got that far.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return server->heldCount() == 1; }, 20));
    task->cancel();
    // Released only after the cancel, so the held reply cannot have completed the task first.
    server->release();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] {
        std::lock_guard lock(mutex);
        return done;
    }, 20));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, platform::UrlErrorCancelled);
}

platform::UrlRequest cacheGet(const std::string& url) {
    platform::UrlRequest request;
    request.url = url;
    request.method = "GET";
    return request;
}

// Equal arguments build equal replies, so the test can rebuild the expected data and need not keep
// it.
platform::CachedUrlResponse cacheReply(const std::string& body, int status = 200) {
    platform::CachedUrlResponse reply;
    reply.response.statusCode = status;
    reply.response.allHeaderFields["Content-Type"] = "text/plain";
    reply.data.assign(body.begin(), body.end());
    return reply;
}

// The cache on its own: bounds, what survives a new instance, a damaged file, the wipe.
TEST(UrlCacheTest, KeepsWithinItsBoundsAndOnDiskUntilEmptied) {
    testing_support::TempDir dir;
    const auto folder = dir.path() / "UrlCache";
    {
        // The limits are memory, then disk. Five bodies of 200 bytes make 1000, so at most three
        // fit in 600 bytes of memory, while the disk has room for all five.
        auto cache = platform::UrlCache::create(600, 100000, folder);
        for (int i = 0; i < 5; ++i) cache->storeCachedResponse(cacheReply(std::string(200, 'a' + i)), cacheGet("https://h/" + std::to_string(i)));
        EXPECT_LE(cache->currentMemoryUsage(), 600u);
        cache->storeCachedResponse(cacheReply("post"), [] {
            auto request = cacheGet("https://h/post");
            request.method = "POST";
            return request;
        }());
        // A reply with status 500 is not stored, so the lookup finds nothing.
        cache->storeCachedResponse(cacheReply("gone", 500), cacheGet("https://h/error"));
        EXPECT_FALSE(cache->cachedResponseForRequest(cacheGet("https://h/error")));
    }
    // The first instance is gone by now, so these hits can only come from its files. Each body
    // repeats a different letter, 'a' to 'e', which exposes entries that were swapped.
    auto reopened = platform::UrlCache::create(600, 100000, folder);
    for (int i = 0; i < 5; ++i) {
        const auto hit = reopened->cachedResponseForRequest(cacheGet("https://h/" + std::to_string(i)));
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit->data, cacheReply(std::string(200, 'a' + i)).data);
        EXPECT_EQ(hit->response.allHeaderFields.at("Content-Type"), "text/plain");
    }

    // The disk bound drops the least recently used.
    auto small = platform::UrlCache::create(0, 700, dir.path() / "Small");
    // Four bodies of 200 bytes make 800, over the 700 allowed, so at least the oldest has to go.
    // With a memory limit of 0 the lookups depend on the disk.
    for (int i = 0; i < 4; ++i) small->storeCachedResponse(cacheReply(std::string(200, 'x')), cacheGet("https://h/" + std::to_string(i)));
    EXPECT_LE(small->currentDiskUsage(), 700u);
    EXPECT_FALSE(small->cachedResponseForRequest(cacheGet("https://h/0")));
    EXPECT_TRUE(small->cachedResponseForRequest(cacheGet("https://h/3")));

    // A damaged file is dropped, not answered.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::ofstream(entry.path(), std::ios::trunc) << "garbage";
    // A new instance is needed, since the reopened one may still hold good copies in memory.
    auto damaged = platform::UrlCache::create(600, 100000, folder);
    EXPECT_FALSE(damaged->cachedResponseForRequest(cacheGet("https://h/1")));

    // The wipe covers memory as well as the folder; otherwise the lookup below could still be
    // answered.
    reopened->removeAllCachedResponses();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(reopened->cachedResponseForRequest(cacheGet("https://h/2")));
}

}  // namespace
