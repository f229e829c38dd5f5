// The test gateway's frames: heartbeats, compression, signatures, scripted and held replies.
#include "tests/testing/gateway/TestGatewayTestSupport.h"

namespace gateway_test {

// Heartbeats and unknown applications both get a direct reply. The heartbeat reply echoes the
// message id, application and argument of the request, so a client can match it to what it sent.
TEST_F(TestGatewayFixture, AnswersHeartbeatsAndUnknownApplications) {
    RawClient client;
    login(client);
    auto heartbeat = client.call(request(130, 60, 9, ""));
    ASSERT_TRUE(heartbeat);
    EXPECT_EQ(heartbeat->type, 1);
    EXPECT_EQ(heartbeat->messageId, 9);
    EXPECT_EQ(heartbeat->applicationId, 130);
    EXPECT_EQ(heartbeat->applicationArgument, 60);
    EXPECT_TRUE(heartbeat->payload.empty());

    // The reply has requestType 158 instead of the usual 151, and its payload is plain text with
    // no status prefix.
    auto unknown = client.call(request(77, 0, 10, ""));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->requestType, 158);
    EXPECT_EQ(textOf(unknown->payload), "Unknown application 77");
}

TEST_F(TestGatewayFixture, CompressedReplyCarriesTheSignatureInsideTheStream) {
    RawClient client;
    const std::string secret = login(client);
    std::string body(5000, 'q');
    WireFrame echo = request(149, 1, 5, body);
    wireSign(echo, secret);
    auto reply = client.call(echo);
    ASSERT_TRUE(reply);
    // 0x84 is 0x80, the bit that marks a signed frame, together with 0x04, which the reply carries
    // when its payload is compressed.
    EXPECT_EQ(reply->flags, 0x84);
    EXPECT_LT(reply->payload.size(), body.size());
    const Bytes expanded = wireInflate(reply->payload);
    // The signature block is 19 bytes: 8 for "HASH|10|", 10 for the raw signature and 1 for the
    // closing bar. The assertion guards the iterator arithmetic below.
    ASSERT_GE(expanded.size(), 19u);
    EXPECT_EQ(textOf(Bytes(expanded.begin(), expanded.begin() + 8)), "HASH|10|");
    const Bytes replyBody(expanded.begin() + 19, expanded.end());
    EXPECT_EQ(textOf(replyBody), body);
    // The signature covers the uncompressed body, so the payload must be inflated before it can be
    // checked.
    EXPECT_EQ(Bytes(expanded.begin() + 8, expanded.begin() + 18), wireSignature(*reply, replyBody, secret));
}

TEST_F(TestGatewayFixture, RecordsFramesAndAnswersABadSignatureWithTheMismatchNotice) {
    RawClient client;
    const std::string secret = login(client);
    WireFrame bad = request(149, 0, 4, "body");
    // A wrong secret gives a well-formed block with the wrong digest, so the mismatch is what gets
    // tested and not a parse failure.
    wireSign(bad, secret + "nope");
    auto notice = client.call(bad);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->requestType, 158);
    EXPECT_EQ(notice->applicationArgument, -1);
    EXPECT_EQ(notice->messageId, 4);
    EXPECT_EQ(textOf(notice->payload), "Shared key hash mismatch");

    // A push ack is only recorded; the record shows the body without its signature block.
    WireFrame ack = request(-55, 55, 12, "");
    ack.type = 3;
    ack.requestType = 153;
    wireSign(ack, secret);
    // Uses write, not call: no reply comes to an ack, and call would block until the read gives
    // up.
    client.write(wireEncode(ack));
    auto recorded = gateway->waitForFrame([](const GatewayFrame& f) { return f.type == 3; });
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(recorded->signedFrame);
    EXPECT_TRUE(recorded->signatureValid);
    EXPECT_TRUE(recorded->body.empty());
    EXPECT_EQ(recorded->payload.size(), 19u);
    EXPECT_EQ(recorded->applicationId, -55);

    // The login frame, the badly signed request and the ack, in order of arrival. The login is
    // unsigned because the secret only comes with its reply.
    const auto frames = gateway->receivedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].applicationArgument, 54);
    EXPECT_FALSE(frames[0].signedFrame);
    EXPECT_TRUE(frames[1].signedFrame);
    EXPECT_FALSE(frames[1].signatureValid);
    EXPECT_EQ(frames[1].bodyText(), "body");
}

