#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/dataservices/Connection/F2TransportKeepAlive.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::waitFor;

// What the key-value observers of a status heard, in order, and whether every call came on the
// main thread.
struct ConnectionStatusRecord {
    explicit ConnectionStatusRecord(const std::shared_ptr<F2TransportConnectionStatus>& status) : status_(status) {
        tokens_.push_back(status->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusKey, [this] {
            onMain_ = onMain_ && platform::isMainThread();
            statuses.push_back(status_->connectionStatus());
        }));
        tokens_.push_back(status->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusTextKey, [this] {
            onMain_ = onMain_ && platform::isMainThread();
            texts.push_back(status_->connectionStatusText().value_or("(none)"));
        }));
        tokens_.push_back(status->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionPoorQualityKey, [this] {
            onMain_ = onMain_ && platform::isMainThread();
            poorQuality.push_back(status_->connectionPoorQuality());
        }));
    }
    void clear() {
        statuses.clear();
        texts.clear();
        poorQuality.clear();
    }
    bool allOnMain() const { return onMain_; }

    // Read and written on the main thread only.
    std::vector<int> statuses;
    std::vector<std::string> texts;
    std::vector<bool> poorQuality;

private:
    std::shared_ptr<F2TransportConnectionStatus> status_;
    bool onMain_ = true;
    std::vector<platform::ObserverToken> tokens_;
};

class ConnectionStatusTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        platform::Application::resetForTesting();
        KestrolanUIApplication::sharedApplication().resetForTesting();
        status_ = F2TransportConnectionStatus::create();
        record_.emplace(status_);
        status_->followTransport(transport_);
    }
    void TearDown() override {
        record_.reset();
        status_.reset();
        GatewayScenario::TearDown();
        platform::Application::resetForTesting();
    }

    // Ticks the clock a second at a time until `pred` holds (at most `seconds` ticks).
    bool tickUntil(const std::function<bool()>& pred, int seconds = 40) {
        for (int i = 0; i < seconds; ++i) {
            if (waitFor(pred, 0.05)) return true;
            if (!tick()) return false;
        }
        return waitFor(pred, 2);
    }
    bool isConnected() { return status_->connectionStatus() == F2TransportConnectionStatus::Connected; }

    std::shared_ptr<F2TransportConnectionStatus> status_;
    std::optional<ConnectionStatusRecord> record_;
};

TEST_F(ConnectionStatusTest, LoginShowsConnectingWithTextThenConnected) {
    EXPECT_EQ(status_->connectionStatus(), F2TransportConnectionStatus::Disconnected);
    EXPECT_FALSE(status_->connectionStatusText());
    // The network-activity indicator as each status is heard.
    std::vector<bool> activity;
    const auto token = status_->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusKey, [&] {
        activity.push_back(KestrolanUIApplication::sharedApplication().isNetworkActivityIndicatorVisible());
    });
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isConnected(); }));
    EXPECT_EQ(record_->statuses, (std::vector<int>{2, 3}));
    EXPECT_EQ(activity, (std::vector<bool>{true, false})) << "on while connecting, off once connected";
    EXPECT_EQ(record_->texts, (std::vector<std::string>{"Connecting...", "Logging in...", "(none)"}));
    EXPECT_FALSE(status_->connectionStatusText());
    EXPECT_TRUE(record_->allOnMain());

    // A status made once the transport runs starts out connected.
    auto late = F2TransportConnectionStatus::create();
    late->followTransport(transport_);
    EXPECT_TRUE(waitFor([&] { return late->connectionStatus() == F2TransportConnectionStatus::Connected; }));
}

TEST_F(ConnectionStatusTest, ReconnectionIsQuietOnlyLongAfterBecomingActive) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isConnected(); }));
    struct Case {
        int secondsSinceActive;
        std::vector<int> statuses;
        bool texts;
    };
    const Case cases[] = {
        {15, {0, 2, 3}, true},
        {16, {0, 1, 3}, false},
    };
    std::size_t activations = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsSinceActive);
        // The session first outlives the reconnection back-off's 30 s, so that its loss is a fresh
        // drop that is reconnected at once rather than a failed reconnection that waits.
        // Each heartbeat is answered before the clock moves on, or a slow machine lets the silence
        // limit run out while the answer is on its way.
        for (int i = 0; i < 31; ++i) ASSERT_TRUE(liveTick());
        platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
        // The transport hears of it on its own queue; the seconds count from when it has.
        ASSERT_TRUE(waitForLines("Application did become active", ++activations));
        for (int i = 0; i < c.secondsSinceActive; ++i) ASSERT_TRUE(liveTick());
        ASSERT_TRUE(waitFor([&] { return isConnected(); }));
        record_->clear();
        // The transport reconnects at once, with no tick: the rule is read at the time of the
        // closing, `secondsSinceActive` after becoming active.
        gateway_->closeSessions();
        ASSERT_TRUE(waitFor([&] { return !record_->statuses.empty() && isConnected(); }));
        EXPECT_EQ(record_->statuses, c.statuses);
        EXPECT_EQ(!record_->texts.empty(), c.texts);
        EXPECT_FALSE(status_->connectionStatusText());
    }
}

