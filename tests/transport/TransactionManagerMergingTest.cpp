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

TEST_F(TransactionManagerTest, WaitingTwinsGoWithTheirSendWhereverTheyWaitAndCancelledOnesDoNot) {
    auto busy = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> outstanding;
    for (int i = 0; i < 10; ++i) {
        outstanding.push_back(TxnMgrRequest::create("busy" + std::to_string(i)));
        start(outstanding.back(), busy);
    }
    // Waiting in this order (queued at the back): A, B, A (cancelled below), C, A, B.
    auto callback = std::make_shared<TxnMgrCallback>();
    auto cancelled = std::make_shared<TxnMgrCallback>();
    auto a1 = TxnMgrRequest::create("A"), a2 = TxnMgrRequest::create("A"), a3 = TxnMgrRequest::create("A");
    auto b1 = TxnMgrRequest::create("B"), b2 = TxnMgrRequest::create("B");
    start(a1, callback, false);
    start(b1, callback, false);
    start(a2, cancelled, false);
    start(TxnMgrRequest::create("C"), callback, false);
    start(a3, callback, false);
    start(b2, callback, false);
    manager->cancelTransactions(cancelled);
    ASSERT_EQ(transport->sentCount(), 10u);

    // One place frees: A is sent and takes its twin three places behind along (eleven outstanding).
    reply(outstanding[0], "0|");
    ASSERT_EQ(transport->sentCount(), 11u);
    EXPECT_EQ(transport->sentIdentities().back(), "A");
    // A twin started now joins the send on its way.
    auto a4 = TxnMgrRequest::create("A");
    start(a4, callback, false);
    EXPECT_EQ(transport->sentCount(), 11u);

    reply(a1, "0|a");
    ASSERT_EQ(callback->count(), 3u);  // a1, a3 and a4; never the cancelled a2
    EXPECT_EQ(cancelled->count(), 0u);
    EXPECT_EQ(callback->all()[1]->getRequest(), a3);
    EXPECT_EQ(callback->all()[2]->getRequest(), a4);
    // Nine busy left: B goes with its twin (eleven outstanding), C waits for two more places.
    ASSERT_EQ(transport->sentCount(), 12u);
    EXPECT_EQ(transport->sentIdentities().back(), "B");
    reply(outstanding[1], "0|");
    EXPECT_EQ(transport->sentCount(), 12u);
    reply(outstanding[2], "0|");
    EXPECT_EQ(transport->sentIdentities().back(), "C");
    reply(b1, "0|b");
    EXPECT_EQ(callback->count(), 5u);

    // Once sent, nothing of A waits any more: a later A waits and is sent on its own.
    for (int i = 0; i < 2; ++i) start(TxnMgrRequest::create("more" + std::to_string(i)), busy);
    auto a5 = TxnMgrRequest::create("A");
    start(a5, callback, false);
    const std::size_t before = transport->sentCount();
    reply(outstanding[3], "0|");
    ASSERT_EQ(transport->sentCount(), before + 1);
    EXPECT_EQ(transport->sentIdentities().back(), "A");
}

}  // namespace txnmgr_test
