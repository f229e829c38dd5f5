#include "tests/transport/TarvoConnectionTestSupport.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace connection_test {

// Callers write their frames themselves when the socket is free; the connection's thread writes
// what queued behind, and reads the replies meanwhile. Either way each frame goes out whole and
// once, numbered in the order it was written, each thread's frames in its own order, and each is
// told sent once.
TEST_F(TarvoConnectionTest, FramesOfManyCallersAtOnceGoOutWholeOnceAndInEachCallersOrder) {
    startGateway();
    makeConnection();
    connectAndWait();
    constexpr int kCallers = 8;
    constexpr int kFramesEach = 40;
    std::vector<std::thread> callers;
    std::atomic<bool> go{false};
    for (int caller = 0; caller < kCallers; ++caller) {
        callers.emplace_back([&, caller] {
            while (!go.load()) std::this_thread::yield();
            // Up to the largest frame a caller writes itself, so that the socket fills at times
            // and a frame a caller began is finished by the connection's thread.
            for (int n = 0; n < kFramesEach; ++n)
                connection->enqueue(request(kEchoApplication, std::to_string(caller) + ":" + std::to_string(n) + ":" +
                                                                  std::string(static_cast<std::size_t>(n) * 1600, 'p')));
        });
    }
    go = true;
    for (auto& caller : callers) caller.join();
    const auto total = static_cast<std::size_t>(kCallers * kFramesEach);
    std::size_t seen = 0;
    ASSERT_TRUE(gateway->waitForFrame(
        [&](const GatewayFrame& f) { return f.applicationId == kEchoApplication && ++seen >= total; }, kWaitSeconds));
    // Their replies are read on the connection's thread while the callers write.
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->sent.size() >= total && delegate->received.size() >= total; }));

    std::map<int, int> nextOfCaller;
    std::int32_t lastMessageId = 0;
    for (const auto& frame : framesOn({kEchoApplication})) {
        const std::string body = frame.bodyText();
        const int caller = std::stoi(body.substr(0, body.find(':')));
        const int n = std::stoi(body.substr(body.find(':') + 1));
        EXPECT_EQ(n, nextOfCaller[caller]++) << caller;
        EXPECT_EQ(body.size() - body.rfind(':') - 1, static_cast<std::size_t>(n) * 1600) << caller << ":" << n;
        EXPECT_GT(frame.messageId, lastMessageId) << caller << ":" << n;
        lastMessageId = frame.messageId;
    }
    EXPECT_EQ(framesOn({kEchoApplication}).size(), total);
    delegate->read([&] {
        EXPECT_EQ(std::set<TransactionPtr>(delegate->sent.begin(), delegate->sent.end()).size(), total);
        EXPECT_TRUE(delegate->failures.empty());
    });
    EXPECT_TRUE(connection->isConnected());
}

// A frame too large for the socket to take at once is still being written (on the connection's
// thread) when a caller makes the next ones: those queue behind it instead of being written by
// the caller, whether the large one was enqueued by a caller or on the connection's thread.
TEST_F(TarvoConnectionTest, FramesMadeWhileALargeOneIsWrittenGoOutAfterIt) {
    struct Case {
        const char* name;
        bool largeFromConnectionThread;
    };
    for (const Case& c : {Case{"large frame enqueued by a caller", false},
                          Case{"large frame enqueued on the connection's thread", true}}) {
        SCOPED_TRACE(c.name);
        if (connection) connection->stop();
        if (gateway) gateway->stop();
        delegate = std::make_shared<RecordingDelegate>();
        startGateway();
        makeConnection();
        connectAndWait();
        const std::string large(8 << 20, 'L');
        std::atomic<bool> largeQueued{false};
        if (c.largeFromConnectionThread) {
            delegate->onReceive = [&](TarvoConnection& connection, const TransactionPtr& t) {
                if (t->applicationId != kEchoApplication || largeQueued.load()) return;
                connection.enqueue(request(kQueuedApplication, large));
                largeQueued = true;
            };
            gateway->sendFrame(replyFrame(kEchoApplication, "go"), false);
        } else {
            connection->enqueue(request(kQueuedApplication, large));
            largeQueued = true;
        }
        std::thread caller([&] {
            while (!largeQueued.load()) std::this_thread::yield();
            for (int n = 0; n < 5; ++n) connection->enqueue(request(kQueuedApplication, "small " + std::to_string(n)));
        });
        caller.join();
        ASSERT_TRUE(gateway->waitForFrame([](const GatewayFrame& f) { return f.bodyText() == "small 4"; }, kWaitSeconds));

        std::vector<std::string> order;
        for (const auto& frame : framesOn({kQueuedApplication}))
            order.push_back(frame.body.size() == large.size() ? "large" : frame.bodyText());
        EXPECT_EQ(order, (std::vector<std::string>{"large", "small 0", "small 1", "small 2", "small 3", "small 4"}));
        ASSERT_TRUE(delegate->waitFor([&] { return delegate->sent.size() >= 6; }));
        EXPECT_EQ(delegate->read([&] { return delegate->sent.front()->data.size(); }), large.size());
        EXPECT_TRUE(connection->isConnected());
    }
}

