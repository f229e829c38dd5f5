/*
 * Turns packets from the host into handler calls, and client events into queued packets. An
 * arrival is measured against its header and its type's fixed payload before any payload is read,
 * then dispatched. The senders and the version reply share one path: send refuses them while the
 * channel is closed, otherwise the packet joins the queue that later polls drain. Handler calls
 * are made without the mutex, so a handler may send from inside one.
 */
#include "src/terminal/Channel/KXAVirtualChannel.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "src/foundation/logging/KXConsole.h"

namespace {

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12. The caller must have
// sized the buffer beforehand.
void put16(platform::Data& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void put32(platform::Data& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}
std::uint16_t get16(const platform::Data& in, std::size_t at) { return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)); }
std::uint32_t get32(const platform::Data& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}
// The bit pattern is rebuilt first and then copied with memcpy, because reading it through a cast
// pointer would break the aliasing rules.
double getDouble(const platform::Data& in, std::size_t at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
void putDouble(platform::Data& out, std::size_t at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

// The fixed payload each message type reads; 0 for those that read none or any length.
std::size_t payloadNeeded(std::uint16_t type) {
    // 16 is four 32-bit integers or two doubles, 28 is seven 32-bit integers. A new message read
    // at fixed offsets needs its size here, or a short payload would be read past its end.
    switch (type) {
    case KXAVirtualChannel::ScrollToVisible: return 16;
    case KXAVirtualChannel::Heartbeat: return 16;
    case KXAVirtualChannel::HeartbeatConfiguration: return 28;
    default: return 0;
    }
}

// The scheme is the text before the first colon, in lower case: HTTPS: passes, file: does not, and
// http without a colon fails. The unsigned char cast matters because tolower is undefined for
// negative values.
bool isAllowedUrl(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

// The length written is the payload's own; header.payloadLength is ignored. A 16-byte payload
// gives a 36-byte packet, with 16 at offset 8 and the payload from offset 20.
platform::Data KXAVirtualChannel::encode(const Header& header, const platform::Data& payload) {
    platform::Data out(kHeaderSize + payload.size(), 0);
    put16(out, 0, header.version);
    put16(out, 2, header.type);
    put32(out, 4, header.reserved);
    put16(out, 8, static_cast<std::uint16_t>(payload.size()));
    put16(out, 10, header.parameter);
    put32(out, 12, header.echo1);
    put32(out, 16, header.echo2);
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    return out;
}

std::optional<KXAVirtualChannel::Header> KXAVirtualChannel::decodeHeader(const platform::Data& packet) {
    if (packet.size() < kHeaderSize) return std::nullopt;
    Header header;
    header.version = get16(packet, 0);
    header.type = get16(packet, 2);
    header.reserved = get32(packet, 4);
    header.payloadLength = get16(packet, 8);
    header.parameter = get16(packet, 10);
    header.echo1 = get32(packet, 12);
    header.echo2 = get32(packet, 16);
    return header;
}

KXAVirtualChannel::KXAVirtualChannel(std::weak_ptr<KXAVirtualChannelHandler> handler, std::string bundleVersion,
                                     std::function<double()> mediaTime)
    : handler_(std::move(handler)), bundleVersion_(std::move(bundleVersion)), mediaTime_(std::move(mediaTime)) {}

void KXAVirtualChannel::open(std::uint16_t channel) {
    channel_ = channel;
    {
        std::lock_guard lock(mutex_);
        connected_ = true;
    }
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAChannelInitialized");
    // The flag is already set and the lock released, so a handler can send from here; the mutex is
    // not recursive, and sending with it held would deadlock.
    if (auto handler = handler_.lock()) handler->channelInitialized();
}

void KXAVirtualChannel::close() {
    std::lock_guard lock(mutex_);
    connected_ = false;
}

bool KXAVirtualChannel::isConnected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

void KXAVirtualChannel::dataArrival(const platform::Data& packet) {
    if (packet.empty()) return;
    const auto header = decodeHeader(packet);
    // The claimed length must fit the packet and also satisfy the type: a heartbeat claiming 8
    // bytes is dropped even if 40 arrived, because it needs 16. Bytes beyond the claimed length
    // are ignored.
    if (!header || packet.size() < kHeaderSize + header->payloadLength || header->payloadLength < payloadNeeded(header->type)) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "dropped a short channel packet of %d bytes", static_cast<int>(packet.size()));
        return;
    }
    const auto handler = handler_.lock();
    const std::size_t p = kHeaderSize;
    switch (header->type) {
    case ShowKeyboard:
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAShowKeyboard");
        if (handler) handler->showKeyboard();
        break;
    case HideKeyboard:
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAHideKeyboard");
        if (handler) handler->hideKeyboard();
        break;
    case LaunchUrl: {
        std::string url(packet.begin() + p, packet.begin() + static_cast<long>(p + header->payloadLength));
        // Cut at the first NUL before the scheme is tested, so the handler gets exactly the text
        // that was tested. A payload without a NUL is used whole.
        if (const auto nul = url.find('\0'); nul != std::string::npos) url.resize(nul);
        if (!isAllowedUrl(url)) {
            KXLOG_WARN(KXConsoleCategory::CITRIX, "KXALaunchUrl refused an address that is not http, https or mailto");
            break;
        }
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXALaunchUrl %s", url.c_str());
        if (handler) handler->launchUrl(url);
        break;
    }
    case ScrollToVisible: {
        // Going through int32 keeps the sign: the bytes F6 FF FF FF give -10, where a direct
        // conversion to double would give 4294967286.
        const auto at = [&](std::size_t offset) { return static_cast<double>(static_cast<std::int32_t>(get32(packet, p + offset))); };
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s(%d, %d, %d, %d)", "KXAScrollToVisible", static_cast<int>(at(0)), static_cast<int>(at(4)),
                    static_cast<int>(at(8)), static_cast<int>(at(12)));
        if (handler) handler->scrollToVisible(at(0), at(4), at(8), at(12));
        break;
    }
    case Heartbeat: {
        // The first double is a send time in seconds, which must be on the mediaTime_ clock. Sent
        // at 12.5 and read at 12.75 gives 250 ms.
        const double sent = getDouble(packet, p);
        const double milliseconds = (mediaTime_() - sent) * 1000;
        // Converting a NaN or out-of-range double to an unsigned integer is undefined, so those
        // are settled first: NaN (unequal to itself) and anything up to zero give 0, and the top
        // is capped. Fractions are cut, so 250.9 gives 250.
        const auto roundTrip = milliseconds <= 0 || milliseconds != milliseconds ? 0u
                               : milliseconds >= 4294967295.0                    ? 4294967295u
                                                                                 : static_cast<std::uint32_t>(milliseconds);
        if (handler) handler->incomingHeartbeat(roundTrip);
        break;
    }
    case Shutdown:
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAShutdown");
        if (handler) handler->shutdown();
        break;
    case HeartbeatConfiguration: {
        std::int32_t values[7];
        for (int i = 0; i < 7; ++i) values[i] = static_cast<std::int32_t>(get32(packet, p + 4 * static_cast<std::size_t>(i)));
        KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAHeartbeatConfiguration %d %d %d %d %d %d %d", values[0], values[1], values[2], values[3],
                    values[4], values[5], values[6]);
        // A single -1 discards the whole message, so the handler never gets a partly set
        // configuration.
        if (std::any_of(std::begin(values), std::end(values), [](std::int32_t v) { return v == -1; })) break;
        // Filled by position: the payload order and the field order must stay the same, and with
        // seven equal types the compiler would not notice a swap.
        const KXAVirtualChannelHandler::HeartbeatConfig config{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
        if (handler) handler->heartbeatConfig(config);
        break;
    }
    case AppVersion:
        sendAppVersion(*header);
        break;
    default:
        break;
    }
}

