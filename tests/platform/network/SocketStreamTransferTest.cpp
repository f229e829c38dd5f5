// Socket streams: bytes both ways over TLS and plain TCP, the peer's chain and who is trusted.
#include "tests/platform/network/SocketStreamTestSupport.h"

namespace socket_stream_test {

// The peer is held at first, so the client's writes back up until one falls short. That short
// write releases the peer and the echo can begin.
TEST_F(SocketStreamTest, EchoesAMegabyteThroughShortWritesOverTlsAndPlainTcp) {
    for (const bool useTls : {true, false}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain TCP");
        StreamPeerOptions options{.holdUntilReleased = true};
        if (useTls) options.tls = certificates();
        StreamTestPeer peer(options);
        onShortWrite = [&peer] { peer.release(); };
        // Both passes share one fixture. Without this reset the megabyte received over TLS would
        // satisfy the plain TCP wait at once.
        events.clear();
        received.clear();
        sent = 0;
        shortWrites = spaceEvents = 0;
        // The megabyte to send is 64 times this buffer size, which makes short writes certain to
        // matter.
        clientSocketBuffer = 16384;
        toSend.resize(1 << 20);
        // The fixed seed gives the same bytes on each run, so a mismatch can be reproduced.
        std::mt19937 random(7);
        for (char& c : toSend) c = static_cast<char>(random());

        open("localhost", peer.port(), useTls ? std::optional(trusting(certificates())) : std::nullopt);
        // An error also ends the wait, so a broken stream fails at the status check below and not
        // by timeout.
        ASSERT_TRUE(waitFor([&] { return received.size() >= toSend.size() || stream->status() == Status::Error; }))
            << "received " << received.size() << ", sent " << sent;
        ASSERT_EQ(stream->status(), Status::Open) << errorText();
        // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of a megabyte
        // each.
        EXPECT_TRUE(received == toSend);
        EXPECT_GT(shortWrites, 0);  // the socket filled up, and the writer was called back to go on
        EXPECT_GT(spaceEvents, shortWrites);
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0], std::make_pair(Side::Input, Event::OpenCompleted));
        EXPECT_EQ(events[1], std::make_pair(Side::Output, Event::OpenCompleted));
        stream->close();
        // The callback holds a reference to this pass's peer, which is destroyed at the end of the
        // loop body.
        onShortWrite = nullptr;
        EXPECT_EQ(stream->status(), Status::Closed);
        EXPECT_EQ(stream->nativeSocket(), -1);
    }
}

TEST_F(SocketStreamTest, PresentsThePeerChainLeafFirst) {
    StreamTestPeer peer({.tls = certificates()});
    open("localhost", peer.port(), trusting(certificates()));
    ASSERT_TRUE(waitForEvent(Event::OpenCompleted));
    ASSERT_EQ(stream->status(), Status::Open);
    EXPECT_GE(stream->nativeSocket(), 0);
    const auto chain = stream->peerCertificates();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain[0], streamTestDer(certificates().certificatePem));
    EXPECT_THAT(SocketStream::certificateSubjectSummary(chain[0]), ::testing::StartsWith("CN=localhost"));
    // Three bytes that do not parse as a certificate give an empty summary, not a failure.
    EXPECT_EQ(SocketStream::certificateSubjectSummary({1, 2, 3}), "");
}

TEST_F(SocketStreamTest, ConnectsToAnAddressTheCertificateNames) {
    StreamTestPeer peer({.tls = certificates(), .greeting = "hello"});
    open("127.0.0.1", peer.port(), trusting(certificates()));
    // The peer speaks first here: the test sends nothing itself and waits for the greeting.
    ASSERT_TRUE(waitFor([&] { return received == "hello" || stream->status() == Status::Error; }));
    EXPECT_EQ(stream->status(), Status::Open);
}

TEST_F(SocketStreamTest, RefusesPeersItMustNotTrust) {
    const TestCertificates otherAuthority = TestCertificates::generate("localhost");
    const TestCertificates otherHost = TestCertificates::generate("elsewhere.test");
    struct Case {
        const char* name;
        // These are references, so the two generated sets above have to outlive the table.
        const TestCertificates& presented;
        const TestCertificates& trusted;
        int maxTlsVersion;
        int code;
        std::string description;  // empty: any
    };
    // Each row has one thing wrong. The first certificate names the right host but has a foreign
    // issuer, the second is trusted but names another host, and the third is good but its server
    // stops at TLS 1.1.
    const Case cases[] = {
        {"server certificate from another authority", otherAuthority, certificates(), 0,
         SocketStream::kCertificateError, X509_verify_cert_error_string(X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY)},
        {"certificate for another host", otherHost, otherHost, 0, SocketStream::kCertificateError,
         X509_verify_cert_error_string(X509_V_ERR_HOSTNAME_MISMATCH)},
        {"server limited to TLS 1.1", certificates(), certificates(), TLS1_1_VERSION, SocketStream::kTlsError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left its ErrorOccurred here, and the wait below would take it for this
        // row's.
        events.clear();
        StreamTestPeer peer({.tls = c.presented, .maxTlsVersion = c.maxTlsVersion});
        open("localhost", peer.port(), trusting(c.trusted));
        ASSERT_TRUE(waitForEvent(Event::ErrorOccurred));
        EXPECT_EQ(stream->status(), Status::Error);
        ASSERT_TRUE(stream->error());
        EXPECT_EQ(stream->error()->domain, SocketStream::kErrorDomain);
        EXPECT_EQ(stream->error()->code, c.code) << errorText();
        if (!c.description.empty()) {
            EXPECT_EQ(stream->error()->localizedDescription(), c.description);
        }
        // Comparing the full list also shows that neither side reported an open before the error,
        // or the error twice.
        EXPECT_EQ(eventsOf(Side::Input), std::vector{Event::ErrorOccurred});
        EXPECT_EQ(eventsOf(Side::Output), std::vector{Event::ErrorOccurred});
        stream->close();
    }
}

}  // namespace socket_stream_test
