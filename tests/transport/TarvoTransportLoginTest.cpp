// The login state's choices when it becomes active: where it connects (the gateway address
// forms), whether the previous session survives (user names compared ignoring case), and a
// connection that is still AUTHENTICATED.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::RecordingObserver;
using transport_test::waitFor;

// The Authenticate state made current on a transport that is not started, so that becoming active
// can be called directly and its effects read at once.
class LoginActivation : public transport_test::TransportTestBase {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        TarvoTransportSettings::setDefaultGatewayHost("127.0.0.1");
        transport_ = TarvoTransport::create(nullptr, false);
    }
    void TearDown() override {
        if (state_) state_->setTransport(nullptr);
        if (auto connection = transport_->connection()) connection->stop();
        transport_.reset();
        TarvoTransportSettings::resetForTesting();
        TransportTestBase::TearDown();
    }
    void becomeActive(const std::string& user) {
        state_ = TarvoTransportStateAuthenticate::authenticateWithUsername(user, "pw", "1");
        state_->setTransport(transport_.get());
        state_->setIsActiveState(true);
        state_->tarvoTransportStateDidBecomeActive();
    }

    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<TarvoTransportStateAuthenticate> state_;
};

// "host:port" splits at the colon; a host alone gets port 443; a leading colon leaves the host
// empty (it is not filled in from anywhere); no address at all means the default host, port 443.
TEST_F(LoginActivation, GatewayAddressFormsGiveHostAndPort) {
    const struct {
        std::optional<std::string> address;
        const char* host;
        int port;
    } cases[] = {
        {"localhost:8443", "localhost", 8443},
        {"localhost", "localhost", 443},
        {":8443", "", 8443},
        {std::nullopt, "127.0.0.1", 443},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.value_or("(none)"));
        if (auto previous = transport_->connection()) previous->stop();
        if (c.address) {
            platform::UserDefaults::standard().set("gatewayAddressKey", *c.address);
        } else {
            platform::UserDefaults::standard().remove("gatewayAddressKey");
        }
        becomeActive("bob");
        auto connection = transport_->connection();
        ASSERT_TRUE(connection);
        EXPECT_EQ(connection->hostname(), c.host);
        EXPECT_EQ(connection->port(), c.port);
        EXPECT_TRUE(connection->useSsl());
        EXPECT_TRUE(waitForLines("Connecting ..... Host; " + std::string(c.host) + " Port; " +
                                 std::to_string(c.port) + " Ssl; YES"));
    }
}

// The previous session is kept for the same user in any letter case, and dropped for another.
TEST_F(LoginActivation, UserNamesAreComparedIgnoringCase) {
    platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:8443");
    const struct {
        const char* loggedIn;
        const char* next;
        bool kept;
    } cases[] = {
        {"alice", "ALICE", true},
        {"Alice", "alice", true},
        {"alice", "alicia", false},
        {"alice", "alic", false},
        {"", "alice", true},  // nobody logged in: nothing to drop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loggedIn) + " then " + c.next);
        if (auto previous = transport_->connection()) previous->stop();
        transport_->setLoggedInUsername(c.loggedIn);
        transport_->setLoggedInPassword(std::string("pw"));
        transport_->setLoggedInSecret("s3cr3t");
        becomeActive(c.next);
        EXPECT_EQ(transport_->loggedInUsername(), c.kept ? c.loggedIn : "");
        EXPECT_EQ(transport_->loggedInSecret(), c.kept ? "s3cr3t" : "");
        EXPECT_EQ(transport_->loggedInPassword(), c.kept ? std::optional<std::string>("pw") : std::nullopt);
    }
}

class LoginScenario : public transport_test::GatewayScenario {
protected:
    std::size_t logins() {
        return countFrames([](const auto& f) { return f.applicationId == 0 && f.applicationArgument == 54; });
    }
};

// A login asked while the connection is still AUTHENTICATED closes it and logs in again on the
// reopened one: the connection is lost once, and that loss neither fails the login nor hands over
// to the Disconnected state.
TEST_F(LoginScenario, LoginWhileAuthenticatedReconnectsAndLogsInAgain) {
    ASSERT_TRUE(login());
    ASSERT_EQ(transport_->connection()->state(), TarvoConnectionState::AUTHENTICATED);
    const auto connection = transport_->connection();
    ASSERT_EQ(logins(), 1u);
    observer_->clear();

    transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, kVfob));
    ASSERT_TRUE(waitFor([&] { return logins() == 2 && transport_->isReadyForRequests(); }));
    EXPECT_EQ(transport_->connection(), connection);
    EXPECT_EQ(observer_->count("connection:" + std::to_string(int(TarvoConnectionState::DISCONNECTED))), 1u);
    EXPECT_EQ(observer_->count("didAuthenticateWithLoginDetails"), 1u);
    EXPECT_EQ(countLines("Not connected and connecting"), 0u);  // the Disconnected state's attempts
    for (const auto& event : observer_->events()) EXPECT_NE(event.rfind("didFail", 0), 0u) << event;
    EXPECT_EQ(transport_->loggedInUsername(), kUser);
    EXPECT_FALSE(transport_->loggedInSecret().empty());
}

}  // namespace
