// Persistent requests, failures at send, late replies, and starts and replies from many threads.
#include "tests/transport/TransactionManagerTestSupport.h"

namespace txnmgr_test {

TEST_F(TransactionManagerTest, PersistentRequestsKeepARowUntilTheirReply) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto request = TxnMgrRequest::create("bookmark");
    request->persistent = true;
    start(request, callback);
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"add bookmark"});
    reply(request, "0|");
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"remove bookmark"});

    // Held back by the throttle: the row is written at once all the same.
    for (int i = 0; i < 10; ++i) start(TxnMgrRequest::create("p" + std::to_string(i)), callback);
    auto waiting = TxnMgrRequest::create("read story");
    waiting->persistent = true;
    start(waiting, callback);
    EXPECT_EQ(transport->sentIdentities().back(), "p9");
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"add read story"});

    manager->onTransportConnected();
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"replay Fake"});
}

// A persistent request that joins an identical one already on its way is answered by that reply,
// which removes only the rows it knows of: the joining request must not leave a row of its own to
// be sent again at the next connection.
TEST_F(TransactionManagerTest, APersistentRequestJoiningAnOutstandingOneLeavesNoRow) {
    struct Case {
        const char* name;
        bool sentIsPersistent;
        bool joinsWhileWritingItsRow;  // the identical one is started while the row is written
        std::vector<std::string> afterStarts;
        std::vector<std::string> afterReply;
    };
    const std::vector<Case> cases = {
        {"sent one not persistent", false, false, {}, {}},
        {"sent one persistent", true, false, {"add story"}, {"remove story"}},
        {"identical one sent while the row was written", false, true, {"add story"}, {"remove story"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto callback = std::make_shared<TxnMgrCallback>();
        auto sent = TxnMgrRequest::create("story");
        sent->persistent = c.sentIsPersistent;
        auto joining = TxnMgrRequest::create("story");
        joining->persistent = true;
        if (c.joinsWhileWritingItsRow) {
            queue->onAdd = [&] { start(sent, callback); };
        } else {
            start(sent, callback);
        }
        start(joining, callback);
        EXPECT_EQ(transport->sentCount(), 1u);
        EXPECT_EQ(queue->takeEvents(), c.afterStarts);
        reply(sent, "0|story");
        EXPECT_EQ(callback->count(), 2u);
        EXPECT_EQ(queue->takeEvents(), c.afterReply);
        transport->sent.clear();
    }
}

TEST_F(TransactionManagerTest, SendThatFailsAtOnceIsDeliveredWithoutDeadlock) {
    transport->failAtOnce = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    std::shared_ptr<TxnMgrRequest> first = TxnMgrRequest::create("offline");
    // The callback starts the next transaction from inside the delivery, as features do.
    callback->onResult = [&] {
        if (callback->count() == 1) start(TxnMgrRequest::create("offline 2"), callback);
    };
    EXPECT_TRUE(start(first, callback));
    ASSERT_EQ(callback->count(), 2u);  // both failed before startTransaction returned
    EXPECT_EQ(callback->all()[0]->getErrorMessage(), "Not connected");
    EXPECT_TRUE(callback->all()[0]->isConnectionError());
}

TEST_F(TransactionManagerTest, RepliesAfterTheManagersWereDeletedAreDropped) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto request = TxnMgrRequest::create("late");
    start(request, callback);
    factory->deleteAllInstances();
    reply(request, "0|late");
    EXPECT_EQ(callback->count(), 0u);
    EXPECT_THROW(TransactionManager::getInstance(), KXException);
}

// The persistent queue holds its lock while its replay starts a transaction, and the manager adds
// and removes rows while transactions start and finish on other threads: neither may wait for the other.
TEST_F(TransactionManagerTest, ReplayAndPersistentStartsRunTogetherWithoutDeadlock) {
    queue->replay = [] {
        auto replayed = TxnMgrRequest::create("replayed");
        TransactionManager::getInstance(kTxnServerType)
            ->startTransaction(replayed, std::make_shared<TxnMgrCallback>(), {});
    };
    auto callback = std::make_shared<TxnMgrCallback>();
    std::atomic<bool> stop{false};
    auto replayer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 2000 && !stop; ++i) manager->onTransportConnected();
    });
    auto starter = std::async(std::launch::async, [&] {
        for (int i = 0; i < 300; ++i) {
            auto request = TxnMgrRequest::create("persist" + std::to_string(i % 20));
            request->persistent = true;
            start(request, callback, true, 0);
            reply(request, "0|");
        }
    });
    const bool finished = starter.wait_for(60s) == std::future_status::ready;
    stop = true;
    if (!finished || replayer.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "deadlock between the manager and the persistent queue";
        std::abort();
    }
    EXPECT_EQ(callback->count(), 300u);
}

TEST_F(TransactionManagerTest, ConcurrentStartsAndRepliesDeliverEachTransactionOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::shared_ptr<TxnMgrCallback>> callbacks;
    for (int t = 0; t < kThreads; ++t) callbacks.push_back(std::make_shared<TxnMgrCallback>());
    std::vector<std::future<void>> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.push_back(std::async(std::launch::async, [&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto request = TxnMgrRequest::create("shared" + std::to_string(i % 25));
                start(request, callbacks[t], (i % 2) == 0);
                reply(request, "0|x");
            }
        }));
    }
    for (auto& worker : workers) ASSERT_EQ(worker.wait_for(60s), std::future_status::ready);
    for (const auto& callback : callbacks) {
        EXPECT_EQ(callback->count(), static_cast<std::size_t>(kPerThread));
    }
}

}  // namespace txnmgr_test
