#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Channel/VdKestrolan.h"

namespace {

using Header = KXAVirtualChannel::Header;

struct RecordingHandler : KXAVirtualChannelHandler {
    void channelInitialized() override { calls.push_back("initialized"); }
    void showKeyboard() override { calls.push_back("show"); }
    void hideKeyboard() override { calls.push_back("hide"); }
    void launchUrl(const std::string& url) override { calls.push_back("url " + url); }
    void scrollToVisible(double x, double y, double w, double h) override {
        calls.push_back("see " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(int(w)) + "," + std::to_string(int(h)));
    }
    void incomingHeartbeat(std::uint32_t ms) override { calls.push_back("echo " + std::to_string(ms)); }
    void shutdown() override { calls.push_back("shutdown"); }
    void heartbeatConfig(const HeartbeatConfig& c) override {
        calls.push_back("config " + std::to_string(c.interval) + " " + std::to_string(c.timeout) + " " + std::to_string(c.latencyWarningLimit) +
                        " " + std::to_string(c.messageLatencyDelay) + " " + std::to_string(c.latencyErrorLimit) + " " +
                        std::to_string(c.timeoutCount) + " " + std::to_string(c.messageDownDelay));
    }
    std::vector<std::string> calls;
};

// The engine's output: pieces as written, with a reserve that can be refused.
struct RecordingOutput : KXAVirtualChannel::Output {
    std::uint32_t reserve(std::size_t) override { return refuse ? 1 : 0; }
    std::uint32_t appendChannelHeader(std::uint16_t, std::size_t length) override {
        current.assign(4, 0);
        current[0] = static_cast<std::uint8_t>(length & 0xFF);
        current[1] = static_cast<std::uint8_t>(length >> 8);
        return 0;
    }
    std::uint32_t appendData(const std::uint8_t* bytes, std::size_t length) override {
        current.insert(current.end(), bytes, bytes + length);
        return 0;
    }
    std::uint32_t write() override {
        pieces.push_back(current.size() - 4);
        bytes.insert(bytes.end(), current.begin() + 4, current.end());
        return 0;
    }
    bool refuse = false;
    platform::Data current;
    std::vector<std::size_t> pieces;
    platform::Data bytes;
};

class VirtualChannelTest : public ::testing::Test {
protected:
    void SetUp() override { channel.open(3); }
    platform::Data packet(std::uint16_t type, const platform::Data& payload, std::uint32_t echo1 = 0, std::uint32_t echo2 = 0) {
        Header header;
        header.type = type;
        header.echo1 = echo1;
        header.echo2 = echo2;
        return KXAVirtualChannel::encode(header, payload);
    }
    static platform::Data int32s(std::initializer_list<std::int32_t> values) {
        platform::Data out;
        for (auto v : values)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return out;
    }
    static platform::Data shortened(platform::Data bytes) {
        bytes.pop_back();
        return bytes;
    }
    static platform::Data doubleBytes(double value) {
        platform::Data out(16, 0);
        std::memcpy(out.data(), &value, sizeof value);
        return out;
    }
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    double now = 100.0;
    KXAVirtualChannel channel{handler, "4321", [this] { return now; }};
};

TEST_F(VirtualChannelTest, PollSplitsPacketsIntoPiecesAndFinishesOnePerPoll) {
    const struct {
        std::vector<std::size_t> packets;
        std::vector<std::vector<std::size_t>> polls;
    } cases[] = {
        {{2500}, {{1024, 1024, 452}}},
        {{20000}, {std::vector<std::size_t>(10, 1024), {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 544}}},
        {{30, 40}, {{30}, {40}}},
    };
    for (const auto& c : cases) {
        platform::Data expected;
        for (std::size_t size : c.packets) {
            platform::Data payload(size - KXAVirtualChannel::kHeaderSize);
            for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7 + size);
            const auto bytes = packet(99, payload);
            expected.insert(expected.end(), bytes.begin(), bytes.end());
            ASSERT_TRUE(channel.send(99, 0, payload));
        }
        RecordingOutput output;
        for (const auto& poll : c.polls) {
            output.pieces.clear();
            EXPECT_EQ(channel.poll(output), 0u);
            EXPECT_EQ(output.pieces, poll);
        }
        EXPECT_EQ(output.bytes, expected);
        EXPECT_EQ(channel.poll(output), KXAVirtualChannel::kNothingToSend);
    }
    RecordingOutput refused;
    refused.refuse = true;
    channel.sendSwipeLeft();
    EXPECT_EQ(channel.poll(refused), KXAVirtualChannel::kNothingToSend);
    EXPECT_EQ(channel.queuedPackets(), 1u) << "a refused reserve loses nothing";
}

