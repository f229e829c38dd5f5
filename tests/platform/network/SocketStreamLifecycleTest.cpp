// Socket streams: refused connections, the peer closing, buffered bytes, idle streams, close.
#include "tests/platform/network/SocketStreamTestSupport.h"

namespace socket_stream_test {

TEST_F(SocketStreamTest, ReportsARefusedConnection) {
    // A bound socket that does not listen: connecting to it is refused, and nobody else gets the port.
    const int bound = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);

    open("127.0.0.1", ntohs(address.sin_port), trusting(certificates()));
    EXPECT_TRUE(waitForEvent(Event::ErrorOccurred));
    ::close(bound);
    ASSERT_TRUE(stream->error());
    EXPECT_EQ(stream->error()->code, ECONNREFUSED);
    EXPECT_EQ(eventsOf(Side::Input), std::vector{Event::ErrorOccurred});
    EXPECT_EQ(stream->write(reinterpret_cast<const std::uint8_t*>("x"), 1), -1);
}

TEST_F(SocketStreamTest, EndsWhenThePeerCloses) {
    for (const bool useTls : {true, false}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain TCP");
        events.clear();
        received.clear();
        StreamPeerOptions options{.greeting = "goodbye", .closeAfterGreeting = true};
        if (useTls) options.tls = certificates();
        StreamTestPeer peer(options);
        open("localhost", peer.port(), useTls ? std::optional(trusting(certificates())) : std::nullopt);
        ASSERT_TRUE(waitFor([&] { return stream->status() == Status::AtEnd || stream->status() == Status::Error; }));
        EXPECT_EQ(stream->status(), Status::AtEnd);
        EXPECT_EQ(received, "goodbye");
        EXPECT_TRUE(waitFor([&] { return eventsOf(Side::Output).back() == Event::EndEncountered; }));
        EXPECT_EQ(eventsOf(Side::Input).back(), Event::EndEncountered);
        EXPECT_FALSE(stream->hasBytesAvailable());
        std::uint8_t byte = 0;
        EXPECT_EQ(stream->read(&byte, 1), 0);
        EXPECT_EQ(stream->write(&byte, 1), -1);
        stream->close();
    }
}

// A TLS record holds more than the owner reads at once; what stays inside OpenSSL never shows on
// the socket, so the stream must announce it by itself.
TEST_F(SocketStreamTest, AnnouncesBytesTheTlsLayerHolds) {
    const std::string greeting(12000, 'g');
    StreamTestPeer peer({.tls = certificates(), .greeting = greeting});
    readOncePerEvent = true;
    readChunk = 100;
    open("localhost", peer.port(), trusting(certificates()));
    ASSERT_TRUE(waitFor([&] { return received.size() >= greeting.size() || ended(); }))
        << received.size();
    EXPECT_EQ(received.size(), greeting.size()) << errorText();
    EXPECT_TRUE(received == greeting);
}

TEST_F(SocketStreamTest, AnIdleOpenStreamStaysQuiet) {
    for (const bool useTls : {true, false}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain TCP");
        events.clear();
        received.clear();
        sent = 0;
        spaceEvents = 0;
        toSend = "ping";
        StreamPeerOptions options;
        if (useTls) options.tls = certificates();
        StreamTestPeer peer(options);
        open("localhost", peer.port(), useTls ? std::optional(trusting(certificates())) : std::nullopt);
        ASSERT_TRUE(waitFor([&] { return received == "ping" || ended(); }));
        // Once at open, once after the write that took everything; nothing more while nobody writes.
        ASSERT_TRUE(waitFor([&] { return spaceEvents == 2; }));
        const std::size_t before = events.size();
        const double cpuBefore = streamTestThreadCpuSeconds();
        RunLoop::current().runFor(0.3);
        EXPECT_LT(streamTestThreadCpuSeconds() - cpuBefore, 0.1);  // a spinning source would use it all
        EXPECT_EQ(events.size(), before);
        EXPECT_EQ(spaceEvents, 2);
        EXPECT_TRUE(stream->hasSpaceAvailable());
        EXPECT_FALSE(stream->hasBytesAvailable());
        stream->close();
    }
}

TEST_F(SocketStreamTest, DeliversNothingAfterClose) {
    StreamTestPeer peer({.tls = certificates(), .greeting = "unread"});
    open("localhost", peer.port(), trusting(certificates()));
    ASSERT_TRUE(waitForEvent(Event::OpenCompleted));
    stream->close();
    const std::size_t before = events.size();
    RunLoop::current().pump();
    EXPECT_EQ(events.size(), before);
    EXPECT_EQ(stream->status(), Status::Closed);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->read(&byte, 1), -1);
}

}  // namespace socket_stream_test
