// The persistent request queue: listeners, late results, cached replies, the file, many threads.
#include "tests/transport/PersistentRequestManagerTestSupport.h"

namespace persistent_test {

// A listener that writes its name into a log shared with the others, so their order shows.
class NamedListener : public TransactionCallback {
public:
    NamedListener(std::string name, std::shared_ptr<Strings> log) : name_(std::move(name)), log_(std::move(log)) {}
    void processResponseImp(std::shared_ptr<TransactionResult>) const override { log_->push_back(name_); }

private:
    std::string name_;
    std::shared_ptr<Strings> log_;
};

TEST_F(PersistentRequestQueueTest, ListenersAreKeptOnceEachInRegistrationOrder) {
    auto heard = std::make_shared<Strings>();  // written on the replying thread, which is this one
    auto first = std::make_shared<NamedListener>("first", heard);
    auto second = std::make_shared<NamedListener>("second", heard);
    auto third = std::make_shared<NamedListener>("third", heard);
    queue_->registerPersistentListener(first);
    queue_->registerPersistentListener(second);
    queue_->registerPersistentListener(first);
    queue_->registerPersistentListener(third);
    queue_->deRegisterPersistentListener(std::make_shared<StoreTestCallback>());
    queueOnly("A");
    queueOnly("B");

    manager()->onTransportConnected();
    reply(lastSent(), "done A");
    EXPECT_EQ(*heard, (Strings{"first", "second", "third"}));

    heard->clear();
    queue_->deRegisterPersistentListener(second);
    reply(lastSent(), "done B");
    EXPECT_EQ(*heard, (Strings{"first", "third"}));
}

TEST_F(PersistentRequestQueueTest, ALateResultAfterTheQueueIsGoneIsIgnored) {
    // A second queue over its own file replays through the manager, then goes.
    testing_support::TempDir otherDir;
    auto otherDatabase =
        txn_store_test::openStoreDatabase(otherDir.path() / "persistentdb.sqlite", "persistentDb.sql");
    auto other = std::make_shared<PersistentRequestManager>(otherDatabase);
    other->addToQueue(request("A"), *transport_);
    platform::Clock::advance(1);
    other->addToQueue(request("A2"), *transport_);
    other->sendNextRequest(*transport_);
    auto sent = lastSent();
    ASSERT_TRUE(sent);
    other.reset();

    queueOnly("B");
    reply(sent, "late");
    EXPECT_EQ(rows(), (Strings{"149|B"}));
    EXPECT_EQ(transport_->sentCount(), 1u);
    // Nothing of the gone queue ran for the late result: its file still holds both rows, and the
    // next one was not replayed.
    Strings otherRows;
    for (const auto& row : PersistentRequestManager(otherDatabase).getQueuedRequests("Fake"))
        otherRows.push_back(row.requestKey);
    EXPECT_EQ(otherRows, (Strings{"149|A", "149|A2"}));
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

}  // namespace persistent_test
