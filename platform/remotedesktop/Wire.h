#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::remotedesktop {

// The kit's session wire (docs/terminal.md): over TLS, messages of one type byte, a 32-bit
// little-endian payload length and the payload. Integers inside payloads are little-endian.
enum class MessageType : std::uint8_t {
    Hello = 1,     // client: JSON {"ticket", "width", "height", "client"}
    Frame = 2,     // host: x u16, y u16, then a PNG of that part of the desktop
    Resize = 3,    // both: width u16, height u16 (the host's answer sizes the desktop)
    Key = 4,       // client: key code u16, modifiers u16, down u8
    Mouse = 5,     // client: x i16, y i16, buttons u8 (bit 0 left, bit 1 right), wheel i8
    Channel = 6,   // both: name length u8, name, packet
    Process = 7,   // host: JSON notice of the host's seamless applications
    Status = 8,    // host: a status text
    End = 9,       // host: why the session ended (empty: the host ended it normally)
    KeyItem = 10,  // client: character u16, virtual key i32, modifiers u32, special keys u16, u16
    Focus = 11,    // client: host window id u32 (restore that seamless window and give it the focus)
    Logout = 12,   // client: log the user off the host (empty); the host ends the session
};

struct Message {
    MessageType type = MessageType::Status;
    Data payload;
};

// Longest payload either side accepts; a longer one ends the session as a protocol fault.
inline constexpr std::uint32_t kMaxPayload = 32u << 20;
inline constexpr std::size_t kHeaderSize = 5;

class Wire {
public:
    Wire() = delete;

    static Data encode(MessageType type, const Data& payload);
    // A whole message at the front of `buffer` (which loses it), none while incomplete. Throws
    // std::runtime_error on a type it does not know or a payload over kMaxPayload.
    static std::optional<Message> take(Data& buffer);

    static Data key(std::uint16_t keyCode, std::uint16_t modifiers, bool down);
    static Data keyItem(std::uint16_t character, std::int32_t virtualKey, std::uint32_t modifiers, std::uint16_t modifierChar,
                        std::uint16_t modifierChar2);
    static Data mouse(std::int16_t x, std::int16_t y, std::uint8_t buttons, std::int8_t wheel);
    static Data size(std::uint16_t width, std::uint16_t height);
    static Data channel(std::string_view name, const Data& packet);
    // Splits a Channel payload; none when it is malformed.
    static std::optional<std::pair<std::string, Data>> splitChannel(const Data& payload);

    static void putU16(Data& out, std::uint16_t value);
    static std::uint16_t getU16(const Data& in, std::size_t at);
};

}  // namespace platform::remotedesktop
