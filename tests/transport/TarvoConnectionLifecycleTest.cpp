// The connection's life: stopping and starting, disconnects, refused peers and certificates, the
// tick, reachability, release from its own callback.
#include "tests/transport/TarvoConnectionTestSupport.h"

namespace connection_test {

TEST_F(TarvoConnectionTest, EnqueueWhileDisconnectedFailsAtOnceOnTheCallersThread) {
    makeConnection();
    const auto t = request(kEchoApplication, "never");
    connection->enqueue(t);
    connection->enqueue(nullptr);  // ignored
    const auto failures = delegate->read([&] { return delegate->failures; });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].transaction, t);
    EXPECT_EQ(failures[0].code, 1);
    EXPECT_EQ(failures[0].thread, std::this_thread::get_id());

    // Authenticating is only for a connected connection, but the state is reported anyway.
    connection->setAuthenticated();
    EXPECT_EQ(connection->state(), State::DISCONNECTED);
    EXPECT_EQ(delegate->read([&] { return delegate->states; }), (std::vector<State>{State::DISCONNECTED}));
}

TEST_F(TarvoConnectionTest, StopTwiceReturnsAndStartAfterStopConnectsAgain) {
    startGateway();
    makeConnection();
    EXPECT_TRUE(connection->isRunning());
    connectAndWait();

    connection->stop();
    EXPECT_FALSE(connection->isRunning());
    EXPECT_EQ(delegate->read([&] { return delegate->states.back(); }), State::DISCONNECTED);
    connection->stop();
    EXPECT_FALSE(connection->isRunning());

    connection->start();
    EXPECT_TRUE(connection->isRunning());
    connectAndWait(2);
    connection->enqueue(request(kEchoApplication, "again"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(kEchoApplication); }));
    EXPECT_EQ(delegate->read([&] { return delegate->received.back()->messageId; }), 1);
}

TEST_F(TarvoConnectionTest, AfterADisconnectFramesGoOutUnsigned) {
    startGateway();
    makeConnection();
    connectAndWait();

    // The gateway holds no secret for this session: it answers the signed frame with the notice
    // that ends the connection, which takes the secret with it.
    connection->setSignWithSecret("not-the-gateways");
    connection->enqueue(request(kEchoApplication, "signed"));
    waitForState(State::DISCONNECTED);
    EXPECT_FALSE(connection->signWithSecret().has_value());

    connectAndWait(2);
    connection->enqueue(request(kEchoApplication, "plain"));
    ASSERT_TRUE(delegate->waitFor([&] {
        return std::any_of(delegate->received.begin(), delegate->received.end(),
                           [](const TransactionPtr& t) { return textOf(t->data) == "echo:plain"; });
    }));
    const auto frames = framesOn({kEchoApplication});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].signedFrame);
    EXPECT_FALSE(frames[1].signedFrame);
    EXPECT_EQ(frames[1].bodyText(), "plain");
}

TEST_F(TarvoConnectionTest, DeniedServerCertificateFailsWithCodeTwoAndIsLogged) {
    startGateway();
    const auto denied = dir.path() / "denied.pem";
    std::ofstream(denied) << gateway->certificates().certificatePem;
    TarvoTransportSettings::setDeniedCertificateFiles({denied.string()});
    TarvoConnectionCertificateValidator::resetForTesting();
    ASSERT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
    makeConnection();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        connection->connect();
        waitForState(State::DISCONNECTED, attempt);
    }
    EXPECT_EQ(delegate->countOf(State::CONNECTED), 0);
    const auto errors = delegate->read([&] { return delegate->errors; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].domain, TarvoTransportErrorDomain);
    EXPECT_EQ(errors[0].code, 2);
    EXPECT_EQ(errors[0].userInfo[TarvoConnectionErrorStreamKey].stringValue(), "certificate");

    const auto log = TarvoConnectionCertificateValidator::latestCertificateValidationLog();
    ASSERT_TRUE(log.has_value());
    std::size_t entries = 0;
    for (auto at = log->find("Date: "); at != std::string::npos; at = log->find("Date: ", at + 1)) ++entries;
    EXPECT_EQ(entries, 2u);
    EXPECT_NE(log->find("\nHost: localhost\n-------------------------------\n"), std::string::npos);
    EXPECT_EQ(log->find("URL: "), std::string::npos);
    EXPECT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
}

struct RefusedPeerCase {
    const char* name;
    bool otherCa;
    const char* certificateHost;
};

