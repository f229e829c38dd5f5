// Fuzz target for the packets of a second device used as the terminal's trackpad: a packet is
// read from the front of what arrived (shorter ones and non-finite moves dropped) and written back
// to the same twelve bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "src/terminal/Session/KXATrackpadPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Data bytes(data, data + size);
    const auto packet = KXATrackpadPacket::decode(bytes);
    if (!packet) return 0;
    if (size < KXATrackpadPacket::kSize || !std::isfinite(packet->deltaX) || !std::isfinite(packet->deltaY)) std::abort();
    const auto again = packet->encode();
    if (again.size() != KXATrackpadPacket::kSize || std::memcmp(again.data(), data, KXATrackpadPacket::kSize) != 0) std::abort();
    return 0;
}
