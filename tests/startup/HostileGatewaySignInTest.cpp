// Signing in through the login level against gateways that misbehave: each failure reaches the
// login screen as a short text a person acts on while the log says why; a login reply that cannot
// be read is refused at once; a connection dropped after every login is ridden out with growing
// waits and the session is kept.

#include "tests/startup/StartupScenario.h"

#include <fstream>
#include <functional>

#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/TestCertificates.h"

namespace startup_test {
namespace {

class HostileGatewayScenario : public StartupScenario {
public:
    testgateway::TestGateway& gateway() { return *gateway_; }
    // The gateway again on the same port, presenting `certificates`.
    void replaceGateway(testgateway::TestCertificates certificates) {
        const auto port = gateway_->start();
        gateway_->stop();
        gateway_ = testgateway::TestGateway::create({.port = port, .certificates = std::move(certificates)});
        gateway_->start();
        const auto caFile = (dir_.path() / "gateway-ca.pem").string();
        gateway_->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
    }
    // The device trusts another authority than the one that signed the gateway's certificate.
    void trustAnotherAuthority() {
        const auto caFile = (dir_.path() / "other-ca.pem").string();
        std::ofstream(caFile) << testgateway::TestCertificates::generate().caCertificatePem;
        TarvoTransportSettings::setGatewayCaFile(caFile);
    }

protected:
    std::optional<F2LoginError> lastError() {
        auto screen = loginScreen();
        return screen && !screen->errors.empty() ? std::optional(screen->errors.back()) : std::nullopt;
    }
    // A fresh installation logs in from the login screen; the screen's first refusal, if any comes
    // before the service level (time moves while the test waits).
    std::optional<F2LoginError> logInFresh() {
        launch();
        if (!transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); })) return std::nullopt;
        loginScreen()->login(kUser, kPassword, kVfob);
        waitWhileTimePasses([&] { return lastError() || level<F2RunLevelService>(); }, 60);
        return lastError();
    }
    // `before`, when given, holds before the clock first moves: the gateway has seen what it
    // leaves unanswered, so every time-out the attempt arms counts from the same second.
    std::optional<F2LoginError> logInFreshWhileTimePasses(const std::function<bool()>& before = {}) {
        launch();
        if (!transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); })) return std::nullopt;
        loginScreen()->login(kUser, kPassword, kVfob);
        if (before && !transport_test::waitFor(before)) return std::nullopt;
        const auto ended = [&] { return lastError() || level<F2RunLevelService>(); };
        for (int second = 0; second < 90 && !ended(); ++second) {
            transport_test::waitFor(ended, 0.05);
            advance(1);
        }
        transport_test::waitFor(ended, 5);
        return lastError();
    }
};

struct NoGatewayCase {
    const char* name;
    std::function<void(HostileGatewayScenario&)> script;
    const char* message;  // on the login screen
    const char* reason;   // in the log
    // Nothing ever answers: the connection waits on the peer for good and never looks idle, so
    // the clock is moved whether or not anything is under way; only time ends such an attempt.
    bool onlyTimeEndsIt = false;
    // The login frame reaches the gateway before time moves: the step's time-out and the
    // connection's no-data limit (both 30 s) then run from one second and the step's speaks first;
    // with the clock moved between the last read and the login, the connection's would win.
    bool afterTheLoginArrives = false;
};

class HostileGatewaySignInTest : public HostileGatewayScenario, public ::testing::WithParamInterface<NoGatewayCase> {};

