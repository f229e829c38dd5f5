#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/transport/appframe/PersistentRequest.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/PersistentResponse.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "testing/support/TempDir.h"
#include "tests/transport/TransactionStoreTestSupport.h"

namespace {

using txn_store_test::StoreTestCallback;
using txn_store_test::StoreTestRequest;
using txn_store_test::StoreTestTransport;

// What a listener heard: "<type>:<cookie>:<code>:<message or payload>[:cache]".
std::string persistentTestHeard(const std::shared_ptr<TransactionResult>& result) {
    auto request = std::dynamic_pointer_cast<PersistentRequest>(result->getRequest());
    std::string text = request ? request->getPersistentRequestType() + ":" + request->getPersistentRequestCookie()
                               : std::string("?:?");
    text += ":" + std::to_string(result->getErrorCode()) + ":";
    if (auto response = std::dynamic_pointer_cast<PersistentResponse>(result->getResponse())) {
        text += std::string(response->getPayload()->begin(), response->getPayload()->end());
    } else {
        text += result->getErrorMessage();
    }
    if (result->getFromCache()) text += ":cache";
    return text;
}

std::vector<std::string> persistentTestHeardAll(const StoreTestCallback& listener) {
    std::vector<std::string> heard;
    for (const auto& result : listener.results()) heard.push_back(persistentTestHeard(result));
    return heard;
}

class PersistentRequestQueueTest : public ::testing::Test {
public:
    void SetUp() override { start(); }
    void TearDown() override {
        if (factory_) factory_->deleteAllInstances();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    }

    // A process start: the databases opened, the queue, the cache and the factory made, a login.
    void start() {
        if (factory_) factory_->deleteAllInstances();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_.reset();
        queue_.reset();
        queueDatabase_ = txn_store_test::openStoreDatabase(dir_.path() / "persistentdb.sqlite", "persistentDb.sql");
        cacheDatabase_ = txn_store_test::openStoreDatabase(dir_.path() / "cache.sqlite", "cacheSchema.sql");
        queue_ = std::make_shared<PersistentRequestManager>(queueDatabase_);
        cache_ = std::make_shared<Cache>(cacheDatabase_);
        factory_ = std::make_shared<TransactionManagerFactory>(queue_, cache_);
        TransactionManagerFactory::replaceFactoryForTesting(factory_);
        login();
    }
    // The sign-in run level: a new transport and manager (the manager owns the transport).
    void login() {
        auto owned = std::make_unique<StoreTestTransport>("Fake");
        transport_ = owned.get();
        factory_->createInstance(std::move(owned));
    }
    TransactionManager* manager() { return factory_->getInstance("Fake"); }

    static StoreTestRequest::Options persistent(const std::string& cookie) {
        StoreTestRequest::Options options;
        options.persistent = true;
        options.cachable = false;
        options.type = "BookmarkStoryRequest";
        options.cookie = cookie;
        return options;
    }
    std::shared_ptr<StoreTestRequest> request(const std::string& body, bool cachable = false) {
        auto options = persistent(body);
        options.cachable = cachable;
        return StoreTestRequest::create(149, body, options);
    }
    // Started as the features start them.
    void startPersistent(const std::string& body) {
        manager()->startTransaction(request(body), std::make_shared<StoreTestCallback>(), {});
    }
    // A row written without a send (a request started in an earlier run, never answered).
    void queueOnly(const std::string& body, bool cachable = false) {
        queue_->addToQueue(request(body, cachable), *transport_);
        platform::Clock::advance(1);
    }

    void reply(const std::shared_ptr<Request>& request, const std::string& payload) {
        TransportInterface::processResponse("Fake", request, payload.data(), payload.size());
    }
    void fail(const std::shared_ptr<Request>& request, bool connectionError, int code = -1,
              const std::string& message = {}) {
        TransportInterface::processResponseError(
            "Fake", std::make_shared<TransactionResult>(
                        request, nullptr, false, true, code,
                        !message.empty() ? message : connectionError ? "Not connected" : "Timed out", connectionError,
                        "Fake"));
    }
    std::shared_ptr<Request> lastSent() {
        auto sent = transport_->sent();
        return sent.empty() ? nullptr : sent.back();
    }
    std::vector<std::string> rows(const std::string& source = "Fake") {
        std::vector<std::string> keys;
        for (const auto& row : queue_->getQueuedRequests(source)) keys.push_back(row.requestKey);
        return keys;
    }

