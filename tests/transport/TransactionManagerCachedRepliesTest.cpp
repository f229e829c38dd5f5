// Cached replies, unchanged replies, cancelling and overriding waiting requests.
#include "tests/transport/TransactionManagerTestSupport.h"

namespace txnmgr_test {

TEST_F(TransactionManagerTest, FreshCachedReplyAnswersInsideStartAndNothingIsSent) {
    for (bool defer : {false, true}) {
        SCOPED_TRACE(defer ? "checked in the posted step" : "checked before posting");
        auto request = TxnMgrRequest::create(defer ? "fresh deferred" : "fresh");
        request->cachable = true;
        cache->put(request->identity(), "0|stored", now() - 59);
        auto callback = std::make_shared<TxnMgrCallback>();
        EXPECT_TRUE(manager->startTransaction(request, callback, true, defer, false, true, 3000));
        ASSERT_EQ(callback->count(), 1u);  // delivered before startTransaction returned
        auto result = callback->all()[0];
        EXPECT_TRUE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        EXPECT_EQ(result->getErrorCode(), 0);
        EXPECT_EQ(txnPayloadOf(result), "stored");
        EXPECT_EQ(result->getResponse()->getReadTime(), now());
    }
    EXPECT_EQ(transport->sentCount(), 0u);

    // Not allowed to use the cache, or not cachable: sent.
    auto request = TxnMgrRequest::create("fresh");
    request->cachable = true;
    manager->startTransaction(request, std::make_shared<TxnMgrCallback>(), {.allowCachedResponse = false});
    auto notCachable = TxnMgrRequest::create("fresh deferred");
    manager->startTransaction(notCachable, std::make_shared<TxnMgrCallback>(), {});
    EXPECT_EQ(transport->sentCount(), 2u);
}

TEST_F(TransactionManagerTest, StaleCachedReplyThenTheNetworkReply) {
    auto request = TxnMgrRequest::create("stale");
    request->cachable = true;
    cache->put("stale", "0|old", now() - 60);
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_TRUE(callback->all()[0]->getFromCache());
    EXPECT_FALSE(callback->all()[0]->getComplete());
    EXPECT_EQ(transport->sentCount(), 1u);

    reply(request, "0|new");
    ASSERT_EQ(callback->count(), 2u);
    EXPECT_FALSE(callback->all()[1]->getFromCache());
    EXPECT_TRUE(callback->all()[1]->getComplete());
    EXPECT_EQ(txnPayloadOf(callback->all()[1]), "new");
}

TEST_F(TransactionManagerTest, UnchangedReplySkipsOnlyRequestsThatDoNotNeedIt) {
    for (bool requireComplete : {false, true}) {
        SCOPED_TRACE(requireComplete);
        auto request = TxnMgrRequest::create(requireComplete ? "complete" : "autocomplete");
        request->cachable = true;
        request->requireComplete = requireComplete;
        cache->put(request->identity(), "0|same", now() - 600);
        auto callback = std::make_shared<TxnMgrCallback>();
        start(request, callback);
        reply(request, "0|same");
        EXPECT_EQ(callback->count(), requireComplete ? 2u : 1u);
    }
}

TEST_F(TransactionManagerTest, CancelDropsWaitingTransactionsOnly) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto other = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 11; ++i) {
        requests.push_back(TxnMgrRequest::create("c" + std::to_string(i)));
        start(requests.back(), callback, false);
    }
    auto otherWaiting = TxnMgrRequest::create("other");
    start(otherWaiting, other, false);

    factory->cancelAllTransactions(callback);
    reply(requests[0], "0|");   // outstanding: still delivered
    EXPECT_EQ(callback->count(), 1u);
    EXPECT_EQ(transport->sentIdentities().back(), "other");  // the cancelled eleventh is skipped
    reply(requests[10], "0|");  // never sent, nobody waits for it
    EXPECT_EQ(callback->count(), 1u);
}

TEST_F(TransactionManagerTest, OverrideSimilarDropsWaitingRequestsOfTheSameCallback) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto otherCallback = std::make_shared<TxnMgrCallback>();
    for (int i = 0; i < 10; ++i) start(TxnMgrRequest::create("fill" + std::to_string(i)), otherCallback);
    auto isSearch = [](std::shared_ptr<const Request> other) {
        auto own = std::dynamic_pointer_cast<const TxnMgrRequest>(other);
        return own && own->identity().rfind("search ", 0) == 0;
    };
    auto older = TxnMgrRequest::create("search a");
    older->similarTo = isSearch;
    auto foreign = TxnMgrRequest::create("search b");
    foreign->similarTo = isSearch;
    manager->startTransaction(older, callback, false, false, true, true, 3000);
    manager->startTransaction(foreign, otherCallback, false, false, true, true, 3000);

    auto newer = TxnMgrRequest::create("search ab");
    newer->similarTo = isSearch;
    manager->startTransaction(newer, callback, false, false, true, false, 3000);

    // Places free up one by one: the older search of the same callback never goes out.
    for (int i = 0; i < 3; ++i) {
        auto finished = transport->sent[i];
        reply(finished, "0|");
    }
    auto sent = transport->sentIdentities();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search a"), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search b"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search ab"), 1);
}

}  // namespace txnmgr_test