TEST_F(VirtualChannelTest, HostMessagesReachTheHandlerAndShortOnesAreDropped) {
    const std::string url = "https://host.example/a";
    const struct {
        platform::Data packet;
        std::vector<std::string> calls;
    } cases[] = {
        {packet(1, {}), {"show"}},
        {packet(2, {}), {"hide"}},
        {packet(11, {}), {"shutdown"}},
        {packet(4, platform::Data(url.begin(), url.end())), {"url " + url}},
        {packet(4, {'m', 'a', 'i', 'l', 't', 'o', ':', 'a', '@', 'b', 0, 'x'}), {"url mailto:a@b"}},
        {packet(4, {'j', 'a', 'v', 'a', 's', 'c', 'r', 'i', 'p', 't', ':', '1'}), {}},
        {packet(4, {'f', 'i', 'l', 'e', ':', '/', '/', '/', 'e'}), {}},
        {packet(7, int32s({10, -20, 300, 40})), {"see 10,-20,300,40"}},
        {packet(10, doubleBytes(99.75)), {"echo 250"}},
        {packet(10, doubleBytes(101.0)), {"echo 0"}},
        {packet(12, int32s({2000, 10000, 500, 3000, 1000, 3, 5000})), {"config 2000 10000 500 3000 1000 3 5000"}},
        {packet(12, int32s({2000, 10000, 500, -1, 1000, 3, 5000})), {}},
        {packet(3, {}), {}},
        {platform::Data{1, 0, 1, 0}, {}},
        {shortened(packet(7, int32s({1, 2, 3, 4}))), {}},
        {packet(7, int32s({1, 2})), {}},
        {packet(12, int32s({1, 2, 3})), {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        handler->calls.clear();
        channel.dataArrival(c.packet);
        EXPECT_EQ(handler->calls, c.calls) << c.packet.size();
    }
}

TEST_F(VirtualChannelTest, VersionRequestIsAnsweredWithItsEchoWordsAndSendersNeedAnOpenChannel) {
    channel.dataArrival(packet(13, {}, 5, 6));
    RecordingOutput output;
    ASSERT_EQ(channel.poll(output), 0u);
    const auto header = KXAVirtualChannel::decodeHeader(output.bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->type, 13);
    EXPECT_EQ(header->payloadLength, 11);
    EXPECT_EQ(header->echo1, 5u);
    EXPECT_EQ(header->echo2, 6u);
    EXPECT_EQ(std::string(output.bytes.begin() + 20, output.bytes.end()), std::string("1.0.1:4321", 11));

    KXAVirtualChannel longVersion(handler, std::string(300, '9'), [] { return 0.0; });
    EXPECT_EQ(longVersion.appVersion().size(), 127u);

    channel.close();
    EXPECT_FALSE(channel.sendSwipeRight());
    EXPECT_FALSE(channel.sendKeyboardUp());
    EXPECT_FALSE(channel.sendHeartbeat(1, 2));
    EXPECT_EQ(channel.queuedPackets(), 0u);
    channel.open(3);
    EXPECT_TRUE(channel.sendKeyboardDown());
    RecordingOutput keyboard;
    channel.poll(keyboard);
    const auto down = KXAVirtualChannel::decodeHeader(keyboard.bytes);
    EXPECT_EQ(down->type, 8);
    EXPECT_EQ(down->parameter, 0);
    EXPECT_EQ(down->payloadLength, 0);

    std::vector<std::uint8_t> record(48, 0xAA);
    std::uint16_t count = 40;
    EXPECT_EQ(channel.info(record, count), KXAVirtualChannel::kBufferTooSmall);
    EXPECT_EQ(count, 48);
    EXPECT_EQ(channel.info(record, count), 0u);
    EXPECT_EQ(record[0], 48);
    EXPECT_EQ(record[2], 0xAA) << "bytes not named keep what was there";
    EXPECT_EQ(record[3], 3);
    EXPECT_EQ(record[36], 8) << "the mask of channel 3";
}

TEST(VdKestrolanTest, TheDriverLinkReachesTheSessionsChannelAndTheSendersNeedItOpen) {
    auto handler = std::make_shared<RecordingHandler>();
    auto channel = std::make_shared<KXAVirtualChannel>(handler, "7", [] { return 1.0; });
    VdModuleLink link;
    EXPECT_EQ(VdKestrolanLoad(&link, channel), 0u);
    EXPECT_EQ(link.procedureCount, 8);
    ASSERT_TRUE(link.procedures);
    EXPECT_EQ(link.driverData, channel.get());
    EXPECT_EQ(BaseKlpSendHeartbeat(1, 2), 0) << "not open: nothing queued";
    EXPECT_EQ(link.procedures->open(link.driverData, 3), 0u);
    for (int (*send)() : {&BaseKlpSendKeyboardUp, &BaseKlpSendKeyboardDown, &BaseKlpSendSwipeRight, &BaseKlpSendSwipeLeft})
        EXPECT_EQ(send(), 1);
    EXPECT_EQ(BaseKlpSendHeartbeat(1, 2), 1);
    RecordingOutput output;
    EXPECT_EQ(link.procedures->poll(link.driverData, output), 0u);
    ASSERT_FALSE(output.pieces.empty());
    const auto first = KXAVirtualChannel::decodeHeader(output.bytes);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, KXAVirtualChannel::DeviceKeyboard) << "the queue's head goes first";

    Header showHeader;
    showHeader.type = KXAVirtualChannel::ShowKeyboard;
    const auto show = KXAVirtualChannel::encode(showHeader, {});
    VdKestrolanDataArrival(link.driverData, 3, show.data(), 0);
    EXPECT_TRUE(handler->calls == std::vector<std::string>{"initialized"}) << "an empty arrival is ignored";
    VdKestrolanDataArrival(link.driverData, 3, show.data(), show.size());
    EXPECT_EQ(handler->calls.back(), "show");

    EXPECT_EQ(link.procedures->close(link.driverData), 0u);
    EXPECT_EQ(BaseKlpSendSwipeLeft(), 0);
    EXPECT_EQ(VdKestrolanUnload(&link), 0u);
    EXPECT_EQ(link.procedureCount, 0);
    EXPECT_FALSE(link.driverData);
    channel->open(3);
    EXPECT_EQ(BaseKlpSendSwipeLeft(), 0) << "unloaded: the senders reach no channel";
}

// The engine's output failing part way: a refused reserve after some pieces ends the poll with
// success and keeps the rest for the next; a failed append keeps the piece; a failed write drops
// the rest of its packet. Each failure's status is the poll's.
struct FailingOutput : RecordingOutput {
    std::uint32_t reserve(std::size_t) override { return pieces.size() >= refuseAfter ? 1 : 0; }
    std::uint32_t appendData(const std::uint8_t* data, std::size_t length) override {
        return failAppend ? failAppend : RecordingOutput::appendData(data, length);
    }
    std::uint32_t write() override {
        if (failWrite) return failWrite;
        return RecordingOutput::write();
    }
    std::size_t refuseAfter = 100;
    std::uint32_t failAppend = 0;
    std::uint32_t failWrite = 0;
};

TEST_F(VirtualChannelTest, APollThatFailsPartWayKeepsOrDropsWhatItShould) {
    const platform::Data payload(2500 - KXAVirtualChannel::kHeaderSize, 5);
    {
        ASSERT_TRUE(channel.send(99, 0, payload));
        FailingOutput output;
        output.refuseAfter = 2;
        EXPECT_EQ(channel.poll(output), 0u) << "pieces went before the refusal";
        EXPECT_EQ(output.pieces, (std::vector<std::size_t>{1024, 1024}));
        output.refuseAfter = 100;
        output.pieces.clear();
        EXPECT_EQ(channel.poll(output), 0u);
        EXPECT_EQ(output.pieces, std::vector<std::size_t>{452}) << "the rest, from where it stopped";
        EXPECT_EQ(channel.queuedPackets(), 0u);
    }
    {
        ASSERT_TRUE(channel.send(99, 0, payload));
        FailingOutput output;
        output.failAppend = 7;
        EXPECT_EQ(channel.poll(output), 7u);
        EXPECT_EQ(channel.queuedPackets(), 1u) << "a failed append keeps the packet";
        output.failAppend = 0;
        EXPECT_EQ(channel.poll(output), 0u);
        EXPECT_EQ(output.pieces, (std::vector<std::size_t>{1024, 1024, 452})) << "all of it, once";
    }
    {
        ASSERT_TRUE(channel.send(99, 0, payload));
        ASSERT_TRUE(channel.sendSwipeRight());
        FailingOutput output;
        output.failWrite = 9;
        EXPECT_EQ(channel.poll(output), 9u);
        EXPECT_EQ(channel.queuedPackets(), 1u) << "a failed write drops its packet";
        output.failWrite = 0;
        EXPECT_EQ(channel.poll(output), 0u);
        EXPECT_EQ(output.pieces, std::vector<std::size_t>{KXAVirtualChannel::kHeaderSize}) << "the next packet goes whole";
    }
}

// A round trip from a send time that is no number counts as 0; one too long for 32 bits as the
// longest there is.
TEST_F(VirtualChannelTest, RoundTripsOutOfRangeAreHeldToTheirLimits) {
    const struct {
        double sent;
        const char* call;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), "echo 0"}, {-1e300, "echo 4294967295"}, {100.0 - 4294967.2955, "echo 4294967295"}};
    for (const auto& c : cases) {
        handler->calls.clear();
        channel.dataArrival(packet(10, doubleBytes(c.sent)));
        EXPECT_EQ(handler->calls, std::vector<std::string>{c.call}) << c.sent;
    }
}

}  // namespace
