#include "tests/platform/network/SocketStreamTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace socket_stream_test {

// A writer on another thread while the loop's thread reads the echo: every byte arrives once and
// in order, through short writes (a small send buffer), over TLS and plain TCP. A write that
// comes up short or cannot begin arms the loop's HasSpaceAvailable, on which the writer goes on.
// The peer reads nothing until the first write has come up short: a reader on loopback that keeps
// up could otherwise take every write whole.
TEST_F(SocketStreamTest, WritesFromAnotherThreadWhileTheLoopReadsTheEcho) {
    for (const bool useTls : {true, false}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain TCP");
        StreamPeerOptions options{.holdUntilReleased = true};
        if (useTls) options.tls = certificates();
        StreamTestPeer peer(options);
        std::string payload(1 << 19, '\0');
        std::mt19937 random(11);
        for (char& c : payload) c = static_cast<char>(random());

        std::mutex roomMutex;  // guards rooms
        std::condition_variable roomGiven;
        int rooms = 0;
        std::string echoed;
        bool opened = false;
        stream = SocketStream::create("localhost", peer.port(),
                                      useTls ? std::optional(trusting(certificates())) : std::nullopt);
        stream->setHandler([&](Side side, Event event) {
            if (event == Event::OpenCompleted && side == Side::Output) {
                const int buffer = 16384;
                setsockopt(stream->nativeSocket(), SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
                opened = true;
            }
            if (event == Event::HasBytesAvailable) {
                std::uint8_t chunk[4096];
                for (long n; (n = stream->read(chunk, sizeof chunk)) > 0;)
                    echoed.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n));
            }
            if (event == Event::HasSpaceAvailable || event == Event::OpenCompleted) {
                {
                    std::lock_guard lock(roomMutex);
                    ++rooms;
                }
                roomGiven.notify_all();
            }
        });
        stream->scheduleInRunLoop(RunLoop::current());
        stream->open();
        ASSERT_TRUE(waitFor([&] { return opened; })) << errorText();

        std::atomic<int> shortWrites{0};
        std::atomic<bool> failed{false};
        std::thread writer([&] {
            std::size_t offset = 0;
            while (offset < payload.size()) {
                int roomsBefore = 0;
                {
                    std::lock_guard lock(roomMutex);
                    roomsBefore = rooms;
                }
                const std::size_t offered = std::min<std::size_t>(payload.size() - offset, 40000);
                const long n =
                    stream->writeConcurrently(reinterpret_cast<const std::uint8_t*>(payload.data()) + offset, offered);
                if (n < 0) {
                    failed = true;
                    return;
                }
                offset += static_cast<std::size_t>(n);
                if (static_cast<std::size_t>(n) == offered) continue;
                ++shortWrites;
                std::unique_lock lock(roomMutex);
                if (!roomGiven.wait_for(lock, std::chrono::seconds(10), [&] { return rooms > roomsBefore; })) {
                    failed = true;
                    return;
                }
            }
        });
        const bool wentShort = waitFor([&] { return shortWrites.load() > 0 || failed.load(); });
        peer.release();
        const bool allEchoed = waitFor([&] { return echoed.size() >= payload.size() || failed.load(); });
        writer.join();
        ASSERT_TRUE(wentShort) << errorText();
        ASSERT_TRUE(allEchoed) << "echoed " << echoed.size() << ", " << errorText();
        ASSERT_FALSE(failed.load()) << errorText();
        EXPECT_TRUE(echoed == payload);
        stream->close();
        stream.reset();
    }
}

// While the socket is full the output side is busy: a write from another thread takes nothing
// and waits for the loop's HasSpaceAvailable once the peer reads again.
TEST_F(SocketStreamTest, AWriteFromAnotherThreadTakesNothingWhileTheSocketIsFull) {
    for (const bool useTls : {true, false}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain TCP");
        StreamPeerOptions options{.holdUntilReleased = true};
        if (useTls) options.tls = certificates();
        StreamTestPeer peer(options);
        events.clear();
        received.clear();
        clientSocketBuffer = 16384;
        open("localhost", peer.port(), useTls ? std::optional(trusting(certificates())) : std::nullopt);
        ASSERT_TRUE(waitFor([&] { return eventsOf(Side::Output).size() >= 2; }));  // opened, then room

        const std::string block(65536, 'f');
        std::size_t written = 0;
        long last = 0;
        std::thread writer([&] {
            do {
                last = stream->writeConcurrently(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
                if (last > 0) written += static_cast<std::size_t>(last);
            } while (last == static_cast<long>(block.size()) && written < (64u << 20));
        });
        writer.join();
        ASSERT_GE(last, 0) << errorText();
        ASSERT_LT(last, static_cast<long>(block.size()));
        const std::size_t spaceEventsBefore = eventsOf(Side::Output).size();
        std::thread busy([&] {
            EXPECT_FALSE(stream->hasSpaceAvailable());
            EXPECT_EQ(stream->writeConcurrently(reinterpret_cast<const std::uint8_t*>("x"), 1), 0);
        });
        busy.join();

        peer.release();
        ASSERT_TRUE(waitFor([&] { return eventsOf(Side::Output).size() > spaceEventsBefore; })) << errorText();
        EXPECT_EQ(eventsOf(Side::Output).back(), Event::HasSpaceAvailable);
        EXPECT_TRUE(stream->hasSpaceAvailable());
        EXPECT_EQ(stream->status(), Status::Open);
        stream->close();
        stream.reset();
    }
}

}  // namespace socket_stream_test
