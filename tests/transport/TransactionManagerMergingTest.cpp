// Identical requests sharing a send, and the throttle.
#include "tests/transport/TransactionManagerTestSupport.h"

namespace txnmgr_test {

TEST_F(TransactionManagerTest, IdenticalRequestsShareOneSend) {
    auto first = TxnMgrRequest::create("6|ABC");
    auto second = TxnMgrRequest::create("6|ABC");
    auto callback1 = std::make_shared<TxnMgrCallback>();
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(first, callback1);
    start(second, callback2);
    EXPECT_EQ(transport->sentCount(), 1u);

    reply(first, "0|quote");
    ASSERT_EQ(callback1->count(), 1u);
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback1->all()[0]->getRequest(), first);
    EXPECT_EQ(callback2->all()[0]->getRequest(), second);  // each with its own request
    EXPECT_EQ(callback2->all()[0]->getResponse(), callback1->all()[0]->getResponse());
    EXPECT_EQ(txnPayloadOf(callback2->all()[0]), "quote");

    // A later reply for the same text finds nobody waiting.
    reply(first, "0|late");
    EXPECT_EQ(callback1->count(), 1u);
}

TEST_F(TransactionManagerTest, RequestsParsedSeparatelyAreNeverMerged) {
    auto first = TxnMgrRequest::create("news");
    auto second = TxnMgrRequest::create("news");
    first->parsedSeparately = second->parsedSeparately = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    start(first, callback);
    start(second, callback);
    EXPECT_EQ(transport->sentCount(), 2u);
    reply(second, "0|b");
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_EQ(callback->all()[0]->getRequest(), second);
}

TEST_F(TransactionManagerTest, ElevenThrottledRequestsSendTenThenOne) {
    auto callback = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 11; ++i) {
        requests.push_back(TxnMgrRequest::create("req" + std::to_string(i)));
        ASSERT_TRUE(start(requests.back(), callback, false));
    }
    ASSERT_EQ(transport->sentCount(), 10u);

    // A request identical to the waiting eleventh waits too, and later goes with it.
    auto twin = TxnMgrRequest::create("req10");
    start(twin, callback, false);
    EXPECT_EQ(transport->sentCount(), 10u);

    reply(requests[0], "0|a");
    ASSERT_EQ(transport->sentCount(), 11u);
    EXPECT_EQ(transport->sentIdentities().back(), "req10");
    reply(requests[10], "0|k");
    EXPECT_EQ(callback->count(), 3u);  // the first, the eleventh and its twin
    EXPECT_EQ(transport->sentCount(), 11u);
}

TEST_F(TransactionManagerTest, ThrottleOrderAndUnthrottledRequests) {
    auto callback = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 10; ++i) {
        requests.push_back(TxnMgrRequest::create("busy" + std::to_string(i)));
        start(requests.back(), callback);
    }
    start(TxnMgrRequest::create("back"), callback, false);
    start(TxnMgrRequest::create("front"), callback, true);
    EXPECT_EQ(transport->sentCount(), 10u);

    // Throttle 0 never waits.
    start(TxnMgrRequest::create("urgent"), callback, false, 0);
    EXPECT_EQ(transport->sentIdentities().back(), "urgent");

    // Eleven outstanding: one reply frees no place yet, the next does, for the one queued at the front.
    reply(requests[0], "0|");
    EXPECT_EQ(transport->sentCount(), 11u);
    reply(requests[1], "0|");
    EXPECT_EQ(transport->sentIdentities().back(), "front");
    reply(requests[2], "0|");
    EXPECT_EQ(transport->sentIdentities().back(), "back");
}

}  // namespace txnmgr_test