class TarvoConnectionRefusedPeerTest : public TarvoConnectionTest,
                                       public ::testing::WithParamInterface<RefusedPeerCase> {};

TEST_P(TarvoConnectionRefusedPeerTest, IsAStreamError) {
    testgateway::TestGateway::Options options;
    options.certificates = testgateway::TestCertificates::generate(GetParam().certificateHost);
    startGateway(std::move(options));
    if (GetParam().otherCa) {
        const auto otherCa = (dir.path() / "other-ca.pem").string();
        std::ofstream(otherCa) << testgateway::TestCertificates::generate("localhost").caCertificatePem;
        TarvoTransportSettings::setGatewayCaFile(otherCa);
    }
    makeConnection();
    connection->connect();
    waitForState(State::DISCONNECTED);

    EXPECT_EQ(delegate->countOf(State::CONNECTED), 0);
    const auto errors = delegate->read([&] { return delegate->errors; });
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].domain, TarvoTransportErrorDomain);
    EXPECT_EQ(errors[0].code, 1);
    const auto side = errors[0].userInfo[TarvoConnectionErrorStreamKey].stringValue();
    EXPECT_TRUE(side == "input" || side == "output") << side;
    EXPECT_TRUE(errors[0].userInfo[TarvoConnectionErrorUnderlyingKey]["domain"].isString());
}

INSTANTIATE_TEST_SUITE_P(Cases, TarvoConnectionRefusedPeerTest,
                         ::testing::Values(RefusedPeerCase{"OtherCa", true, "localhost"},
                                           RefusedPeerCase{"OtherHostName", false, "gateway.invalid"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The thread has set up its timer once it watches reachability.
bool threadIsSetUp(TarvoConnection& connection) {
    return platform::RunLoop::main().runUntil([&] { return connection.reachability()->isStarted(); }, kWaitSeconds);
}

TEST_F(TarvoConnectionTest, TicksEverySecondOfThePlatformClock) {
    struct VirtualClock {
        VirtualClock() { platform::Clock::useVirtual(platform::Date::now()); }
        ~VirtualClock() { platform::Clock::useReal(); }
    } clock;
    makeConnection();
    ASSERT_TRUE(threadIsSetUp(*connection));
    // A turn of the connection's loop runs the blocks queued when it began, then the timers due:
    // once two questions have been answered, every tick due at the present time has been heard.
    const auto ticksNow = [&] {
        connection->isQuiet(nullptr, kWaitSeconds);
        connection->isQuiet(nullptr, kWaitSeconds);
        return delegate->read([&] { return delegate->ticks; });
    };
    EXPECT_EQ(ticksNow(), 0);
    // Half seconds of the platform clock: a tick at each whole second, none between.
    for (int half = 1; half <= 6; ++half) {
        SCOPED_TRACE(half);
        platform::Clock::advance(0.5);
        EXPECT_EQ(ticksNow(), half / 2);
    }
}

TEST_F(TarvoConnectionTest, ReportsReachabilityChangesOnItsThread) {
    makeConnection();
    ASSERT_TRUE(threadIsSetUp(*connection));
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);
    const bool heard = platform::RunLoop::main().runUntil(
        [&] { return delegate->read([&] { return !delegate->reachability.empty(); }); }, kWaitSeconds);
    platform::Reachability::setSimulatedStatus(std::nullopt);
    platform::RunLoop::main().pump();
    ASSERT_TRUE(heard);
    EXPECT_EQ(delegate->read([&] { return delegate->reachability.front(); }), "wwan");
    EXPECT_TRUE(delegate->read([&] { return bool(delegate->reachabilityOnItsThread.front()); }));
}

TEST_F(TarvoConnectionTest, ReleasedInsideItsOwnCallbackShutsDownCleanly) {
    startGateway();
    std::weak_ptr<TarvoConnection> watched;
    delegate->onReceive = [&](TarvoConnection&, const TransactionPtr&) { connection.reset(); };
    makeConnection();
    watched = connection;
    connectAndWait();
    {
        // The echo can come back, and the callback let the connection go, while enqueue is still
        // on its way out: the caller holds the connection for as long as its own call lasts.
        const auto caller = connection;
        caller->enqueue(request(kEchoApplication, "last words"));
    }
    ASSERT_TRUE(delegate->waitFor([&] { return !delegate->received.empty(); }));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return watched.expired(); }, kWaitSeconds));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !gateway->sessions().at(0).open; }, kWaitSeconds));
}

}  // namespace connection_test
