// The test gateway's TLS and login, through a raw client.
#include "tests/testing/gateway/TestGatewayTestSupport.h"

namespace gateway_test {

TEST_F(TestGatewayFixture, ServesTls12OrLaterOnlyToClientsThatVerifyItAsLocalhost) {
    RawClient good;
    EXPECT_TRUE(good.connect(port, caFile()));
    RawClient wrongHost;
    // The right CA but the wrong name: the chain verifies and the host check alone makes the
    // handshake fail.
    EXPECT_FALSE(wrongHost.connect(port, caFile(), "example.org"));
    RawClient oldTls;
    // Capping the client at TLS 1.1 leaves no protocol version that both sides accept.
    EXPECT_FALSE(oldTls.connect(port, caFile(), "localhost", TLS1_1_VERSION));

    testing_support::TempDir otherDir;
    const std::string otherCa = (otherDir.path() / "other.pem").string();
    // This second gateway is never started. It only supplies a CA that did not sign the running
    // gateway's certificate.
    auto other = TestGateway::create({});
    other->writeCaFile(otherCa);
    RawClient wrongCa;
    EXPECT_FALSE(wrongCa.connect(port, otherCa));
}

TEST_F(TestGatewayFixture, LoginAnswersTheUserFieldsWithAFreshSecret) {
    RawClient client;
    ASSERT_TRUE(client.connect(port, caFile()));
    client.announce("IPHON_X-0123");
    auto reply = client.call(loginFrame("ALICE", "pässword", ""));  // the name in any case
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 1);
    EXPECT_EQ(reply->messageId, 1);
    EXPECT_EQ(reply->flags, 0);
    const std::string text = textOf(reply->payload);
    // Must hold before loginPairs runs, since that starts reading at offset 2, just past this
    // status.
    ASSERT_EQ(text.substr(0, 2), "0|");
    auto pairs = loginPairs(text);
    EXPECT_EQ(pairs["secret"].size(), 32u);
    EXPECT_EQ(pairs["user"], "Alice");
    EXPECT_EQ(pairs["uuid"], "42");
    EXPECT_EQ(pairs["firm"], "7");
    EXPECT_EQ(pairs["emailAddr"], "alice@example.com");
    EXPECT_EQ(pairs["fullName"], "Ålice Ünïcode");  // lengths in bytes keep non-ASCII whole
    EXPECT_EQ(gateway->secretOfUser("alice"), pairs["secret"]);

    const auto sessions = gateway->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].deviceId, "IPHON_X-0123");
    EXPECT_EQ(sessions[0].user, "Alice");
    EXPECT_TRUE(sessions[0].authenticated);
}

TEST_F(TestGatewayFixture, LoginRefusals) {
    struct Case {
        std::string user, password, vfob;
        std::int32_t requestType, argument;
        std::string payload;
    };
    // The password is compared with its case, unlike the user name. For carol, "654321" is well
    // formed but wrong and fails verification, while an empty code and "12a456" are both answered
    // as no numeric code at all.
    const Case cases[] = {
        {"alice", "PÄSSWORD", "", 151, 54, "1|Bad Username/Password"},
        {"nobody", "pw", "", 151, 54, "1|Bad Username/Password"},
        {"bob", "pw", "", 158, -2, "Please log in using V-Fob"},
        {"carol", "pw", "654321", 151, 54, "1|V-Fob Verify Failed"},
        {"carol", "pw", "", 151, 54, "1|Numeric token code must be supplied"},
        {"carol", "pw", "12a456", 151, 54, "1|Numeric token code must be supplied"},
    };
    // A new connection for each case, so that no refusal can affect the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        RawClient client;
        ASSERT_TRUE(client.connect(port, caFile()));
        client.announce("IPAD_1");
        auto reply = client.call(loginFrame(c.user, c.password, c.vfob));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type, 1);
        EXPECT_EQ(reply->requestType, c.requestType);
        EXPECT_EQ(reply->applicationArgument, c.argument);
        EXPECT_EQ(textOf(reply->payload), c.payload);
    }
    // The same user with the right code gets in, which shows that the refusals above depend on the
    // code and not on the account.
    RawClient carol;
    ASSERT_TRUE(carol.connect(port, caFile()));
    carol.announce("IPAD_2");
    auto reply = carol.call(loginFrame("carol", "pw", "123456"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(textOf(reply->payload).substr(0, 2), "0|");
}

TEST_F(TestGatewayFixture, ReloginProvesTheSecretAgainstThisConnectionsChallenge) {
    RawClient first;
    const std::string secret = login(first);
    ASSERT_EQ(secret.size(), 32u);

    RawClient second;
    ASSERT_TRUE(second.connect(port, caFile()));
    second.announce("IPHON_X-TEST");
    // One attempt takes two calls: argument 55 fetches a challenge, argument 56 sends the proof.
    // Each attempt asks for its own challenge.
    auto relogin = [&](const std::string& secretUsed) {
        auto challengeReply = second.call(request(130, 55, 1, "0||"));
        EXPECT_TRUE(challengeReply);
        const std::string text = textOf(challengeReply->payload);
        EXPECT_EQ(text.substr(0, 2), "0|");
        // The challenge is cut by its stated length. For "0|4|abcd" the bar is at 3, the length is
        // "4" and the challenge starts at 4.
        const auto bar = text.find('|', 2);
        const std::string challenge = text.substr(bar + 1, std::stoul(text.substr(2, bar - 2)));
        const std::string nonce = "123456789";
        // The secret itself is never sent, only an upper-case hex SHA-1 with the nonce at both
        // ends. The server can repeat the sum because the nonce travels beside the proof.
        const std::string proof = upperHex(sha1(bytesOf(nonce + challenge + secretUsed + nonce)));
        return second.call(request(0, 56, 2, field("alice") + "|" + field(nonce) + "|" + field(proof)));
    };
    // The wrong proof goes first on the same connection, so the test also shows that a refusal
    // leaves the connection usable for a correct attempt.
    auto refused = relogin(secret + "x");
    ASSERT_TRUE(refused);
    EXPECT_EQ(textOf(refused->payload), "1|Re-login refused");
    auto accepted = relogin(secret);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(textOf(accepted->payload), "0");

    // The session adopted the secret: a signed request is answered with a signed reply.
    WireFrame echo = request(149, 0, 3, "ping");
    wireSign(echo, secret);
    auto reply = second.call(echo);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->flags, 0x80);
    // Skips the 19-byte signature block; the assertion on the flags above makes sure there is one.
    const Bytes body(reply->payload.begin() + 19, reply->payload.end());
    EXPECT_EQ(textOf(body), "ping");
    EXPECT_EQ(Bytes(reply->payload.begin() + 8, reply->payload.begin() + 18), wireSignature(*reply, body, secret));
}

}  // namespace gateway_test
