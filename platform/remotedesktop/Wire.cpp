#include "platform/remotedesktop/Wire.h"

#include <algorithm>
#include <stdexcept>

namespace platform::remotedesktop {

void Wire::putU16(Data& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t Wire::getU16(const Data& in, std::size_t at) {
    if (at + 2 > in.size()) return 0;
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

Data Wire::encode(MessageType type, const Data& payload) {
    if (payload.size() > kMaxPayload) throw std::length_error("remote desktop message too long");
    Data out;
    out.reserve(kHeaderSize + payload.size());
    out.push_back(static_cast<std::uint8_t>(type));
    const auto length = static_cast<std::uint32_t>(payload.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((length >> shift) & 0xFF));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<Message> Wire::take(Data& buffer) {
    if (buffer.size() < kHeaderSize) return std::nullopt;
    const std::uint8_t type = buffer[0];
    if (type < static_cast<std::uint8_t>(MessageType::Hello) || type > static_cast<std::uint8_t>(MessageType::Focus))
        throw std::runtime_error("remote desktop message of unknown type " + std::to_string(type));
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(buffer[1 + i]) << (8 * i);
    if (length > kMaxPayload) throw std::runtime_error("remote desktop message too long");
    if (buffer.size() < kHeaderSize + length) return std::nullopt;
    Message message;
    message.type = static_cast<MessageType>(type);
    message.payload.assign(buffer.begin() + kHeaderSize, buffer.begin() + kHeaderSize + length);
    buffer.erase(buffer.begin(), buffer.begin() + kHeaderSize + length);
    return message;
}

Data Wire::key(std::uint16_t keyCode, std::uint16_t modifiers, bool down) {
    Data out;
    putU16(out, keyCode);
    putU16(out, modifiers);
    out.push_back(down ? 1 : 0);
    return out;
}

Data Wire::keyItem(std::uint16_t character, std::int32_t virtualKey, std::uint32_t modifiers, std::uint16_t modifierChar,
                   std::uint16_t modifierChar2) {
    Data out;
    putU16(out, character);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(virtualKey) >> shift) & 0xFF));
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((modifiers >> shift) & 0xFF));
    putU16(out, modifierChar);
    putU16(out, modifierChar2);
    return out;
}

Data Wire::mouse(std::int16_t x, std::int16_t y, std::uint8_t buttons, std::int8_t wheel) {
    Data out;
    putU16(out, static_cast<std::uint16_t>(x));
    putU16(out, static_cast<std::uint16_t>(y));
    out.push_back(buttons);
    out.push_back(static_cast<std::uint8_t>(wheel));
    return out;
}

Data Wire::size(std::uint16_t width, std::uint16_t height) {
    Data out;
    putU16(out, width);
    putU16(out, height);
    return out;
}

Data Wire::channel(std::string_view name, const Data& packet) {
    if (name.size() > 255) throw std::length_error("channel name too long");
    // Sized once and filled in place (growing it insert by insert trips a false
    // -Wstringop-overread of GCC 12 in optimised builds).
    Data out(1 + name.size() + packet.size());
    out[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), out.begin() + 1);
    std::copy(packet.begin(), packet.end(), out.begin() + 1 + static_cast<long>(name.size()));
    return out;
}

std::optional<std::pair<std::string, Data>> Wire::splitChannel(const Data& payload) {
    if (payload.empty() || payload.size() < 1u + payload[0]) return std::nullopt;
    const std::size_t nameLength = payload[0];
    std::string name(payload.begin() + 1, payload.begin() + 1 + static_cast<long>(nameLength));
    return std::make_pair(std::move(name), Data(payload.begin() + 1 + static_cast<long>(nameLength), payload.end()));
}

}  // namespace platform::remotedesktop
