// Replies reaching callbacks: codes, timing and caching, transport failures, the market-data lock.
#include "tests/transport/TransactionManagerTestSupport.h"

namespace txnmgr_test {

TEST_F(TransactionManagerTest, ReplyCodesReachTheCallback) {
    struct Case {
        const char* payload;
        int code;
        const char* message;
        bool hasResponse;
    };
    const Case cases[] = {
        {"0|quote", 0, "", true},
        {"17|Denied", 17, "Denied", false},
        {"-5|Locked", -5, "Locked", false},
        {"x|", -1, nullptr, false},          // the tokenizer's own reason
        {"boom", -1, "Unknown error", false},  // not of the KXException family
        {"0|cachefail", -1, "cache write failed", true},  // parsed, then the cache step failed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        auto request = TxnMgrRequest::create(std::string("codes ") + c.payload);
        request->cachable = true;
        auto callback = std::make_shared<TxnMgrCallback>();
        ASSERT_TRUE(start(request, callback));
        reply(request, c.payload);
        ASSERT_EQ(callback->count(), 1u);
        auto result = callback->all()[0];
        EXPECT_EQ(result->getErrorCode(), c.code);
        if (c.message) {
            EXPECT_EQ(result->getErrorMessage(), c.message);
        } else {
            EXPECT_FALSE(result->getErrorMessage().empty());
        }
        EXPECT_EQ(result->getResponse() != nullptr, c.hasResponse);
        EXPECT_EQ(result->getRequest(), request);
        EXPECT_FALSE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        EXPECT_FALSE(result->isConnectionError());
    }
}

TEST_F(TransactionManagerTest, SuccessfulReplyIsTimedAndCached) {
    auto request = TxnMgrRequest::create("timed");
    request->cachable = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    reply(request, "0|body");
    auto response = callback->all().at(0)->getResponse();
    EXPECT_EQ(response->getReadTime(), now());
    EXPECT_EQ(response->getUpdateTime(), now());
    EXPECT_TRUE(manager->hasCachedResponse(request));
    EXPECT_EQ(std::dynamic_pointer_cast<TxnMgrResponse>(manager->getCachedResponse(request))->payload, "body");

    auto notCachable = TxnMgrRequest::create("timed");  // same key, but its class keeps no replies
    EXPECT_FALSE(manager->hasCachedResponse(notCachable));
    EXPECT_EQ(manager->getCachedResponse(notCachable), nullptr);
}

TEST_F(TransactionManagerTest, TransportFailureReachesEveryMatchingTransaction) {
    auto first = TxnMgrRequest::create("down");
    auto second = TxnMgrRequest::create("down");
    auto callback1 = std::make_shared<TxnMgrCallback>();
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(first, callback1);
    start(second, callback2);
    TransportInterface::processResponseError(
        kTxnServerType, std::make_shared<TransactionResult>(first, nullptr, false, true, -1, "Timed out", false, "Fake"));
    ASSERT_EQ(callback1->count(), 1u);
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback2->all()[0]->getRequest(), second);
    EXPECT_EQ(callback2->all()[0]->getErrorCode(), -1);
    EXPECT_EQ(callback2->all()[0]->getErrorMessage(), "Timed out");
}

TEST_F(TransactionManagerTest, MarketDataLockedGoesToTheAdapterFirst) {
    auto adapter = std::make_shared<TxnMgrAdapter>();
    manager->setMarketDataLockAdapter(adapter);
    auto request = TxnMgrRequest::create("locked");
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    ASSERT_EQ(transport->sentCount(), 1u);

    // The lock was just acquired: nobody hears of the refusal and the same request goes out again,
    // a second later on the platform clock (not at once: a service still saying "locked" would
    // otherwise be asked in a tight loop).
    adapter->retry = true;
    reply(request, "-5|Locked");
    EXPECT_EQ(callback->count(), 0u);
    EXPECT_EQ(transport->sentCount(), 1u);
    platform::Clock::advance(0.5);
    EXPECT_FALSE(platform::RunLoop::main().runUntil([&] { return transport->sentCount() == 2u; }, 0.2));
    platform::Clock::advance(0.5);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return transport->sentCount() == 2u; }, 10));
    EXPECT_TRUE(adapter->messages.empty());

    // Still locked and no retry: the lock prompt is asked for, then the callback hears -5.
    adapter->retry = false;
    reply(request, "-5|Locked");
    EXPECT_EQ(adapter->messages, std::vector<std::string>{"Locked"});
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_EQ(callback->all()[0]->getErrorCode(), -5);
    EXPECT_EQ(callback->all()[0]->getErrorMessage(), "Locked");
    EXPECT_EQ(transport->sentCount(), 2u);

    // Without an adapter the refusal goes straight to the callback.
    manager->setMarketDataLockAdapter(nullptr);
    auto other = TxnMgrRequest::create("locked again");
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(other, callback2);
    reply(other, "-5|Locked");
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback2->all()[0]->getErrorCode(), -5);
}

}  // namespace txnmgr_test
