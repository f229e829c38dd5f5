// The connection's frames: announcement, signed and compressed replies, failing frames, frames cut
// across writes, heartbeats.
#include "tests/transport/TarvoConnectionTestSupport.h"

namespace connection_test {

TEST_F(TarvoConnectionTest, AnnouncesAndRoundTripsFramesWithRisingMessageIds) {
    startGateway();
    makeConnection();
    connectAndWait();
    EXPECT_EQ(delegate->read([&] { return delegate->states; }),
              (std::vector<State>{State::CONNECTING, State::READYTOANNOUNCE, State::CONNECTED}));
    EXPECT_GT(connection->lastReadTime(), TarvoConnection::neverRead());

    const auto first = request(kEchoApplication, "hello");
    auto kept = request(kEchoApplication, "kept");
    kept->messageId = 7;
    const auto third = request(kEchoApplication, "third");
    for (const auto& t : {first, kept, third}) connection->enqueue(t);
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->received.size() >= 3 && delegate->sent.size() >= 3; }));

    EXPECT_EQ(gateway->sessions().at(0).deviceId, kDeviceId);
    const auto received = delegate->read([&] { return delegate->received; });
    std::vector<std::string> bodies;
    std::vector<std::int32_t> ids;
    for (const auto& t : received) {
        bodies.push_back(textOf(t->data));
        ids.push_back(t->messageId);
        EXPECT_EQ(t->direction, 1);
        EXPECT_EQ(t->type, TarvoTransaction::TypeResponse);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"echo:hello", "echo:kept", "echo:third"}));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 7, 2}));
    EXPECT_EQ(delegate->read([&] { return delegate->sent; }), (std::vector<TransactionPtr>{first, kept, third}));

    // Without a secret nothing is signed.
    for (const auto& frame : framesOn({kEchoApplication})) EXPECT_FALSE(frame.signedFrame);
}

TEST_F(TarvoConnectionTest, AcceptsCompressedSignedRepliesAfterLoginAndDropsBadlySignedOnes) {
    startGateway();
    makeConnection();
    connectAndWait();

    connection->enqueue(TarvoTransaction::transactionWithUsername("alice", "secret-pw", "123456"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(0); }));
    const auto secret = gateway->secretOfUser("alice");
    ASSERT_TRUE(secret.has_value());
    connection->setSignWithSecret(secret);
    connection->setAuthenticated();
    EXPECT_TRUE(connection->isAuthenticated());
    waitForState(State::AUTHENTICATED);

    connection->enqueue(request(kEchoApplication, "zip me please"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(kEchoApplication); }));
    const auto reply = delegate->read([&] { return delegate->received.back(); });
    EXPECT_EQ(textOf(reply->data), "echo:zip me please");
    EXPECT_EQ(reply->flags & (TarvoTransaction::FlagSigned | TarvoTransaction::FlagCompressed), 0);
    const auto signedRequests = framesOn({kEchoApplication});
    ASSERT_EQ(signedRequests.size(), 1u);
    EXPECT_TRUE(signedRequests[0].signedFrame);
    EXPECT_TRUE(signedRequests[0].signatureValid);

    // A reply signed with the wrong secret is never passed on and ends the connection.
    gateway->setBadSignatures(true);
    connection->enqueue(request(kEchoApplication, "zip again"));
    waitForState(State::DISCONNECTED);
    EXPECT_EQ(delegate->read([&] {
                  return std::count_if(delegate->received.begin(), delegate->received.end(),
                                       [](const TransactionPtr& t) { return t->applicationId == kEchoApplication; });
              }),
              1);
    EXPECT_FALSE(connection->signWithSecret().has_value());
}

// A frame that fails arrives in the same read as a good one, whose delivery queues three frames:
// the failure must drop them all, in order, with code 1, before DISCONNECTED.
struct FailingFrameCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    bool delivered;
    std::optional<std::uint32_t> maxPayloadLength;
};

class TarvoConnectionFailingFrameTest : public TarvoConnectionTest,
                                        public ::testing::WithParamInterface<FailingFrameCase> {};