TEST_F(TestGatewayFixture, ScriptedFramesReachTheSessionInSeparateRecords) {
    RawClient client;
    const std::string secret = login(client);
    GatewayFrame push;
    push.type = 2;
    push.messageId = 31;
    push.applicationId = 200;
    push.payload = bytesOf("queued data");
    gateway->sendFrame(push, true, 5);
    // Each piece is a TLS record of its own, so one read yields at most one piece.
    const Bytes first = client.readSome(4096);
    EXPECT_EQ(first.size(), 5u);
    // The whole frame is a 32-byte header, a 19-byte signature block and an 11-byte body, 62 bytes
    // in all, so 57 remain after the first piece of 5.
    Bytes rest(32 + 19 + 11 - first.size());
    ASSERT_TRUE(client.readExactly(rest.data(), rest.size()));
    Bytes whole = first;
    whole.insert(whole.end(), rest.begin(), rest.end());
    // Only the header numbers matter here: the signature is computed from them, the body passed
    // beside them and the secret, so the payload stays empty.
    WireFrame received{2, 0, 31, 200, 0, 0, 0x80, {}};
    const Bytes body(whole.end() - 11, whole.end());
    EXPECT_EQ(textOf(body), "queued data");
    EXPECT_EQ(Bytes(whole.begin() + 32 + 8, whole.begin() + 32 + 18), wireSignature(received, body, secret));

    gateway->sendMultiPush({{200, 1, bytesOf("a")}, {101, 2, bytesOf("bc")}}, 8);
    auto multi = client.receive();
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->type, 10);
    // Four leading bytes, then 12 bytes ahead of each body of 1 and 2 bytes: 31 in total. The
    // fourth byte holds 2, the number of pushes.
    EXPECT_EQ(multi->payload.size(), 4u + 12 + 1 + 12 + 2);
    EXPECT_EQ(multi->payload[3], 2);

    gateway->closeSessions();
    EXPECT_FALSE(client.receive());
}

TEST_F(TestGatewayFixture, HeldRepliesKeepTheirOrderSilentOnesAreDroppedDelayedOnesWait) {
    RawClient client;
    login(client);
    auto received = [&](std::int32_t id) {
        return gateway->waitForFrame([id](const GatewayFrame& f) { return f.messageId == id; }).has_value();
    };

    gateway->setHoldReplies(true);
    client.write(wireEncode(request(130, 60, 2, "")));
    client.write(wireEncode(request(149, 0, 3, "x")));
    // Frames on one connection arrive in order, so seeing 3 means 2 has arrived as well. Releasing
    // earlier could find nothing held yet.
    ASSERT_TRUE(received(3));
    gateway->releaseHeldReplies();
    EXPECT_EQ(client.receive()->messageId, 2);
    EXPECT_EQ(client.receive()->messageId, 3);
    gateway->setHoldReplies(false);

    gateway->setSilent(true);
    client.write(wireEncode(request(130, 60, 4, "")));
    // Silence may be lifted only after the gateway has request 4; otherwise 4 could be answered
    // and would be read below in place of 5.
    ASSERT_TRUE(received(4));
    gateway->setSilent(false);
    gateway->setReplyDelay(0.2);
    // The clock starts before the request is sent, so the measured time contains the whole delay.
    // Only a lower bound is checked, which a slow machine cannot break.
    const auto sent = std::chrono::steady_clock::now();
    auto reply = client.call(request(130, 60, 5, ""));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->messageId, 5);  // 4 was never answered
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(200));
}

TEST_F(TestGatewayFixture, RefusedConnectionsNeverShakeHands) {
    gateway->setRefuseConnections(true);
    RawClient client;
    EXPECT_FALSE(client.connect(port, caFile()));
    EXPECT_EQ(gateway->refusedConnections(), 1);
    EXPECT_TRUE(gateway->sessions().empty());
}

}  // namespace gateway_test
