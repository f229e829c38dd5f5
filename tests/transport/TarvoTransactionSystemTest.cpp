/*
 * Checks the frames exchanged with the gateway itself: the notices that make verifySignature
 * refuse a frame, and the login, challenge, heartbeat and similar requests that the factories of
 * Tx build. Payloads are compared as whole text where they are fixed. Where they hold a nonce,
 * they are read back with TarvoTransportPipeDecoder, token by token in wire order, and the proof
 * is computed again from the nonce just read. The factories leave messageId at 0.
 */
#include "tests/transport/TarvoTransactionTestSupport.h"

namespace transaction_test {

TEST_F(TarvoTransactionTest, GatewayNotices) {
    struct Case {
        std::int32_t requestType, argument;
        std::string payload;
        bool accepted, vfobRequired;
        const char* log;
    };
    // With request type 158, argument -1 refuses a frame only on the exact text, so a trailing "!"
    // lets it through. Argument -2 refuses it whatever the text, but only the exact text also sets
    // isVfobRequired; a trailing space is enough to miss it. Argument -3, or type 151, is
    // accepted.
    const Case cases[] = {
        {158, -1, "Shared key hash mismatch", false, false, "AUTH: Shared key hash mismatch, disconnecting"},
        {158, -1, "Shared key hash mismatch!", true, false, nullptr},
        {158, -2, "Please log in using V-Fob", false, true, "AUTH: Vfob login required, disconnecting"},
        {158, -2, "anything else", false, false, "AUTH: Vfob login required, disconnecting"},
        {158, -2, "Please log in using V-Fob ", false, false, "AUTH: Vfob login required, disconnecting"},
        {158, -3, "Not entitled", true, false, nullptr},
        {151, -2, "Please log in using V-Fob", true, false, nullptr},
    };
    for (const Case& c : cases) {
        clearLog();
        // No FlagSigned here, so a refusal comes from the notice rules and not from a signature
        // mismatch.
        auto tx = txInbound(1, c.requestType, c.argument, txBytes(c.payload));
        EXPECT_EQ(tx->verifySignature(std::string("k")), c.accepted) << c.payload;
        EXPECT_EQ(tx->isVfobRequired(), c.vfobRequired) << c.payload;
        // Accepted cases have no log text, and nothing is asserted about the log for them.
        if (c.log) {
            EXPECT_NE(logged().find(c.log), std::string::npos) << logged();
        }
    }
    // The V-Fob notice is recognised only on an inbound reply.
    auto outbound = txInbound(1, 158, -2, txBytes("Please log in using V-Fob"));
    outbound->direction = 0;
    EXPECT_FALSE(outbound->isVfobRequired());
    auto push = txInbound(2, 158, -2, txBytes("Please log in using V-Fob"));
    EXPECT_FALSE(push->isVfobRequired());
}

// ---------------------------------------------------------------------------------------------
// System transactions

TEST_F(TarvoTransactionTest, SystemTransactionsHeadersAndFixedPayloads) {
    struct Case {
        std::shared_ptr<Tx> tx;
        std::int32_t applicationId, argument;
        std::string payload;
    };
    // The dictionary lists "b" before "a" while the expected JSON has "a" first, so the output
    // order doesn't follow the order of insertion.
    const Case cases[] = {
        {Tx::transactionWithPreAuth(), 0, 68, ""},
        {Tx::transactionWithChallenge(), 130, 55, "0||"},
        {Tx::transactionWithHeartbeat(), 130, 60, ""},
        {Tx::citrixTransactionWithParams(platform::Value::dictionary({{"b", "x"}, {"a", 1}})), 0, 70,
         "{\"a\":1,\"b\":\"x\"}"},
        {Tx::transactionWithUsername("u", "p", "v"), 0, 54, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.tx);
        EXPECT_EQ(c.tx->direction, 0);
        EXPECT_EQ(c.tx->type, Tx::TypeRequest);
        EXPECT_EQ(c.tx->requestType, 151);
        EXPECT_EQ(c.tx->messageId, 0);
        EXPECT_EQ(c.tx->flags, 0);
        EXPECT_EQ(c.tx->applicationVersion, TarvoTransportDeviceInfo::transportVersion());
        EXPECT_EQ(c.tx->applicationId, c.applicationId);
        EXPECT_EQ(c.tx->applicationArgument, c.argument);
        // The login payload holds device details that differ by machine, so its "" above is not
        // compared; the login test below checks it.
        if (c.argument != 54) {
            EXPECT_EQ(txText(c.tx->data), c.payload);
        }
    }
}

TEST_F(TarvoTransactionTest, CitrixParamsThatCannotBeSerialisedGiveNothing) {
    // Raw bytes have no JSON form, so the factory returns a null pointer and logs the reason.
    EXPECT_FALSE(Tx::citrixTransactionWithParams(platform::Value::dictionary({{"blob", platform::Data{1, 2}}})));
    EXPECT_NE(logged().find("CITRIX: failed to serialize to JSON: "), std::string::npos) << logged();
}

TEST_F(TarvoTransactionTest, LoginPayloadIsSixLengthPrefixedFields) {
    // Each field is "length|value" followed by "|". The length lets "p|w" carry a pipe: the reader
    // takes 3 bytes and doesn't stop at the separator.
    const std::string tail = txField(TarvoTransportDeviceInfo::deviceSpecificModel()) + "|" +
                             txField(TarvoTransportDeviceInfo::deviceOSVersion()) + "|" +
                             txField(TarvoTransportDeviceInfo::deviceOSName()) + "|";
    EXPECT_EQ(txText(Tx::transactionWithUsername("alice", "p|w", "123456")->data),
              "5|alice|3|p|w|6|123456|" + tail);
    // The optional request adds the bare word "csr" and one more field, this time with no closing
    // pipe.
    EXPECT_EQ(txText(Tx::transactionWithUsername("alice", "p|w", "123456", std::string("CSR-TEXT"))->data),
              "5|alice|3|p|w|6|123456|" + tail + "csr|8|CSR-TEXT");
}

TEST_F(TarvoTransactionTest, NonAsciiUserNameSurvivesTheLengthPrefix) {
    const std::string name = "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m";  // 12 characters, 15 bytes
    auto login = Tx::transactionWithUsername(name, "pw", "1");
    // A prefix of 12 would cut the name after 12 bytes, and the next token would start inside it.
    TarvoTransportPipeDecoder decoder(login->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), name);
    EXPECT_EQ(decoder.nextTokenWithLength(), "pw");
    EXPECT_EQ(decoder.nextTokenWithLength(), "1");
    EXPECT_EQ(txText(login->data).substr(0, 3), "15|");
}