TEST_P(HostileGatewaySignInTest, TheScreenSaysItShortlyAndTheLogSaysWhy) {
    GetParam().script(*this);
    const auto loginArrived = [this] { return !gateway().receivedFrames().empty(); };
    const auto error = !GetParam().onlyTimeEndsIt ? logInFresh()
                       : GetParam().afterTheLoginArrives ? logInFreshWhileTimePasses(loginArrived)
                                                         : logInFreshWhileTimePasses();
    ASSERT_TRUE(error) << "neither signed in nor refused";
    EXPECT_EQ(error->message, GetParam().message);
    EXPECT_EQ(countLines(std::string("The sign-in failed: ") + GetParam().reason), 1u);
    EXPECT_FALSE(level<F2RunLevelService>());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileGatewaySignInTest,
    ::testing::Values(
        NoGatewayCase{"CertificateForAnotherHost",
                      [](HostileGatewayScenario& s) { s.replaceGateway(testgateway::TestCertificates::generate("gateway.invalid")); },
                      "Could not connect to Kestrolan", "gateway certificate refused (hostname mismatch)"},
        NoGatewayCase{"ExpiredCertificate",
                      [](HostileGatewayScenario& s) { s.replaceGateway(testgateway::TestCertificates::generate("localhost", true)); },
                      "Could not connect to Kestrolan", "gateway certificate refused (certificate has expired)"},
        NoGatewayCase{"CertificateOfAnAuthorityNotTrusted",
                      [](HostileGatewayScenario& s) { s.trustAnotherAuthority(); },
                      "Could not connect to Kestrolan", "gateway certificate refused (unable to get local issuer certificate)"},
        NoGatewayCase{"PeerWithoutTls",
                      [](HostileGatewayScenario& s) { s.gateway().setAnswerWithoutTls(std::string("HTTP/1.1 400 Bad Request\r\n\r\n")); },
                      "Could not connect to Kestrolan", "the gateway did not complete a TLS handshake"},
        NoGatewayCase{"SilentPeer", [](HostileGatewayScenario& s) { s.gateway().setAnswerWithoutTls(std::string()); },
                      "Connection failed", "no answer from the gateway within 30 s", true},
        NoGatewayCase{"UnansweredLogin", [](HostileGatewayScenario& s) { s.gateway().setSilent(true); },
                      "Connection failed", "no answer from the gateway within 30 s", true, true}),
    [](const ::testing::TestParamInfo<NoGatewayCase>& info) { return std::string(info.param.name); });

// Replies that say "0" but cannot be read: nothing of them is stored and the attempt ends at once.
class UnreadableLoginReplyTest : public HostileGatewayScenario,
                                 public ::testing::WithParamInterface<std::pair<const char*, std::string>> {};

TEST_P(UnreadableLoginReplyTest, IsRefusedAtOnceAndNothingOfItIsKept) {
    gateway_->setLoginReply(GetParam().second);
    const auto error = logInFresh();
    ASSERT_TRUE(error) << "neither signed in nor refused";
    EXPECT_EQ(error->message, TarvoTransportStateAuthenticate::kUnreadableLoginReply);
    EXPECT_EQ(countLines("The sign-in failed: the login reply could not be read: "), 1u);
    EXPECT_FALSE(level<F2RunLevelService>());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), 0);
    EXPECT_FALSE(TarvoTransportUserStore::store()->hasSharedSecret());
}

const std::string kGoodFields = "secret|4|abcd|user|5|alice|firm|1|7";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableLoginReplyTest,
    ::testing::Values(std::pair{"SeparatorsMissing", "0|secret4abcd|user|5|alice"},
                      std::pair{"LengthWithoutValue", "0|" + kGoodFields + "|uuid"},
                      std::pair{"UuidOfFortyNines", "0|" + kGoodFields + "|uuid|40|" + std::string(40, '9')},
                      std::pair{"LengthOfTwoToTheSixtyFour", "0|secret|18446744073709551616|abcd|user|5|alice"},
                      std::pair{"LengthOfTenToTheTwentySix", "0|user|100000000000000000000000000|alice"},
                      std::pair{"LengthPastTheReply", "0|" + kGoodFields + "|fullName|99|Alice"},
                      std::pair{"ValueLongerThanItsLength", "0|" + kGoodFields + "|fullName|3|Alice"},
                      std::pair{"InvalidUtf8", "0|" + kGoodFields + "|fullName|5|Al\xff\xfe" "e"}),
    [](const auto& info) { return std::string(info.param.first); });

