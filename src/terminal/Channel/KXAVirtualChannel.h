#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// What the host's messages on the private channel ask of the session. Called on the engine's
// thread: implementations hand screen work to the main thread (the heartbeat echo may run there).
class KXAVirtualChannelHandler {
public:
    // The seven heartbeat settings, in the host's payload order (milliseconds but the count).
    struct HeartbeatConfig {
        std::int32_t interval = 0;
        std::int32_t timeout = 0;
        std::int32_t latencyWarningLimit = 0;
        std::int32_t messageLatencyDelay = 0;
        std::int32_t latencyErrorLimit = 0;
        std::int32_t timeoutCount = 0;
        std::int32_t messageDownDelay = 0;
    };
    virtual ~KXAVirtualChannelHandler() = default;
    virtual void channelInitialized() {}
    virtual void showKeyboard() {}
    virtual void hideKeyboard() {}
    // Only http, https and mailto addresses reach here.
    virtual void launchUrl(const std::string& url) { (void)url; }
    virtual void scrollToVisible(double x, double y, double width, double height) { (void)x, (void)y, (void)width, (void)height; }
    virtual void incomingHeartbeat(std::uint32_t roundTripMilliseconds) { (void)roundTripMilliseconds; }
    virtual void shutdown() {}
    virtual void heartbeatConfig(const HeartbeatConfig& config) { (void)config; }
};

// The private virtual channel "VCKXG" between the session and a component on the host: packets of
// a 20-byte little-endian header and a payload, both ways. Arrivals are decoded and dispatched to
// the handler; the senders queue whole packets, which `poll` writes through the engine's output in
// pieces of at most 1024 bytes (each after a 4-byte channel header), at most ten pieces and one
// finished packet per poll. The queue is appended by any thread and drained by the engine's.
class KXAVirtualChannel {
public:
    static constexpr const char* kChannelName = "VCKXG";
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kPieceSize = 1024;
    static constexpr int kPiecesPerPoll = 10;
    static constexpr std::uint32_t kNothingToSend = 21;
    static constexpr std::uint32_t kBufferTooSmall = 1004;
    static constexpr const char* kVersionPrefix = "1.0.1";

    enum Type : std::uint16_t {
        ShowKeyboard = 1, HideKeyboard = 2, LaunchUrl = 4, ScrollToVisible = 7, DeviceKeyboard = 8, Swipe = 9,
        Heartbeat = 10, Shutdown = 11, HeartbeatConfiguration = 12, AppVersion = 13
    };

    // The engine's output of one poll round (its reserve-space, channel-header, append and write).
    class Output {
    public:
        virtual ~Output() = default;
        virtual std::uint32_t reserve(std::size_t length) = 0;
        virtual std::uint32_t appendChannelHeader(std::uint16_t channel, std::size_t length) = 0;
        virtual std::uint32_t appendData(const std::uint8_t* bytes, std::size_t length) = 0;
        virtual std::uint32_t write() = 0;
    };

    struct Header {
        std::uint16_t version = 1;
        std::uint16_t type = 0;
        std::uint32_t reserved = 0;
        std::uint16_t payloadLength = 0;
        std::uint16_t parameter = 0;
        std::uint32_t echo1 = 0;
        std::uint32_t echo2 = 0;
    };
    static platform::Data encode(const Header& header, const platform::Data& payload);
    // The header of a packet at least 20 bytes long.
    static std::optional<Header> decodeHeader(const platform::Data& packet);

    // `bundleVersion` goes in the version reply; `mediaTime` is the clock of heartbeats (seconds).
    KXAVirtualChannel(std::weak_ptr<KXAVirtualChannelHandler> handler, std::string bundleVersion, std::function<double()> mediaTime);

    // The engine opened the channel with this number: senders work from now on.
    void open(std::uint16_t channel);
    void close();
    bool isConnected() const;
    std::uint16_t channelNumber() const { return channel_; }

    // One whole packet from the host. Short packets are dropped (logged).
    void dataArrival(const platform::Data& packet);
    std::uint32_t poll(Output& output);
    // The module information record: 48 bytes into `buffer` when it has room.
    std::uint32_t info(std::vector<std::uint8_t>& buffer, std::uint16_t& byteCount) const;

    // Senders: true when the packet was queued (the channel is open).
    bool sendKeyboardUp();
    bool sendKeyboardDown();
    bool sendSwipeRight();
    bool sendSwipeLeft();
    bool sendHeartbeat(double sendTime, double lastRoundTripMilliseconds);
    bool sendAppVersion(const Header& request);
    // The version text: "1.0.1:<bundle version>", cut to 127 characters.
    std::string appVersion() const;
    std::size_t queuedPackets() const;

    // Any packet of the client's (version 1, reserved 0); false when the channel is closed.
    bool send(std::uint16_t type, std::uint16_t parameter, const platform::Data& payload = {}, std::uint32_t echo1 = 0, std::uint32_t echo2 = 0);

private:
    void addSendPacket(platform::Data packet);

    struct Entry {
        std::size_t offset = 0;
        platform::Data bytes;
    };
    std::weak_ptr<KXAVirtualChannelHandler> handler_;
    std::string bundleVersion_;
    std::function<double()> mediaTime_;
    std::uint16_t channel_ = 0;
    mutable std::mutex mutex_;  // guards connected_ and queue_
    bool connected_ = false;
    std::deque<Entry> queue_;
};
