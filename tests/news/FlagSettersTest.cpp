#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/news/Model/FlagSetters/F2NewsBookmarkedFlagSetter.h"
#include "src/news/Model/FlagSetters/F2NewsReadFlagSetter.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/news/MarkStoryAsReadRequest.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::NewsServices;
using testgateway::SharedRequestServices;

class FlagSettersBookmarkRecorder : public platform::Object, public F2NewsBookmarkedFlagSetterObserver {
public:
    static std::shared_ptr<FlagSettersBookmarkRecorder> create() {
        return std::shared_ptr<FlagSettersBookmarkRecorder>(new FlagSettersBookmarkRecorder());
    }
    std::vector<std::string> heard;
    bool allOnMain = true;
    void bookmarkedFlagSetterDidSendPersistedBookmarkRequest(F2NewsBookmarkedFlagSetter&, const std::string& suid,
                                                             bool bookmarked) override {
        allOnMain = allOnMain && platform::Thread::isMain();
        heard.push_back(suid + (bookmarked ? " on" : " off"));
    }

private:
    FlagSettersBookmarkRecorder() = default;
};

struct FlagSettersOutcome {
    bool done = false;
    bool success = false;
    bool fromCache = false;
    bool onMain = false;
    std::optional<platform::Error> error;
};

class NewsTransactionTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        news_ = NewsServices::install(*gateway_);
        shared_ = SharedRequestServices::install(*gateway_);
        requester_ = F2NewsTransactionManagerRequester::create(TransactionManager::getInstance());
    }

    std::shared_ptr<F2AsyncTask> run(FlagSettersOutcome& outcome, const std::shared_ptr<Request>& request, bool force) {
        return requester_->execute(
            request, force,
            [&outcome](const std::shared_ptr<Response>&, const std::shared_ptr<TransactionResult>&, bool fromCache) {
                outcome.onMain = platform::Thread::isMain();
                outcome.fromCache = fromCache;
                outcome.done = outcome.success = true;
            },
            [&outcome](const platform::Error& error) {
                outcome.onMain = platform::Thread::isMain();
                outcome.error = error;
                outcome.done = true;
            });
    }

    std::shared_ptr<NewsServices> news_;
    std::shared_ptr<SharedRequestServices> shared_;
    std::shared_ptr<F2NewsTransactionManagerRequester> requester_;
};

TEST_F(NewsTransactionTest, MarkAsReadBodyAndRepliesBothWays) {
    auto request = MarkStoryAsReadRequest::create("S1");
    EXPECT_EQ(request->bodyText(), R"({"markAsReadRequest":{"suid":"S1"}})");
    EXPECT_FALSE(request->isCachable());
    EXPECT_EQ(request->cacheRefreshTime(), -1);
    EXPECT_FALSE(request->responseObjectMemoryCachable());
    EXPECT_TRUE(request->isPersistent());

    const struct {
        const char* payload;
        const char* error;
    } replies[] = {
        {"{\"markAsReadResponse\":{}}", nullptr},
        {"", "No response from server"},
        {" {\"markAsReadResponse\":{}}", "Unexpected response from server"},
        {"{\"error\":\"x\"}", "Unexpected response from server"},
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.payload);
        auto response = request->createResponse();
        if (r.error) {
            try {
                response->initWithPayload(r.payload, std::string(r.payload).size(), "TrSv");
                ADD_FAILURE() << "no exception";
            } catch (const BackendErrorException& e) {
                EXPECT_EQ(e.errorCode(), -1);
                EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos);
            }
        } else {
            EXPECT_NO_THROW(response->initWithPayload(r.payload, std::string(r.payload).size(), "TrSv"));
        }
    }
}

TEST_F(NewsTransactionTest, RequesterOutcomesOnTheMainThread) {
    ASSERT_TRUE(login());
    FlagSettersOutcome read;
    run(read, MarkStoryAsReadRequest::create("S1"), true);
    ASSERT_TRUE(waitFor([&] { return read.done; }));
    EXPECT_TRUE(read.success);
    EXPECT_TRUE(read.onMain);
    EXPECT_EQ(news_->readStories(kUser), std::set<std::string>{"S1"});

    // A failing transaction of a request that is not cached: code 2 with the message and the code.
    news_->setStoryMode(NewsServices::Mode::NotJson);
    FlagSettersOutcome failed;
    run(failed, MarkStoryAsReadRequest::create("S2"), true);
    ASSERT_TRUE(waitFor([&] { return failed.done; }));
    ASSERT_TRUE(failed.error);
    EXPECT_TRUE(failed.onMain);
    EXPECT_EQ(failed.error->domain, F2NewsTransactionManagerRequester::kErrorDomain);
    EXPECT_EQ(failed.error->code, 2);
    EXPECT_EQ(failed.error->localizedDescription(), "Unexpected response from server");
    EXPECT_EQ(failed.error->userInfo[F2NewsTransactionManagerRequester::kTransactionErrorCodeKey].intValue(), -1);

    // No request: the failure at once instead of a task pending for ever.
    FlagSettersOutcome nothing;
    auto task = run(nothing, nullptr, false);
    EXPECT_TRUE(nothing.done);
    ASSERT_TRUE(nothing.error);
    EXPECT_EQ(nothing.error->domain, "Attempt to send nil request");
    EXPECT_EQ(nothing.error->code, -1);
    EXPECT_FALSE(task->isPending());

    // Cancelled before the reply: neither block. S4 goes out only once the gateway has S3, so its
    // reply comes after S3's on the one connection, and S4's outcome reaches the main thread after
    // whatever S3's result would have done there.
    news_->setStoryMode(NewsServices::Mode::Answer);
    FlagSettersOutcome cancelled;
    run(cancelled, MarkStoryAsReadRequest::create("S3"), true)->cancel();
    ASSERT_TRUE(waitFor([&] { return news_->readStories(kUser).count("S3") != 0; }));
    FlagSettersOutcome after;
    run(after, MarkStoryAsReadRequest::create("S4"), true);
    ASSERT_TRUE(waitFor([&] { return after.done; }));
    EXPECT_TRUE(after.success);
    EXPECT_FALSE(cancelled.done);
}