TEST_P(TarvoConnectionFailingFrameTest, EndsTheConnectionAndFailsEveryQueuedFrame) {
    const auto& param = GetParam();
    if (param.maxPayloadLength) TarvoTransportSettings::setMaxPayloadLength(*param.maxPayloadLength);
    startGateway();
    std::vector<TransactionPtr> queued;
    delegate->onReceive = [&](TarvoConnection& c, const TransactionPtr& t) {
        if (t->applicationId != kEchoApplication || !queued.empty()) return;
        for (const char* body : {"a", "b", "c"}) {
            queued.push_back(request(kQueuedApplication, body));
            c.enqueue(queued.back());
        }
    };
    makeConnection();
    connectAndWait();
    connection->setSignWithSecret("session-secret");

    gateway->sendRaw(concat(replyFrame(kEchoApplication, "trigger").encode(), param.bytes()));
    waitForState(State::DISCONNECTED);

    const auto failures = delegate->read([&] { return delegate->failures; });
    ASSERT_EQ(failures.size(), 3u);
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_EQ(failures[i].transaction, queued[i]);
        EXPECT_EQ(failures[i].code, TarvoConnection::kSendFailedNotConnected);
    }
    const auto received = delegate->read([&] { return delegate->received; });
    EXPECT_EQ(received.size(), param.delivered ? 2u : 1u);
    EXPECT_EQ(delegate->read([&] { return delegate->states.back(); }), State::DISCONNECTED);
    EXPECT_EQ(connection->lastReadTime(), TarvoConnection::neverRead());
    EXPECT_FALSE(connection->signWithSecret().has_value());
    EXPECT_TRUE(framesOn({kQueuedApplication}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TarvoConnectionFailingFrameTest,
    ::testing::Values(
        FailingFrameCase{"BadSignature",
                         [] {
                             auto frame = replyFrame(kEchoApplication, "");

                             frame.flags = TarvoTransaction::FlagSigned;
                             frame.payload = concat(bytesOf("HASH|10|"), concat(std::vector<std::uint8_t>(11, 0), bytesOf("body")));
                             return frame.encode();
                         },
                         false, std::nullopt},
        FailingFrameCase{"VfobNotice",
                         [] {
                             auto frame = replyFrame(0, "Please log in using V-Fob");
                             frame.requestType = TarvoTransaction::kRequestTypeNotice;
                             frame.applicationArgument = -2;
                             return frame.encode();
                         },
                         true, std::nullopt},
        FailingFrameCase{"SharedKeyMismatchNotice",
                         [] {
                             auto frame = replyFrame(0, "Shared key hash mismatch");
                             frame.requestType = TarvoTransaction::kRequestTypeNotice;
                             frame.applicationArgument = -1;
                             return frame.encode();
                         },
                         true, std::nullopt},
        FailingFrameCase{"CorruptCompressedPayload",
                         [] {
                             auto frame = replyFrame(kEchoApplication, "this is no zlib stream");
                             frame.flags = TarvoTransaction::FlagCompressed;
                             return frame.encode();
                         },
                         false, std::nullopt},
        FailingFrameCase{"HeaderBeyondTheLimit",
                         [] {
                             auto header = replyFrame(kEchoApplication, std::string(1025, 'x')).encode();
                             header.resize(GatewayFrame::kHeaderSize);  // the payload need not come
                             return header;
                         },
                         false, 1024u},
        FailingFrameCase{"HeaderBeyondTheDefaultLimit",
                         [] {
                             auto header = replyFrame(kEchoApplication, "").encode();
                             std::fill(header.begin() + 28, header.begin() + 32, 0xff);
                             return header;
                         },
                         false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarvoConnectionTest, ReassemblesFramesCutIntoManyWritesAndSplitsFramesSharingOne) {
    TarvoTransportSettings::setMaxPayloadLength(5000);
    startGateway();
    makeConnection();
    connectAndWait();

    std::string large(5000, '\0');  // exactly the limit
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    gateway->sendFrame(replyFrame(kEchoApplication, "one byte at a time"), false, 1);
    gateway->sendFrame(replyFrame(kEchoApplication, large), false, 7);
    gateway->sendRaw(concat(replyFrame(kEchoApplication, "first").encode(), replyFrame(kEchoApplication, "second").encode()));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->received.size() >= 4; }));

    std::vector<std::string> bodies;
    for (const auto& t : delegate->read([&] { return delegate->received; })) bodies.push_back(textOf(t->data));
    EXPECT_EQ(bodies, (std::vector<std::string>{"one byte at a time", large, "first", "second"}));
    EXPECT_TRUE(connection->isConnected());
}

TEST_F(TarvoConnectionTest, HeartbeatsGoAheadOfFramesNotYetBegun) {
    startGateway();
    const auto a = request(kQueuedApplication, "A");
    const auto b = request(kQueuedApplication, "B");
    bool queuedOnce = false;
    bool heartbeatAfterA = false;
    delegate->onReceive = [&](TarvoConnection& c, const TransactionPtr& t) {
        if (t->applicationId != kEchoApplication || queuedOnce) return;
        queuedOnce = true;
        c.enqueue(a);
        c.enqueue(b);
        c.enqueue(TarvoTransaction::transactionWithHeartbeat());
    };
    // While A's frame is the one being written, a heartbeat goes right after it.
    delegate->onSend = [&](TarvoConnection& c, const TransactionPtr& t) {
        if (t != a || heartbeatAfterA) return;
        heartbeatAfterA = true;
        c.enqueue(TarvoTransaction::transactionWithHeartbeat());
    };
    makeConnection();
    connectAndWait();
    gateway->sendFrame(replyFrame(kEchoApplication, "go"), false);
    ASSERT_TRUE(gateway->waitForFrame([](const GatewayFrame& f) { return f.bodyText() == "B"; }, kWaitSeconds));

    std::vector<std::string> order;
    for (const auto& frame : framesOn({kQueuedApplication, 130}))
        order.push_back(frame.applicationId == 130 ? "heartbeat" : frame.bodyText());
    EXPECT_EQ(order, (std::vector<std::string>{"heartbeat", "A", "heartbeat", "B"}));
}

}  // namespace connection_test
