// Why a first sign-in found no gateway, as a person reads it: a refused certificate (perhaps
// someone in the middle), a peer that speaks no TLS, a silent one and a network that is down
// each give their own reason, to the authentication observers and to the transport log.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

#include <fstream>

#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "testing/gateway/TestCertificates.h"

namespace transport_unit_test {

using transport_test::RecordingObserver;
using transport_test::TransportTestBase;

struct RefusedGatewayCase {
    const char* name;
    const char* certificateHost;
    bool expired;
    bool otherAuthority;
    std::optional<std::string> answerWithoutTls;
    bool gatewayDown;
    const char* reason;
    bool denied = false;
};

class RefusedGatewayTest : public TransportTestBase, public ::testing::WithParamInterface<RefusedGatewayCase> {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        const auto& c = GetParam();
        testgateway::TestGateway::Options options;
        options.certificates = testgateway::TestCertificates::generate(c.certificateHost, c.expired);
        options.users.push_back({.user = "alice", .password = "pw"});
        gateway_ = testgateway::TestGateway::create(std::move(options));
        const auto port = gateway_->start();
        const auto caFile = (dir_.path() / "gateway-ca.pem").string();
        if (c.otherAuthority)
            std::ofstream(caFile) << testgateway::TestCertificates::generate().caCertificatePem;
        else
            gateway_->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        if (c.answerWithoutTls) gateway_->setAnswerWithoutTls(*c.answerWithoutTls);
        if (c.gatewayDown) gateway_->stop();
        if (c.denied) {
            const auto deniedFile = dir_.path() / "denied.pem";
            std::ofstream(deniedFile) << gateway_->certificates().certificatePem;
            TarvoTransportSettings::setDeniedCertificateFiles({deniedFile.string()});
            TarvoConnectionCertificateValidator::resetForTesting();
        }
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));
        transport_ = TarvoTransport::create(nullptr, false);
        transport_->addStateObserver(observer_);
        transport_->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    }
    void TearDown() override {
        transport_->stop();
        gateway_->stop();
        TarvoTransportSettings::resetForTesting();
        TarvoConnectionCertificateValidator::resetForTesting();
        TransportTestBase::TearDown();
    }
    bool failed() const { return observer_->has("didFailNoConnection") || observer_->has("didFail:Connection failed"); }

    std::shared_ptr<testgateway::TestGateway> gateway_;
    std::shared_ptr<RecordingObserver> observer_ = RecordingObserver::create();
    std::shared_ptr<TarvoTransport> transport_;
};

TEST_P(RefusedGatewayTest, TellsWhyTheGatewayWasNotReached) {
    transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("alice", "pw", ""));
    if (GetParam().answerWithoutTls && GetParam().answerWithoutTls->empty()) {
        // A silent peer is given up after the step's time-out of the (virtual) clock.
        ASSERT_TRUE(waitFor([&] { return observer_->has("connection:1"); }));
        platform::Clock::advance(31);
    }
    ASSERT_TRUE(waitFor([&] { return failed(); }));
    EXPECT_EQ(observer_->failureReason(), GetParam().reason);
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_EQ(transport_->connectionFailureReason(), GetParam().reason);
    if (std::string_view(GetParam().reason).find("30 s") == std::string_view::npos) {
        // The connection's error is logged in its own form; the reason is only kept, for whoever
        // tells the person.
        EXPECT_GE(countLines("Stream error: ") + countLines("Connection error: "), 1u);
        EXPECT_EQ(countLines("Connection failed: "), 0u);
    } else {
        EXPECT_EQ(countLines(std::string("Authentication failed: ") + GetParam().reason), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGatewayTest,
    ::testing::Values(
        RefusedGatewayCase{"Expired", "localhost", true, false, std::nullopt, false,
                           "gateway certificate refused (certificate has expired)"},
        RefusedGatewayCase{"OtherHost", "gateway.invalid", false, false, std::nullopt, false,
                           "gateway certificate refused (hostname mismatch)"},
        RefusedGatewayCase{"UnknownAuthority", "localhost", false, true, std::nullopt, false,
                           "gateway certificate refused (unable to get local issuer certificate)"},
        RefusedGatewayCase{"NotTls", "localhost", false, false, std::string("HTTP/1.1 400 Bad Request\r\n\r\n"), false,
                           "the gateway did not complete a TLS handshake"},
        RefusedGatewayCase{"SilentPeer", "localhost", false, false, std::string(), false,
                           "no answer from the gateway within 30 s"},
        RefusedGatewayCase{"NetworkDown", "localhost", false, false, std::nullopt, true,
                           "the gateway cannot be reached (Connection refused)"},
        RefusedGatewayCase{"Denied", "localhost", false, false, std::nullopt, false,
                           "gateway certificate refused (the certificate is on the deny-list)", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace transport_unit_test
