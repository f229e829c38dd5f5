/*
 * Turns a typed character into the key code and Shift state that produce it. Line ends, tab, space
 * and backspace are answered from the named constants, everything else by a linear search of the
 * table.
 */
#include "src/terminal/Keys/KXAMacKeyCodes.h"

#include <string_view>

namespace {

// Unshifted and shifted characters of the US layout, by key code (0 marks a code with none).
struct KeyRow {
    std::uint16_t code;
    char plain;
    char shifted;
};

// Codes follow key positions, not the alphabet, so they cannot be computed from the character.
// Each character stands in one row only, so the search order does not affect the result.
constexpr KeyRow kRows[] = {
    {0x00, 'a', 'A'}, {0x01, 's', 'S'}, {0x02, 'd', 'D'}, {0x03, 'f', 'F'}, {0x04, 'h', 'H'}, {0x05, 'g', 'G'},
    {0x06, 'z', 'Z'}, {0x07, 'x', 'X'}, {0x08, 'c', 'C'}, {0x09, 'v', 'V'}, {0x0B, 'b', 'B'}, {0x0C, 'q', 'Q'},
    {0x0D, 'w', 'W'}, {0x0E, 'e', 'E'}, {0x0F, 'r', 'R'}, {0x10, 'y', 'Y'}, {0x11, 't', 'T'}, {0x12, '1', '!'},
    {0x13, '2', '@'}, {0x14, '3', '#'}, {0x15, '4', '$'}, {0x16, '6', '^'}, {0x17, '5', '%'}, {0x18, '=', '+'},
    {0x19, '9', '('}, {0x1A, '7', '&'}, {0x1B, '-', '_'}, {0x1C, '8', '*'}, {0x1D, '0', ')'}, {0x1E, ']', '}'},
    {0x1F, 'o', 'O'}, {0x20, 'u', 'U'}, {0x21, '[', '{'}, {0x22, 'i', 'I'}, {0x23, 'p', 'P'}, {0x25, 'l', 'L'},
    {0x26, 'j', 'J'}, {0x27, '\'', '"'}, {0x28, 'k', 'K'}, {0x29, ';', ':'}, {0x2A, '\\', '|'}, {0x2B, ',', '<'},
    {0x2C, '/', '?'}, {0x2D, 'n', 'N'}, {0x2E, 'm', 'M'}, {0x2F, '.', '>'}, {0x32, '`', '~'},
};

}  // namespace

std::optional<KXAKeyStroke> KXAMacKeyCodes::strokeForCharacter(char32_t character) {
    if (character == '\n' || character == '\r') return KXAKeyStroke{kReturn, 0};
    if (character == '\t') return KXAKeyStroke{kTab, 0};
    if (character == ' ') return KXAKeyStroke{kSpace, 0};
    if (character == '\b') return KXAKeyStroke{kDelete, 0};
    for (const auto& row : kRows) {
        // The cast through unsigned char prevents sign extension where char is signed. 'A' fails
        // here on the first row and matches its shifted column below, giving code 0x00 with 0x200.
        if (static_cast<char32_t>(static_cast<unsigned char>(row.plain)) == character) return KXAKeyStroke{row.code, 0};
        if (static_cast<char32_t>(static_cast<unsigned char>(row.shifted)) == character) return KXAKeyStroke{row.code, kShift};
    }
    return std::nullopt;
}