TEST_F(ConnectionStatusTest, LateHeartbeatsMarkPoorQualityUntilOneIsTimely) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isConnected(); }));
    EXPECT_FALSE(status_->connectionPoorQuality());

    // The running state asks for a heartbeat as it starts. The gateway decides whether to hold a
    // reply as the frame arrives, so that first heartbeat must have arrived (and been answered)
    // before replies are held: otherwise it is counted as the held one below, and the pushes then
    // keep the connection from ever asking for another.
    const auto heartbeats = [&] { return countFrames(isHeartbeat); };
    ASSERT_TRUE(waitFor([&] { return heartbeats() >= 1; }));
    // Heartbeat replies are held back; pushes keep the connection from being cut for silence.
    gateway_->setHoldReplies(true);
    const auto before = heartbeats();
    ASSERT_TRUE(tickUntil([&] { return heartbeats() > before; }, 20));
    for (int i = 0; i < 20 && !status_->connectionPoorQuality(); ++i) {
        gateway_->sendPush(149, 0, {'k'}, 7);
        ASSERT_TRUE(tick());
        waitFor([&] { return status_->connectionPoorQuality(); }, 0.05);
    }
    ASSERT_TRUE(status_->connectionPoorQuality());
    EXPECT_EQ(record_->poorQuality, std::vector<bool>{true});

    // The late reply keeps it poor; the next heartbeat, answered at once, clears it.
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(tickUntil([&] { return !status_->connectionPoorQuality(); }, 30));
    EXPECT_EQ(record_->poorQuality, (std::vector<bool>{true, false}));
    EXPECT_TRUE(isConnected());
    EXPECT_TRUE(record_->allOnMain());
}

TEST_F(ConnectionStatusTest, ObserversStopWithTheirTokenAndUnknownKeysAreRefused) {
    int calls = 0;
    auto token = status_->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusKey, [&] { ++calls; });
    token.reset();
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isConnected(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_THROW((void)status_->addObserverForKeyPath("connectionState", [] {}), std::invalid_argument);
}

class KeepAliveTest : public ConnectionStatusTest {
protected:
    void SetUp() override {
        ConnectionStatusTest::SetUp();
        platform::Application::shared().launch();
        ASSERT_TRUE(login());
        ASSERT_TRUE(waitFor([&] { return isConnected(); }));
        keepAlive_ = F2TransportKeepAlive::create(transport_, 30.0);
    }
    void TearDown() override {
        keepAlive_.reset();
        ConnectionStatusTest::TearDown();
    }
    // Ticks the transport and the main loop's timers together, a second at a time, each heartbeat
    // answered before the next second.
    bool background(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            platform::RunLoop::main().advance(1);
            if (!waitForTickHandled() || !waitForHeartbeatAnswered()) return false;
        }
        return true;
    }
    bool connectionRunning() {
        auto connection = transport_->connection();
        return connection && connection->isRunning();
    }

    std::shared_ptr<F2TransportKeepAlive> keepAlive_;
};

TEST_F(KeepAliveTest, TransportRunsForTheKeepAliveTimeInTheBackgroundThenStops) {
    platform::Application::shared().enterBackground();
    EXPECT_TRUE(keepAlive_->hasBackgroundTask());
    ASSERT_TRUE(background(29));
    EXPECT_TRUE(transport_->isReadyForRequests());
    EXPECT_TRUE(keepAlive_->hasBackgroundTask());

    platform::RunLoop::main().advance(1);
    EXPECT_FALSE(keepAlive_->hasBackgroundTask());
    ASSERT_TRUE(waitFor([&] { return !connectionRunning(); }));
    ASSERT_TRUE(waitFor([&] { return status_->connectionStatus() == F2TransportConnectionStatus::Disconnected; }));
    // Suspended: no reconnection while in the background.
    platform::RunLoop::main().advance(10);
    EXPECT_FALSE(connectionRunning());

    // Back in the foreground the transport reconnects and logs in again by itself.
    platform::Application::shared().becomeActive();
    EXPECT_TRUE(tickUntil([&] { return isConnected() && transport_->isReadyForRequests(); }));
}

TEST_F(KeepAliveTest, ForegroundOrResetEndsTheTaskAndTheTransportStaysUp) {
    struct Case {
        const char* name;
        bool reset;  // otherwise the application comes back
    };
    for (const Case c : {Case{"foreground", false}, Case{"reset", true}}) {
        SCOPED_TRACE(c.name);
        platform::Application::shared().enterBackground();
        ASSERT_TRUE(background(10));
        if (c.reset)
            keepAlive_->resetBackgroundTask();
        else
            platform::Application::shared().becomeActive();
        EXPECT_FALSE(keepAlive_->hasBackgroundTask());
        ASSERT_TRUE(background(40));
        EXPECT_TRUE(connectionRunning());
        EXPECT_TRUE(isConnected());
        if (c.reset) platform::Application::shared().becomeActive();
    }
}

}  // namespace
