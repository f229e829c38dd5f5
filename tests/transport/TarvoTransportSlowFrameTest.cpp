// A gateway that trickles a frame byte by byte must not hold the session: bytes of an unfinished
// frame are no sign of life, and a frame must complete within the configured time.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

using transport_test::GatewayScenario;

class SlowFrameScenario : public GatewayScenario {
protected:
    // A push (no acknowledgement) of 200 bytes; the gateway sends its header and one byte now,
    // and one more byte each time tickAndTrickle() is called.
    void startTrickle() {
        testgateway::GatewayFrame push;
        push.type = 7;
        push.requestType = 151;
        push.applicationId = 4711;
        push.payload.assign(200, 'p');
        pending_ = push.encode();
        sendNext(testgateway::GatewayFrame::kHeaderSize + 1);
    }
    bool tickAndTrickle() {
        sendNext(1);
        return tick();
    }

private:
    void sendNext(std::size_t count) {
        const std::size_t n = std::min(count, pending_.size() - sent_);
        gateway_->sendRaw(std::vector<std::uint8_t>(pending_.begin() + sent_, pending_.begin() + sent_ + n));
        sent_ += n;
    }
    std::vector<std::uint8_t> pending_;
    std::size_t sent_ = 0;
};

TEST_F(SlowFrameScenario, TrickledBytesGetNoCreditHeartbeatsGoOutAndTheDeadConnectionIsCut) {
    TarvoTransportSettings::setFrameCompletionSeconds(3600);  // only the silence watch acts here
    ASSERT_TRUE(login());
    ASSERT_TRUE(frame(isHeartbeat));
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    startTrickle();

    // Heartbeats 15, 20, 25 and 30 s after the last complete frame, though a byte came every second.
    std::size_t expectedHeartbeats = 1;
    for (int second = 1; second <= 30; ++second) {
        ASSERT_TRUE(tickAndTrickle());
        if (second >= 15 && second % 5 == 0) {
            ++expectedHeartbeats;
            EXPECT_TRUE(waitFor([&] { return countFrames(isHeartbeat) == expectedHeartbeats; })) << second;
        }
    }
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);

    gateway_->setRefuseConnections(true);  // so that the reconnection that follows stays down
    ASSERT_TRUE(tickAndTrickle());
    EXPECT_TRUE(waitForLines("Connection monitor needs disconnect"));
    EXPECT_TRUE(waitForState("TarvoTransportStateDisconnected"));
}

TEST_F(SlowFrameScenario, AFrameSlowerThanTheSettingCutsTheConnectionAndTheTransportReconnects) {
    TarvoTransportSettings::setFrameCompletionSeconds(5);
    ASSERT_TRUE(login());
    startTrickle();
    // The time counts from the second the first bytes were read; the clock stands still until then.
    const auto startedAt = [&] {
        auto connection = transport_->connection();
        return connection ? connection->unfinishedFrameStartTime() : std::time_t{0};
    };
    ASSERT_TRUE(waitFor([&] { return startedAt() != 0; }));
    EXPECT_EQ(startedAt(), static_cast<std::time_t>(platform::Date::now().secondsSince1970));

    for (int second = 1; second <= 5; ++second) ASSERT_TRUE(tickAndTrickle());
    EXPECT_EQ(countLines("Frame not completed"), 0u);
    EXPECT_EQ(observer_->count("runningStateDidStop"), 0u);

    ASSERT_TRUE(tickAndTrickle());  // 6 s: one second over the limit
    EXPECT_TRUE(waitForLines("Frame not completed within 5 s"));
    EXPECT_EQ(countLines("Frame not completed"), 1u);
    EXPECT_TRUE(waitFor([&] { return observer_->count("runningStateDidStop") == 1; }));

    // The usual reconnection follows at once: a new connection signs in again and the session
    // runs. The clock stands still meanwhile, so no step of the sign-in can run out of time.
    EXPECT_TRUE(waitFor([&] { return observer_->count("runningStateDidStart") == 2; }));
    EXPECT_EQ(gateway_->sessions().size(), 2u);
}

}  // namespace transport_unit_test