TEST_F(NewsTransactionTest, ReadAndBookmarkMadeOfflineReachTheServerAfterLogin) {
    auto recorder = FlagSettersBookmarkRecorder::create();
    auto bookmarks = F2NewsBookmarkedFlagSetter::create(requester_, factory_->getPersistentRequestManager());
    bookmarks->addPersistentRequestObserver(recorder);
    auto reads = F2NewsReadFlagSetter::create(requester_);

    int failedOffline = 0;
    const auto failed = [&failedOffline](const platform::Error&) { ++failedOffline; };
    reads->setStoryWithSuidAsRead("OFF1");
    bookmarks->setBookmarkedFlag(true, "OFF1", nullptr, failed);
    bookmarks->setBookmarkedFlag(true, "OFF2", nullptr, failed);
    bookmarks->setBookmarkedFlag(false, "OFF3", nullptr, failed);
    // The setters hand their requests to the transaction layer on a background queue. They are
    // made offline only once each has been tried and kept in the queue before the sign-in starts:
    // a request that reaches the layer during the sign-in simply goes out then, and the queue
    // has nothing left of it to replay.
    const auto queue = factory_->getPersistentRequestManager();
    ASSERT_TRUE(waitFor([&] { return failedOffline == 3 && queue->getQueuedRequests().size() == 4; }));
    ASSERT_TRUE(login());
    // What the sign-in does once the transport is up: the queued requests go out.
    TransactionManager::getInstance()->onTransportConnected();
    ASSERT_TRUE(waitFor([&] {
        return news_->readStories(kUser).count("OFF1") && shared_->bookmarkRequests().size() == 3;
    }));
    EXPECT_EQ(shared_->bookmarkedStories(), (std::set<std::string>{"OFF1", "OFF2"}));
    // The replayed bookmarks reach the observer on the main thread; the replayed mark-as-read
    // (another persistent type) does not.
    ASSERT_TRUE(waitFor([&] { return recorder->heard.size() == 3; }));
    EXPECT_EQ(std::multiset<std::string>(recorder->heard.begin(), recorder->heard.end()),
              (std::multiset<std::string>{"OFF1 on", "OFF2 on", "OFF3 off"}));
    EXPECT_TRUE(recorder->allOnMain);

    // Each reply of the replay looks for the next row on the worker pool, after the observers
    // have been told, and would replay (and have them hear of) an online request's row as well:
    // the online part starts once the queue is empty and the last reply's work is done.
    ASSERT_TRUE(waitFor([&] {
        return queue->getQueuedRequests().empty() && !queue->isSending() &&
               platform::dispatch::waitForPoolIdle(std::chrono::milliseconds(0));
    }));
    // Online: the caller's success block; observers hear only of replayed requests.
    bool succeeded = false;
    bookmarks->setBookmarkedFlag(false, "OFF1", [&] { succeeded = true; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return succeeded; }));
    EXPECT_EQ(shared_->bookmarkedStories(), std::set<std::string>{"OFF2"});
    EXPECT_EQ(recorder->heard.size(), 3u);
}

// Bookmarks left in the persistent queue by an earlier run are replayed after sign-in; the setter
// registered at that time tells its observers, through the queue's listener, on the main thread.
TEST_F(NewsTransactionTest, BookmarksQueuedBeforeARestartReachTheRegisteredSetter) {
    {
        auto before = F2NewsBookmarkedFlagSetter::create(requester_, factory_->getPersistentRequestManager());
        before->setBookmarkedFlag(true, "Q1", nullptr, nullptr);
        before->setBookmarkedFlag(false, "Q2", nullptr, nullptr);
        ASSERT_TRUE(waitFor([&] { return factory_->getPersistentRequestManager()->getQueuedRequests().size() == 2; }));
    }
    // The restart: a new transaction layer over the same stored queue.
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    factory_ = TransactionManagerFactory::getFactory();
    factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    requester_ = F2NewsTransactionManagerRequester::create(TransactionManager::getInstance());
    ASSERT_EQ(factory_->getPersistentRequestManager()->getQueuedRequests().size(), 2u);

    auto recorder = FlagSettersBookmarkRecorder::create();
    auto bookmarks = F2NewsBookmarkedFlagSetter::create(requester_, factory_->getPersistentRequestManager());
    bookmarks->addPersistentRequestObserver(recorder);
    ASSERT_TRUE(login());
    TransactionManager::getInstance()->onTransportConnected();
    ASSERT_TRUE(waitFor([&] { return recorder->heard.size() == 2; }));
    EXPECT_EQ(std::multiset<std::string>(recorder->heard.begin(), recorder->heard.end()),
              (std::multiset<std::string>{"Q1 on", "Q2 off"}));
    EXPECT_TRUE(recorder->allOnMain);
    EXPECT_EQ(shared_->bookmarkedStories(), std::set<std::string>{"Q1"});
}

}  // namespace
