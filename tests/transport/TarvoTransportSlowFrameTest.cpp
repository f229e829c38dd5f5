// Bytes arriving keep the session alive, those of a frame still incomplete too: a large reply over
// a slow link arrives whole however long it takes, and a gateway that stops sending, in the middle
// of a frame or between frames, is cut once more than 30 s have passed since its last bytes.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

using transport_test::GatewayScenario;

class SlowFrameScenario : public GatewayScenario {
protected:
    static constexpr std::int32_t kSlowApplicationId = 149;

    void SetUp() override {
        GatewayScenario::SetUp();
        // The gateway takes the request and leaves its reply to the test.
        gateway_->setHandler(kSlowApplicationId,
                             [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
                                 return std::optional<testgateway::Reply>();
                             });
    }

    // Signs in, sends a request and prepares the gateway's reply of `payloadBytes`; the gateway
    // answers nothing else from then on (heartbeats included), so only the reply's bytes arrive.
    void requestSlowReply(std::size_t payloadBytes) {
        ASSERT_TRUE(login());
        ASSERT_TRUE(waitForLines("Heartbeat returned after"));
        transport_->enqueueRequestForAppId(
            kSlowApplicationId, 0, bytesOf("slow"),
            [&](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
                reply_ = textOf(response);
                answered_ = true;
            },
            [&](std::int32_t, const platform::Data&, int code) { failure_ = code; });
        auto request = frame([](const auto& f) { return f.applicationId == kSlowApplicationId; });
        ASSERT_TRUE(request);
        gateway_->setSilent(true);
        testgateway::GatewayFrame reply;
        reply.type = 1;
        reply.requestType = 151;
        reply.messageId = request->messageId;
        reply.applicationId = request->applicationId;
        reply.applicationVersion = request->applicationVersion;
        reply.applicationArgument = request->applicationArgument;
        for (std::size_t i = 0; i < payloadBytes; ++i) reply.payload.push_back(static_cast<std::uint8_t>('a' + i % 26));
        expected_.assign(reply.payload.begin(), reply.payload.end());
        pending_ = reply.encode();
        heartbeatsBefore_ = countFrames(isHeartbeat);
    }

    // The gateway sends the next `count` bytes of the reply; returns once the connection has read
    // them (the whole reply: once it has been handed on).
    bool sendNext(std::size_t count) {
        const std::size_t n = std::min(count, pending_.size() - sent_);
        gateway_->sendRaw(std::vector<std::uint8_t>(pending_.begin() + sent_, pending_.begin() + sent_ + n));
        sent_ += n;
        return waitFor([&] {
            if (unsent() == 0) return isQuiet();
            auto connection = transport_->connection();
            return connection && connection->unfinishedFrameBytes() == sent_;
        });
    }
    std::size_t unsent() const { return pending_.size() - sent_; }

    std::vector<std::uint8_t> pending_;
    std::size_t sent_ = 0;
    std::string expected_;
    std::string reply_;
    std::atomic<bool> answered_{false};
    std::atomic<int> failure_{0};
    std::size_t heartbeatsBefore_ = 0;
};

TEST_F(SlowFrameScenario, ALargeReplySlowerThanTheSilenceLimitArrivesWhole) {
    requestSlowReply(45 * 1024);
    ASSERT_FALSE(HasFatalFailure());
    // A kilobyte each second for 45 s: bytes every second, a whole frame only at the end.
    ASSERT_TRUE(sendNext(testgateway::GatewayFrame::kHeaderSize + 1024));
    while (unsent() > 0) {
        ASSERT_TRUE(tick());
        ASSERT_TRUE(sendNext(1024));
    }
    ASSERT_TRUE(waitFor([&] { return answered_.load() || failure_.load() != 0; }));
    EXPECT_TRUE(answered_.load());
    EXPECT_EQ(failure_.load(), 0);
    EXPECT_EQ(reply_, expected_);
    // Bytes came every second: no heartbeat was asked for and nothing was cut.
    EXPECT_EQ(countFrames(isHeartbeat), heartbeatsBefore_);
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);
    EXPECT_EQ(observer_->count("runningStateDidStop"), 0u);
    EXPECT_EQ(gateway_->sessions().size(), 1u);
}

TEST_F(SlowFrameScenario, AGatewayThatStopsInTheMiddleOfAFrameIsCutAfterTheSilenceLimit) {
    requestSlowReply(4096);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tick());
    ASSERT_TRUE(sendNext(testgateway::GatewayFrame::kHeaderSize + 100));  // then nothing more

    // Heartbeats 15, 20, 25 and 30 s after the last bytes; the gateway answers none.
    std::size_t expectedHeartbeats = heartbeatsBefore_;
    for (int second = 1; second <= 30; ++second) {
        ASSERT_TRUE(tick());
        if (second >= 15 && second % 5 == 0) {
            ++expectedHeartbeats;
            EXPECT_TRUE(waitFor([&] { return countFrames(isHeartbeat) == expectedHeartbeats; })) << second;
        }
    }
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);

    gateway_->setRefuseConnections(true);  // so that the reconnection that follows stays down
    ASSERT_TRUE(tick());                   // 31 s: over the limit
    EXPECT_TRUE(waitForLines("Connection monitor needs disconnect"));
    EXPECT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    EXPECT_TRUE(waitFor([&] { return failure_.load() != 0; }));
    EXPECT_FALSE(answered_.load());
}

}  // namespace transport_unit_test