std::string KXAVirtualChannel::appVersion() const {
    // A bundle version of abc gives 1.0.1:abc. The prefix and colon take 6 characters, leaving
    // room for 121 more; the NUL added by sendAppVersion brings the payload to 128 bytes at most.
    std::string text = std::string(kVersionPrefix) + ":" + bundleVersion_;
    if (text.size() > 127) text.resize(127);
    return text;
}

bool KXAVirtualChannel::sendAppVersion(const Header& request) {
    const std::string text = appVersion();
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "KXAGetAppVersion");
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "app version == %s", text.c_str());
    platform::Data payload(text.begin(), text.end());
    payload.push_back(0);
    return send(AppVersion, 0, payload, request.echo1, request.echo2);
}

bool KXAVirtualChannel::send(std::uint16_t type, std::uint16_t parameter, const platform::Data& payload, std::uint32_t echo1,
                             std::uint32_t echo2) {
    // isConnected releases the mutex before addSendPacket takes it again; holding it across both
    // calls would deadlock.
    if (!isConnected()) return false;
    Header header;
    header.type = type;
    header.parameter = parameter;
    header.echo1 = echo1;
    header.echo2 = echo2;
    addSendPacket(encode(header, payload));
    return true;
}

void KXAVirtualChannel::addSendPacket(platform::Data packet) {
    std::lock_guard lock(mutex_);
    queue_.push_back({0, std::move(packet)});
}

