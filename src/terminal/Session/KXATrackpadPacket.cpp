/*
 * Converts a trackpad packet between its 12 wire bytes and a struct, assembling each field byte by
 * byte so that the result does not depend on the machine's byte order. Decoding and encoding use
 * the same field order: x move, y move, message type.
 */
#include "src/terminal/Session/KXATrackpadPacket.h"

#include <cmath>
#include <cstring>

namespace {

std::uint32_t readLittle32(const std::uint8_t* at) {
    // Each byte is widened before its shift; left as a promoted int, a top byte of 0x80 or more
    // would shift into the sign bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16 |
           static_cast<std::uint32_t>(at[3]) << 24;
}

void writeLittle32(platform::Data& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

float floatOf(std::uint32_t bits) {
    float value = 0;
    // Copies the bit pattern without converting the number: 1.0f is 0x3F800000, which encode
    // writes as 00 00 80 3F.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::optional<KXATrackpadPacket> KXATrackpadPacket::decode(const platform::Data& data) {
    if (data.size() < kSize) return std::nullopt;
    KXATrackpadPacket packet;
    packet.deltaX = floatOf(readLittle32(data.data()));
    packet.deltaY = floatOf(readLittle32(data.data() + 4));
    packet.messageType = static_cast<std::int32_t>(readLittle32(data.data() + 8));
    // NaN and infinity are valid bit patterns, so they can only be refused after decoding. The
    // message type is passed on unchecked.
    if (!std::isfinite(packet.deltaX) || !std::isfinite(packet.deltaY)) return std::nullopt;
    return packet;
}

platform::Data KXATrackpadPacket::encode() const {
    platform::Data out;
    out.reserve(kSize);
    writeLittle32(out, bitsOf(deltaX));
    writeLittle32(out, bitsOf(deltaY));
    writeLittle32(out, static_cast<std::uint32_t>(messageType));
    return out;
}
