#include "tests/transport/TarvoConnectionTestSupport.h"

namespace connection_test {

// ---------------------------------------------------------------------------------------------
// The certificate validator on its own.

class RecordingChallengeSender : public platform::AuthenticationChallengeSender {
public:
    void useCredential(const platform::AuthenticationChallenge&) override { answers.push_back("credential"); }
    void performDefaultHandling(const platform::AuthenticationChallenge&) override { answers.push_back("default"); }
    void cancel(const platform::AuthenticationChallenge&) override { answers.push_back("cancel"); }
    void rejectProtectionSpace(const platform::AuthenticationChallenge&) override { answers.push_back("reject"); }
    void continueWithoutCredential(const platform::AuthenticationChallenge&) override { answers.push_back("continue"); }
    std::vector<std::string> answers;
};

class TarvoConnectionCertificateValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        const auto deniedFile = dir.path() / "denied.pem";
        std::string pem = denied.certificatePem;
        // Line breaks of either kind are not part of the certificate's text.
        std::string crlf;
        for (const char c : pem) crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
        std::ofstream(deniedFile, std::ios::binary) << crlf;
        const auto neverReached = dir.path() / "never-reached.pem";
        std::ofstream(neverReached) << allowed.certificatePem;
        TarvoTransportSettings::setDeniedCertificateFiles(
            {deniedFile.string(), (dir.path() / "missing.pem").string(), neverReached.string()});
        TarvoConnectionCertificateValidator::resetForTesting();
    }
    void TearDown() override {
        TarvoTransportSettings::resetForTesting();
        TarvoConnectionCertificateValidator::resetForTesting();
    }
    static platform::Data der(const testgateway::TestCertificates& certificates) {
        return DataEncodings::dataFromBase64String(certificates.certificateBase64()).value_or(platform::Data{});
    }

    testing_support::TempDir dir;
    testgateway::TestCertificates denied = testgateway::TestCertificates::generate("denied.example");
    testgateway::TestCertificates allowed = testgateway::TestCertificates::generate("allowed.example");
};

TEST_F(TarvoConnectionCertificateValidatorTest, ReadsTheDenyListUntilAFileCannotBeRead) {
    EXPECT_EQ(TarvoConnectionCertificateValidator::invalidCertificates(),
              (std::set<std::string>{denied.certificateBase64()}));
    EXPECT_FALSE(TarvoConnectionCertificateValidator::certificateIsValid({}, nullptr, std::nullopt));
    EXPECT_TRUE(TarvoConnectionCertificateValidator::certificateIsValid(der(allowed), nullptr, "allowed.example"));
    EXPECT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
}

TEST_F(TarvoConnectionCertificateValidatorTest, AnswersChallengesAndLogsEachRefusal) {
    const auto url = platform::Url::parse("https://upload.example/files/1");
    ASSERT_TRUE(url.has_value());
    struct Case {
        const char* method;
        std::vector<platform::Data> chain;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {platform::AuthenticationChallenge::kServerTrust, {der(allowed)}, "default"},
        {platform::AuthenticationChallenge::kServerTrust, {der(allowed), der(denied)}, "cancel"},
        {"HTTPBasic", {der(denied)}, "default"},
    };
    for (const auto& c : cases) {
        auto sender = std::make_shared<RecordingChallengeSender>();
        platform::AuthenticationChallenge challenge{c.method, "upload.example", 443, c.chain, sender};
        TarvoConnectionCertificateValidator::handleConnection(&*url, challenge);
        EXPECT_EQ(sender->answers, std::vector<std::string>{c.answer}) << c.method << " " << c.chain.size();
    }

    const auto log = TarvoConnectionCertificateValidator::latestCertificateValidationLog();
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->rfind("Date: ", 0), 0u);
    EXPECT_NE(log->find("\nCarrier: \nNetwork Code: \nCountry Code: \nISO Country: \n\nNetwork Interfaces\n"),
              std::string::npos);
    EXPECT_NE(log->find("---\nName: lo\n"), std::string::npos);
    EXPECT_NE(log->find("\nAddress: 127.0.0.1\nNetmask: 255.0.0.0\n"), std::string::npos);
    const std::string tail = "\nCert Summary: " + platform::SocketStream::certificateSubjectSummary(der(denied)) +
                             "\nURL: https://upload.example/files/1\nHost: upload.example\n"
                             "-------------------------------\n";
    ASSERT_GE(log->size(), tail.size());
    EXPECT_EQ(log->substr(log->size() - tail.size()), tail);
    EXPECT_EQ(log->find("Date: ", 1), std::string::npos);  // one refusal, one entry
}

TEST(TarvoConnectionCertificateValidatorBundle, DeniesTheFourCertificatesOfTheConfiguration) {
    TarvoTransportSettings::resetForTesting();
    TarvoConnectionCertificateValidator::resetForTesting();
    const auto denied = TarvoConnectionCertificateValidator::invalidCertificates();
    EXPECT_EQ(denied.size(), 4u);
    for (const auto& text : denied) EXPECT_TRUE(DataEncodings::dataFromBase64String(text).has_value());
    TarvoConnectionCertificateValidator::resetForTesting();
}

TEST(TarvoConnectionCertificateValidatorAddress, GivesNumericTextForInternetFamiliesOnly) {
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    inet_pton(AF_INET, "192.168.1.20", &ipv4.sin_addr);
    sockaddr_in6 ipv6{};
    ipv6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "fe80::1", &ipv6.sin6_addr);
    sockaddr_un local{};
    local.sun_family = AF_UNIX;

    EXPECT_EQ(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&ipv4)), "192.168.1.20");
    EXPECT_EQ(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&ipv6)), "fe80::1");
    EXPECT_FALSE(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&local)));
    EXPECT_FALSE(TarvoConnectionCertificateValidator::interfaceAddress(nullptr));
}

TEST(ReachabilityStatusString, NamesEachStatus) {
    const std::vector<std::pair<platform::Reachability::Status, std::string>> cases = {
        {platform::Reachability::Status::NotReachable, "OFFLINE"},
        {platform::Reachability::Status::WiFi, "WIFI"},
        {platform::Reachability::Status::Mobile, "MOBILE"},
    };
    const auto reachability = platform::Reachability::forHost("gateway.example");
    for (const auto& [status, word] : cases) {
        platform::Reachability::setSimulatedStatus(status);
        EXPECT_EQ(currentReachabilityStatusString(*reachability), word);
    }
    platform::Reachability::setSimulatedStatus(std::nullopt);
}

}  // namespace connection_test