    testing_support::TempDir dir_;
    txn_store_test::StoreVirtualClock clock_;
    SqliteDatabase::Ptr queueDatabase_;
    SqliteDatabase::Ptr cacheDatabase_;
    std::shared_ptr<PersistentRequestManager> queue_;
    std::shared_ptr<Cache> cache_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    StoreTestTransport* transport_ = nullptr;  // owned by its manager
};

using Strings = std::vector<std::string>;

TEST_F(PersistentRequestQueueTest, RowsSurviveARestartAndAreReplayedOneAtATimeOldestFirst) {
    startPersistent("A");
    platform::Clock::advance(1);
    startPersistent("B");
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A", "B"}));
    EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));

    start();  // the process ended before either reply
    auto listener = std::make_shared<StoreTestCallback>();
    queue_->registerPersistentListener(listener);
    EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));
    EXPECT_FALSE(queue_->isSending());

    manager()->onTransportConnected();
    manager()->onTransportConnected();
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A"}));
    EXPECT_TRUE(queue_->isSending());
    EXPECT_TRUE(std::dynamic_pointer_cast<PersistentRequest>(lastSent()));

    reply(lastSent(), "done A");
    EXPECT_EQ(persistentTestHeardAll(*listener), (Strings{"BookmarkStoryRequest:A:0:done A"}));
    EXPECT_EQ(rows(), (Strings{"149|B"}));
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A", "B"})) << "the next row follows the reply";

    reply(lastSent(), "done B");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_FALSE(queue_->isSending());
    EXPECT_EQ(listener->count(), 2u);
}