// Refusals of any size and content reach the screen whole (the screen caps what it lays out).
TEST_F(HostileGatewayScenario, ARefusalOfSixtyFourKibibytesOfControlsEndsTheAttempt) {
    static const char kPiece[] = "\x1b]0;owned\x07\x1b[2J\0\xff\xc3 refused ";
    std::string text = "1|";
    while (text.size() < 64 * 1024) text.append(kPiece, sizeof kPiece - 1);
    gateway_->setLoginReply(text);
    const auto error = logInFresh();
    ASSERT_TRUE(error);
    EXPECT_GE(error->message.size(), 64u * 1024);
    EXPECT_FALSE(level<F2RunLevelService>());
}

// A gateway that drops the connection right after every login: each drop after a reconnection
// counts as a failed attempt, so the waits grow a second per drop (where they were all zero), and
// the session is kept all along; once the gateway holds the connection the user goes on.
TEST_F(HostileGatewayScenario, ASessionDroppedAfterEveryLoginIsKeptWhileTheWaitsGrow) {
    gateway().setDropAfterLogin(true);
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    loginScreen()->login(kUser, kPassword, kVfob);
    constexpr int kDrops = 9;
    ASSERT_TRUE(waitWhileTimePasses(
        [&] { return countLines("backoff now set to " + std::to_string(kDrops - 1)) > 0 || lastError(); }, 120));
    ASSERT_FALSE(lastError()) << lastError()->message;
    std::vector<std::string> waits;
    for (const auto& line : lines())
        if (const auto at = line.find("Disconnected soon after reconnecting, backoff now set to "); at != std::string::npos)
            waits.push_back(line.substr(line.rfind(' ') + 1));
    std::vector<std::string> expected;
    for (int wait = 1; wait < kDrops; ++wait) expected.push_back(std::to_string(wait));
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);

    gateway().setDropAfterLogin(false);
    EXPECT_TRUE(waitForLevel<F2RunLevelService>(120)) << "the session did not go on";
    EXPECT_FALSE(lastError()) << lastError()->message;
}

// A gateway whose login reply leaves the session secret out: the login is accepted and the session
// runs unsigned. Once its connection is lost the transport reconnects and asks for a re-login as
// always, but with no secret to prove it the gateway refuses it: the refusal reaches the login
// screen in the gateway's own words (not as a connection failure), the user name stays stored for
// the next login, and no secret is stored.
TEST_F(HostileGatewayScenario, ALoginWithoutASecretIsRefusedAtTheReloginAfterTheConnectionIsLost) {
    gateway().setLoginWithoutSecret(true);
    signInFresh();
    ASSERT_FALSE(lastError()) << lastError()->message;
    EXPECT_FALSE(TarvoTransportUserStore::store()->hasSharedSecret());
    const auto errors = [&] {
        std::vector<std::string> messages;
        for (const auto& screen : loginScreens_)
            for (const auto& error : screen->errors) messages.push_back(error.message);
        return messages;
    };
    gateway().closeSessions();
    ASSERT_TRUE(waitWhileTimePasses([&] { return !errors().empty() && !level<F2RunLevelService>(); }, 60))
        << "the session was neither renewed nor ended";
    EXPECT_EQ(errors(), std::vector<std::string>{"Authentication error; 1|Re-login refused"});
    std::vector<std::pair<int, int>> secondConnection;
    for (const auto& frame : gateway().receivedFrames())
        if (frame.session == 1 && frame.type == 0) secondConnection.emplace_back(frame.applicationId, frame.applicationArgument);
    EXPECT_EQ(secondConnection, (std::vector<std::pair<int, int>>{{130, 55}, {0, 56}})) << "a challenge, then the re-login";
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
    EXPECT_FALSE(TarvoTransportUserStore::store()->hasSharedSecret());
}

}  // namespace
}  // namespace startup_test
