/*
 * Builds the key events behind the terminal's buttons. Every public method ends in the local key()
 * helper, which fills one item from a character, a virtual key and optional modifiers; the methods
 * differ in how they choose those numbers. Nothing is sent or stored here: the caller gets a
 * value, or none for a number without a key.
 */
#include "src/terminal/Keys/KXATerminalKeys.h"

#include "platform/foundation/Bundle.h"

namespace {

// Leaves modifierChar2 at 0, so a key that needs a second special key sets it on the returned
// item.
KXAKeyItem key(std::uint16_t character, std::int32_t virtualKey, bool reset, const char* trace, std::uint32_t modifiers = 0,
               std::uint16_t modifierChar = 0) {
    KXAKeyItem item;
    item.character = character;
    item.virtualKey = virtualKey;
    item.modifiers = modifiers;
    item.modifierChar = modifierChar;
    item.resetsText = reset;
    item.trace = trace;
    return item;
}

struct FunctionRow {
    std::uint16_t character;
    std::int32_t virtualKey;
};
// Indexed by number - 1. The characters jump from 20 to 35 and from 36 to 38, so they need a table
// instead of arithmetic.
constexpr FunctionRow kFunctionKeys[20] = {{11, 122}, {12, 120}, {13, 99},  {14, 118}, {15, 96},  {16, 97},  {17, 98},
                                           {18, 100}, {19, 101}, {20, 109}, {35, 103}, {36, 111}, {38, 105}, {39, 107},
                                           {40, 113}, {41, 106}, {42, 64},  {43, 79},  {44, 80},  {45, 90}};

}  // namespace

std::optional<KXAKeyItem> KXATerminalKeys::toolbarKey(int tag) {
    switch (tag) {
    case 1: return key(9, 0, true, "Sending Tab.");
    case 2: return key(27, 0, true, "Sending Esc.");
    case 3: return functionKey(1, false);
    case 4: return key(56, 116, true, "Sending Page Up.");
    case 5: return key(59, 121, true, "Sending Page Down.");
    case 6: return key(58, 119, true, "Sending End.");
    case 7: return key(55, 115, true, "Sending Home.");
    case 8: return key(57, 117, true, "Sending Delete.");
    case 9: return key(3, 76, false, "Sending Go.");
    case 12: return key(28, 83, false, "Sending Message.");
    case 13: return key(27, 88, false, "Sending News.");
    case 14: return key(1, 51, false, "Sending Backspace.");
    // Same character and virtual key as tag 6, but with Shift given twice, as the flag 0x200 and
    // as special key 5, and without resetting the text.
    case 15: return key(58, 119, false, "Sending End.", 0x200, 5);
    case 16: return key(0, 65, false, "Sending Code key.");
    default: return std::nullopt;
    }
}

std::optional<KXAKeyItem> KXATerminalKeys::functionKey(int number, bool shifted) {
    // Must come before the table lookup, which has exactly 20 rows.
    if (number < 1 || number > 20 || (shifted && number > 12)) return std::nullopt;
    const auto& row = kFunctionKeys[number - 1];
    const std::string name = "F" + std::to_string(number);
    // The temporary string lives until the call returns, and key() copies the text into the item,
    // so the pointer does not dangle.
    if (shifted) return key(row.character, row.virtualKey, false, ("Sending Shift " + name + ".").c_str(), 0x200);
    return key(row.character, row.virtualKey, true, ("Sending " + name + ".").c_str());
}

std::optional<KXAKeyItem> KXATerminalKeys::clipboardKey(int button) {
    static constexpr struct {
        std::uint16_t character;
        const char* trace;
    } kKeys[] = {{120, "Sending Control X."}, {99, "Sending Control C."}, {118, "Sending Control V."}, {122, "Sending Control Z."}};
    if (button < 1 || button > 4) return std::nullopt;
    // Control goes both as the flag 0x1000 and as special key 4. Button 2 picks row 1, character
    // 99, the ASCII code of 'c'.
    return key(kKeys[button - 1].character, 0, true, kKeys[button - 1].trace, 0x1000, 4);
}

// 48 is ASCII '0', so 7 gives 55, '7'. There is no range check: callers pass 0 to 9.
KXAKeyItem KXATerminalKeys::numberKey(int number) { return key(static_cast<std::uint16_t>(48 + number), 0, false, ""); }

KXAKeyItem KXATerminalKeys::inputLanguageKey(const std::string& localisation) {
    // The names are compared exactly; any other spelling gets the last combination, Alt (8)
    // followed by Shift (5). "zh_CN" gives Control with a space (32).
    if (localisation == "ja") return key(0, 0, true, "", 0, 69);
    if (localisation == "zh_CN") return key(32, 0, true, "", 0, 4);
    if (localisation == "ko") return key(0, 0, true, "", 0, 53);
    auto item = key(0, 0, true, "", 0, 8);
    item.modifierChar2 = 5;
    return item;
}

KXAKeyItem KXATerminalKeys::inputLanguageKey() {
    const auto preferred = platform::Bundle::main().preferredLocalizations();
    return inputLanguageKey(preferred.empty() ? std::string() : preferred.front());
}