TEST_F(PersistentRequestQueueTest, AReplyToTheFirstSendDeletesTheRow) {
    startPersistent("A");
    EXPECT_EQ(rows(), (Strings{"149|A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, AConnectionErrorKeepsTheRowOtherResultsDeleteItAndGoOn) {
    struct Case {
        const char* name;
        std::function<void(PersistentRequestQueueTest&, const std::shared_ptr<Request>&)> answer;
        bool keepsRow;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"not connected", [](auto& test, const auto& sent) { test.fail(sent, true); }, true, nullptr},
        {"timed out", [](auto& test, const auto& sent) { test.fail(sent, false); }, false,
         "BookmarkStoryRequest:A:-1:Timed out"},
        {"gateway error", [](auto& test, const auto& sent) { test.fail(sent, false, 7, "Denied"); }, false,
         "BookmarkStoryRequest:A:7:Denied"},
        // The reply of a replay is handed over unparsed: only the request's own class knows its shape.
        {"error reply", [](auto& test, const auto& sent) { test.reply(sent, "ERR|7|Denied"); }, false,
         "BookmarkStoryRequest:A:0:ERR|7|Denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue_->removeAllFromQueue();
        auto listener = std::make_shared<StoreTestCallback>();
        queue_->registerPersistentListener(listener);
        queueOnly("A");
        queueOnly("B");
        const std::size_t before = transport_->sentCount();

        manager()->onTransportConnected();
        ASSERT_EQ(transport_->sentCount(), before + 1);
        c.answer(*this, lastSent());
        EXPECT_EQ(queue_->isSending(), !c.keepsRow);
        if (c.keepsRow) {
            EXPECT_EQ(rows(), (Strings{"149|A", "149|B"}));
            EXPECT_EQ(listener->count(), 0u);
            EXPECT_EQ(transport_->sentCount(), before + 1) << "nothing more until the next transport start";
            manager()->onTransportConnected();
            EXPECT_EQ(transport_->sentBodies().back(), "A") << "the same row again";
            reply(lastSent(), "done A");
        } else {
            EXPECT_EQ(persistentTestHeardAll(*listener), Strings{c.heard});
            EXPECT_EQ(rows(), (Strings{"149|B"}));
            EXPECT_EQ(transport_->sentBodies().back(), "B");
        }
        reply(lastSent(), "done B");
        EXPECT_EQ(rows(), Strings{});
        EXPECT_FALSE(queue_->isSending());
        queue_->deRegisterPersistentListener(listener);
    }
}

// A replay's transaction that ends without a result (log-off deletes the managers) must not leave
// the queue waiting for it: the next login replays the row again.
TEST_F(PersistentRequestQueueTest, AReplayDroppedWithoutAResultIsReplayedAtTheNextLogin) {
    queueOnly("A");
    manager()->onTransportConnected();
    auto dropped = lastSent();
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(queue_->isSending());

    factory_->deleteAllInstances();
    EXPECT_FALSE(queue_->isSending());
    reply(dropped, "late");  // no manager any more: dropped
    EXPECT_EQ(rows(), (Strings{"149|A"}));

    login();
    manager()->onTransportConnected();
    ASSERT_EQ(transport_->sentBodies(), (Strings{"A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, AReplayWithNoManagerForItsSourceDoesNotBlockTheQueue) {
    StoreTestTransport gone("Gone");
    queue_->addToQueue(request("A"), gone);
    queue_->sendNextRequest(gone);
    EXPECT_FALSE(queue_->isSending());
    EXPECT_EQ(rows("Gone"), (Strings{"149|A"}));

    queueOnly("B");
    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"B"}));
}

TEST_F(PersistentRequestQueueTest, RowsOfAnotherSourceAreLeftAloneUntilTheWipe) {
    StoreTestTransport other("Other");
    queue_->addToQueue(request("X"), other);
    queueOnly("A");

    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A"}));
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(rows("Other"), (Strings{"149|X"}));

    queue_->removeFromQueue(request("X"), *transport_);  // by key and source: not this source's row
    EXPECT_EQ(rows("Other"), (Strings{"149|X"}));
    queue_->removeAllFromQueue();
    EXPECT_TRUE(queue_->getQueuedRequests().empty());
}

TEST_F(PersistentRequestQueueTest, ARowWhoseBodyNoLongerGivesItsKeyIsDeletedAndStillSent) {
    {
        SqliteStatementHandler insert(*queueDatabase_,
                                      "INSERT INTO persistentRequest (requestKey, createTimeStamp, requestData, "
                                      "isCachable, version, source, serverRequestData, type, cookie) "
                                      "VALUES ('149|STALE', 1, 'X', 0, 0, 'Fake', '149', 'T', 'c')");
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    queueOnly("X");  // a proper row under the key the stale one rebuilds to

    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"X"}));
    EXPECT_EQ(rows(), (Strings{"149|X"})) << "the stale row is gone";

    reply(lastSent(), "done");
    EXPECT_EQ(transport_->sentBodies(), (Strings{"X", "X"})) << "the proper row was not taken for it";
    reply(lastSent(), "done");
    EXPECT_EQ(rows(), Strings{});
}

TEST_F(PersistentRequestQueueTest, ARowThatCannotBeRebuiltIsDeletedAndTheNextReplayed) {
    {
        SqliteStatementHandler insert(*queueDatabase_,
                                      "INSERT INTO persistentRequest (requestKey, createTimeStamp, requestData, "
                                      "isCachable, version, source, serverRequestData, type, cookie) "
                                      "VALUES ('0|Z', 1, 'Z', 0, 0, 'Fake', 'unbuildable', '', '')");
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    queueOnly("A");
    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A"}));
    EXPECT_EQ(rows(), (Strings{"149|A"}));
    EXPECT_TRUE(queue_->isSending());
}

TEST_F(PersistentRequestQueueTest, ListenersAreKeptOnceEachInRegistrationOrder) {
    auto first = std::make_shared<StoreTestCallback>();
    auto second = std::make_shared<StoreTestCallback>();
    queue_->registerPersistentListener(first);
    queue_->registerPersistentListener(second);
    queue_->registerPersistentListener(first);
    queue_->deRegisterPersistentListener(std::make_shared<StoreTestCallback>());
    queueOnly("A");
    queueOnly("B");

    manager()->onTransportConnected();
    reply(lastSent(), "done A");
    EXPECT_EQ(first->count(), 1u);
    EXPECT_EQ(second->count(), 1u);

    queue_->deRegisterPersistentListener(first);
    reply(lastSent(), "done B");
    EXPECT_EQ(first->count(), 1u);
    EXPECT_EQ(second->count(), 2u);
}

TEST_F(PersistentRequestQueueTest, ALateResultAfterTheQueueIsGoneIsIgnored) {
    // A second queue over its own file replays through the manager, then goes.
    testing_support::TempDir otherDir;
    auto other = std::make_shared<PersistentRequestManager>(
        txn_store_test::openStoreDatabase(otherDir.path() / "persistentdb.sqlite", "persistentDb.sql"));
    other->addToQueue(request("A"), *transport_);
    other->sendNextRequest(*transport_);
    auto sent = lastSent();
    ASSERT_TRUE(sent);
    other.reset();

    queueOnly("B");
    reply(sent, "late");
    EXPECT_EQ(rows(), (Strings{"149|B"}));
    EXPECT_EQ(transport_->sentCount(), 1u);
}

// Rows whose replies are cachable and fresh in the response cache are answered during the replay's
// start, on the replaying thread, one after the other, and nothing is sent.
TEST_F(PersistentRequestQueueTest, FreshCachedRepliesAnswerReplaysWithoutASend) {
    auto listener = std::make_shared<StoreTestCallback>();
    queue_->registerPersistentListener(listener);
    constexpr int kRows = 3;
    for (int i = 0; i < kRows; ++i) queueOnly("R" + std::to_string(i), true);
    for (int i = 0; i < kRows; ++i) {
        const std::string body = "R" + std::to_string(i);
        const std::string payload = "cached " + body;
        auto stored = StoreTestRequest::create(149, body);
        auto response = stored->createResponse();
        transport_->initResponseWithPayload(response, payload.data(), payload.size());
        response->setUpdateTime(static_cast<long>(txn_store_test::storeNow()));
        cache_->setCacheEntry(stored, response, payload.data(), payload.size(), *transport_);
    }

    manager()->onTransportConnected();
    EXPECT_EQ(transport_->sentCount(), 0u);
    ASSERT_EQ(listener->count(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(persistentTestHeard(listener->results().front()), "BookmarkStoryRequest:R0:0:cached R0:cache");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_FALSE(queue_->isSending());
}

// A stale cached reply is only a first answer: the row stays until the network's reply.
TEST_F(PersistentRequestQueueTest, AStaleCachedReplyKeepsTheRowUntilTheNetworkAnswers) {
    auto listener = std::make_shared<StoreTestCallback>();
    queue_->registerPersistentListener(listener);
    queueOnly("A", true);
    auto stored = StoreTestRequest::create(149, "A");
    auto response = stored->createResponse();
    transport_->initResponseWithPayload(response, "old", 3);
    response->setUpdateTime(static_cast<long>(txn_store_test::storeNow() - 100));
    cache_->setCacheEntry(stored, response, "old", 3, *transport_);

    manager()->onTransportConnected();
    EXPECT_EQ(persistentTestHeardAll(*listener), (Strings{"BookmarkStoryRequest:A:0:old:cache"}));
    EXPECT_EQ(rows(), (Strings{"149|A"}));
    EXPECT_EQ(transport_->sentBodies(), (Strings{"A"}));
    EXPECT_TRUE(queue_->isSending());

    reply(lastSent(), "new");
    EXPECT_EQ(persistentTestHeardAll(*listener),
              (Strings{"BookmarkStoryRequest:A:0:old:cache", "BookmarkStoryRequest:A:0:new"}));
    EXPECT_EQ(rows(), Strings{});
    EXPECT_FALSE(queue_->isSending());
}

TEST_F(PersistentRequestQueueTest, ColumnsAreStoredAsGivenAndTheFileIsItsOwnersOnly) {
    auto options = persistent("it's \"quoted\"; DROP TABLE persistentRequest; --");
    options.appVersion = 410;
    options.cachable = true;
    queue_->addToQueue(StoreTestRequest::create(101, std::string("b'\0y", 4), options), *transport_);
    EXPECT_EQ(txn_store_test::storeRows(queueDatabase_,
                                        "SELECT createTimeStamp, hex(requestData), isCachable, version, source, "
                                        "serverRequestData, type, cookie FROM persistentRequest"),
              (Strings{std::to_string(txn_store_test::storeNow()) + "|62270079|1|410|Fake|101|BookmarkStoryRequest|" +
                       options.cookie}));

    struct stat info {};
    ASSERT_EQ(::stat((dir_.path() / "persistentdb.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Features start persistent requests, replies arrive on several threads, and the transport comes up
// again and again, all at once: the queue's and the manager's locks never wait on each other in a
// cycle, every reply deletes its row, and the queue ends empty and idle.
TEST_F(PersistentRequestQueueTest, StartsRepliesAndReplaysOnManyThreadsNeverDeadlock) {
    // Replies come from responder threads, as from the transport's delivery queue.
    std::mutex workMutex;  // guards work, closed, replied
    std::condition_variable workChanged;
    std::deque<std::shared_ptr<Request>> work;
    bool closed = false;
    std::size_t replied = 0;

    factory_->deleteAllInstances();
    auto owned = std::make_unique<StoreTestTransport>("Fake");
    transport_ = owned.get();
    transport_->onSend = [&](std::shared_ptr<Request> request) {
        std::lock_guard<std::mutex> guard(workMutex);
        work.push_back(std::move(request));
        workChanged.notify_all();
    };
    factory_->createInstance(std::move(owned));
    for (int i = 0; i < 20; ++i) queueOnly("old" + std::to_string(i));

    std::vector<std::thread> responders;
    for (int r = 0; r < 3; ++r) {
        responders.emplace_back([&] {
            for (;;) {
                std::shared_ptr<Request> next;
                {
                    std::unique_lock<std::mutex> lock(workMutex);
                    workChanged.wait(lock, [&] { return closed || !work.empty(); });
                    if (work.empty()) return;
                    next = std::move(work.front());
                    work.pop_front();
                }
                reply(next, "done");
                std::lock_guard<std::mutex> guard(workMutex);
                ++replied;
                workChanged.notify_all();
            }
        });
    }

    std::atomic<bool> finished{false};
    std::thread scenario([&] {
        std::vector<std::thread> actors;
        for (int s = 0; s < 3; ++s) {
            actors.emplace_back([&, s] {
                for (int i = 0; i < 40; ++i) startPersistent("s" + std::to_string(s) + "-" + std::to_string(i));
            });
        }
        actors.emplace_back([&] {
            for (int i = 0; i < 200; ++i) manager()->onTransportConnected();
        });
        for (auto& actor : actors) actor.join();
        finished = true;
        workChanged.notify_all();
    });

    // Done when every send has had its reply and the queue is idle and empty.
    auto settled = [&] {
        std::unique_lock<std::mutex> lock(workMutex);
        return finished && work.empty() && replied == transport_->sentCount();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        {
            std::unique_lock<std::mutex> lock(workMutex);
            workChanged.wait_for(lock, std::chrono::milliseconds(200));
        }
        done = settled() && !queue_->isSending() && rows().empty();
    }
    if (!done) {
        std::fprintf(stderr, "persistent queue and manager did not settle: a deadlock\n");
        std::abort();
    }
    scenario.join();
    {
        std::lock_guard<std::mutex> guard(workMutex);
        closed = true;
        workChanged.notify_all();
    }
    for (auto& responder : responders) responder.join();
    EXPECT_EQ(rows(), Strings{});
    EXPECT_FALSE(queue_->isSending());
}

}  // namespace
