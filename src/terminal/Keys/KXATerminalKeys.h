#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One key event for the remote session as the kit's input queue executes it: the special keys
// are pressed first (modifierChar, then modifierChar2) and released last.
struct KXAKeyItem {
    std::uint16_t character = 0;
    std::int32_t virtualKey = 0;  // Apple virtual key code; 0 for none
    std::uint32_t modifiers = 0;  // 0x200 Shift, 0x800 Alt, 0x1000 Control
    std::uint16_t modifierChar = 0;   // 4 Control, 5 Shift, 8 Alt
    std::uint16_t modifierChar2 = 0;
    // Whether the hidden text input starts afresh after the key.
    bool resetsText = false;
    // The trace line's text ("Sending End.").
    std::string trace;
};

// The terminal's own keys: toolbar buttons by tag, the function keys, the clipboard keys, the
// number keys and the input-language key.
class KXATerminalKeys {
public:
    KXATerminalKeys() = delete;

    static constexpr int kPanelTag = 10;

    // None for a tag without a key (the panel key, 10, is a channel packet, not a key).
    static std::optional<KXAKeyItem> toolbarKey(int tag);
    // F1..F20; shifted only F1..F12.
    static std::optional<KXAKeyItem> functionKey(int number, bool shifted);
    // 1 Control X, 2 Control C, 3 Control V, 4 Control Z.
    static std::optional<KXAKeyItem> clipboardKey(int button);
    static KXAKeyItem numberKey(int number);
    // By the first preferred localisation ("ja", "zh_CN", "ko", any other).
    static KXAKeyItem inputLanguageKey(const std::string& localisation);
    // By the first of the application's preferred localisations.
    static KXAKeyItem inputLanguageKey();
};