// A caller writes its frame itself only while no request awaits its response: requests made while
// one is in flight queue and go out from the connection's thread, in order, each told sent once.
// A request the gateway leaves unanswered stops counting after a tick without any response, and
// callers write themselves again.
TEST_F(TarvoConnectionTest, RequestsMadeWhileOneAwaitsItsResponseGoOutFromTheConnectionsThread) {
    startGateway();
    makeConnection();
    connectAndWait();
    std::mutex sendersMutex;  // guards senders
    std::map<std::string, std::thread::id> senders;
    delegate->onSend = [&](TarvoConnection&, const TransactionPtr& t) {
        std::lock_guard lock(sendersMutex);
        senders[textOf(t->data)] = std::this_thread::get_id();
    };
    const auto senderOf = [&](const std::string& body) {
        std::lock_guard lock(sendersMutex);
        return senders.count(body) ? senders[body] : std::thread::id();
    };
    const auto sentCount = [&] { return delegate->read([&] { return delegate->sent.size(); }); };

    const auto echoes = [&] {
        return std::count_if(delegate->received.begin(), delegate->received.end(),
                             [](const TransactionPtr& t) { return t->applicationId == kEchoApplication; });
    };
    // One round trip first: the announcement is out and the line idle.
    connection->enqueue(request(kEchoApplication, "b0"));
    ASSERT_TRUE(delegate->waitFor([&] { return echoes() >= 1; }));
    connection->enqueue(request(kQueuedApplication, "never answered"));  // no service answers it
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->sent.size() >= 2; }));
    EXPECT_EQ(senderOf("never answered"), std::this_thread::get_id());
    for (const char* body : {"b1", "b2", "b3"}) connection->enqueue(request(kEchoApplication, body));
    ASSERT_TRUE(delegate->waitFor([&] { return echoes() >= 4; }));
    ASSERT_EQ(sentCount(), 5u);
    std::vector<std::string> order;
    for (const auto& frame : framesOn({kQueuedApplication, kEchoApplication})) order.push_back(frame.bodyText());
    EXPECT_EQ(order, (std::vector<std::string>{"b0", "never answered", "b1", "b2", "b3"}));
    for (const char* body : {"b1", "b2", "b3"}) {
        EXPECT_NE(senderOf(body), std::this_thread::get_id()) << body;
        EXPECT_NE(senderOf(body), std::thread::id()) << body;
    }

    // Two whole ticks after the last response: the unanswered request no longer counts.
    const int ticks = delegate->read([&] { return delegate->ticks; });
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->ticks >= ticks + 3; }));
    connection->enqueue(request(kEchoApplication, "after the tick"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->sent.size() >= 6 && echoes() >= 5; }));
    EXPECT_EQ(senderOf("after the tick"), std::this_thread::get_id());
    delegate->read([&] { EXPECT_TRUE(delegate->failures.empty()); });
}

}  // namespace connection_test