std::size_t KXAVirtualChannel::queuedPackets() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool KXAVirtualChannel::sendKeyboardUp() { return send(DeviceKeyboard, 1); }
bool KXAVirtualChannel::sendKeyboardDown() { return send(DeviceKeyboard, 0); }
bool KXAVirtualChannel::sendSwipeRight() { return send(Swipe, 1); }
bool KXAVirtualChannel::sendSwipeLeft() { return send(Swipe, 0); }

bool KXAVirtualChannel::sendHeartbeat(double sendTime, double lastRoundTripMilliseconds) {
    platform::Data payload(16, 0);
    putDouble(payload, 0, sendTime);
    putDouble(payload, 8, lastRoundTripMilliseconds);
    return send(Heartbeat, 0, payload);
}

// Works on the front packet only and keeps its progress in the entry: 12020 bytes go out as 10240
// in one poll, then 1024 and 756 in the next. The mutex is held throughout, so senders wait
// meanwhile and an Output must not call back into them.
std::uint32_t KXAVirtualChannel::poll(Output& output) {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return kNothingToSend;
    bool wrote = false;
    for (int piece = 0; piece < kPiecesPerPoll; ++piece) {
        Entry& head = queue_.front();
        const std::size_t chunk = std::min(kPieceSize, head.bytes.size() - head.offset);
        // The 4 extra bytes are for the channel header. Lack of room before the first piece
        // reports nothing to send; after that the poll still succeeds and the rest waits.
        if (output.reserve(chunk + 4) != 0) return wrote ? 0 : kNothingToSend;
        // If this or appendData fails, the offset has not moved, so the next poll starts the same
        // piece again.
        if (const auto status = output.appendChannelHeader(channel_, chunk); status != 0) return status;
        if (const auto status = output.appendData(head.bytes.data() + head.offset, chunk); status != 0) return status;
        if (const auto status = output.write(); status != 0) {
            // A failed write drops the whole packet, including the pieces not yet sent.
            queue_.pop_front();
            return status;
        }
        wrote = true;
        head.offset += chunk;
        if (head.offset >= head.bytes.size()) {
            queue_.pop_front();
            return 0;
        }
    }
    return 0;
}

std::uint32_t KXAVirtualChannel::info(std::vector<std::uint8_t>& buffer, std::uint16_t& byteCount) const {
    const std::uint16_t given = byteCount;
    // Set before the size check, so a caller whose buffer is too small still learns that 48 bytes
    // are needed.
    byteCount = 48;
    if (given < 48 || buffer.size() < 48) return kBufferTooSmall;
    buffer[0] = 48;
    buffer[1] = 0;
    buffer[3] = 3;
    buffer[4] = 2;
    buffer[5] = 2;
    // One bit per channel number, stored low byte first: channel 5 gives 32, so byte 36 is 0x20
    // and bytes 37 to 39 are 0.
    const std::uint32_t mask = 1u << channel_;
    for (int i = 0; i < 4; ++i) buffer[36 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((mask >> (8 * i)) & 0xFF);
    buffer[40] = 0;
    buffer[41] = 0;
    return 0;
}
