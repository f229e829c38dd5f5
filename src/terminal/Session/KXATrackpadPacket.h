#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/foundation/Value.h"

// One packet of a second device used as the session's trackpad (12 bytes, little-endian): the
// finger's move (two 32-bit floats) and what it did (int32: 0 move, 1 click, 2 double click,
// 3 button down, 4 right click; higher: nothing).
struct KXATrackpadPacket {
    static constexpr std::size_t kSize = 12;
    enum MessageType : std::int32_t { Move = 0, Click = 1, DoubleClick = 2, ButtonDown = 3, RightClick = 4 };

    float deltaX = 0;
    float deltaY = 0;
    std::int32_t messageType = Move;

    // The packet at the front of `data`; none when it is shorter than 12 bytes or its move is not
    // a finite number. Bytes past the twelfth are not read.
    static std::optional<KXATrackpadPacket> decode(const platform::Data& data);
    platform::Data encode() const;
};
