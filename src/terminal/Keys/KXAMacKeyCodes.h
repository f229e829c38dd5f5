#pragma once

#include <cstdint>
#include <optional>

// Key events for the remote session: virtual key codes of the Macintosh keyboard with its
// modifier bits, as the session's input queue carries them.
struct KXAKeyStroke {
    std::uint16_t keyCode = 0;
    std::uint16_t modifiers = 0;
};

class KXAMacKeyCodes {
public:
    KXAMacKeyCodes() = delete;

    static constexpr std::uint16_t kShift = 0x200;
    static constexpr std::uint16_t kAlt = 0x800;
    static constexpr std::uint16_t kControl = 0x1000;

    static constexpr std::uint16_t kReturn = 0x24;
    static constexpr std::uint16_t kTab = 0x30;
    static constexpr std::uint16_t kSpace = 0x31;
    static constexpr std::uint16_t kDelete = 0x33;
    static constexpr std::uint16_t kEscape = 0x35;

    // The key (and Shift) that types the ASCII character on a US keyboard; none for others.
    static std::optional<KXAKeyStroke> strokeForCharacter(char32_t character);
};