TEST_F(TarvoTransactionTest, ReloginCarriesNonceAndUpperCaseProof) {
    auto tx = Tx::transactionWithUsernameKey("bob", "shared-secret", "CHAL123");
    EXPECT_EQ(tx->applicationId, 0);
    EXPECT_EQ(tx->applicationArgument, 56);
    const std::string text = txText(tx->data);
    EXPECT_NE(text.back(), '|');
    TarvoTransportPipeDecoder decoder(tx->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), "bob");
    const std::string nonce = decoder.nextTokenWithLength();
    const std::string proof = decoder.nextTokenWithLength();
    EXPECT_FALSE(decoder.more());
    // Stops here on an empty nonce, because std::stoll below would throw on it.
    ASSERT_FALSE(nonce.empty());
    EXPECT_TRUE(std::all_of(nonce.begin(), nonce.end(), [](char c) { return c >= '0' && c <= '9'; })) << nonce;
    EXPECT_LE(std::stoll(nonce), 0x7fffffffLL);
    // The factory takes the key before the challenge, but the hash takes the challenge first, with
    // the nonce at both ends.
    EXPECT_EQ(proof, txUpperHexSha1(nonce + "CHAL123" + "shared-secret" + nonce));
    EXPECT_EQ(text, "3|bob|" + txField(nonce) + "|40|" + proof);
}

TEST_F(TarvoTransactionTest, LockReauthenticationHasSevenFields) {
    auto tx = Tx::transactionWithUsernamePasswordKey("bob", "pw", "shared", "C");
    EXPECT_EQ(tx->applicationArgument, 57);
    TarvoTransportPipeDecoder decoder(tx->data);
    EXPECT_EQ(decoder.nextTokenWithLength(), "bob");
    EXPECT_EQ(decoder.nextTokenWithLength(), "pw");
    const std::string nonce = decoder.nextTokenWithLength();
    EXPECT_EQ(decoder.nextTokenWithLength(), txUpperHexSha1(nonce + "C" + "shared" + nonce));
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceSpecificModel());
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceOSVersion());
    EXPECT_EQ(decoder.nextTokenWithLength(), TarvoTransportDeviceInfo::deviceOSName());
    EXPECT_FALSE(decoder.more());
    EXPECT_NE(txText(tx->data).back(), '|');
}

TEST_F(TarvoTransactionTest, HeartbeatNeedsAllFiveFields) {
    EXPECT_TRUE(Tx::transactionWithHeartbeat()->isHeartbeat());
    // Each entry spoils one field of a fresh heartbeat, so the printed index names the field that
    // was ignored. Entry 4 gives application 130 with argument 55, the pair a challenge uses.
    const std::vector<void (*)(Tx&)> changes = {
        [](Tx& t) { t.direction = 1; },      [](Tx& t) { t.type = 1; },
        [](Tx& t) { t.requestType = 158; },  [](Tx& t) { t.applicationId = 131; },
        [](Tx& t) { t.applicationArgument = 55; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto tx = Tx::transactionWithHeartbeat();
        changes[i](*tx);
        EXPECT_FALSE(tx->isHeartbeat()) << i;
    }
}

}  // namespace transaction_test
