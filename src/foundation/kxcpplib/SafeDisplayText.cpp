/*
 * Turns outside text into displayable text one character at a time. sanitize decodes a character,
 * turns it into the piece to be shown and appends that piece while the character budget lasts; the
 * decoder reports how many bytes it used, and that alone moves the loop forward. isValidUtf8
 * shares no code with this path and stops at the first fault, yet it accepts the same sequences
 * that the decoder does.
 */
#include "src/foundation/kxcpplib/SafeDisplayText.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr char32_t kSafeDisplayReplacement = 0xFFFD;
constexpr std::string_view kSafeDisplayEllipsis = "\xE2\x80\xA6";  // U+2026

// Decodes one UTF-8 character at `text[at]`; on an invalid or cut sequence answers U+FFFD and a
// length of one byte, so that the next byte is looked at on its own.
char32_t safeDisplayDecode(std::string_view text, std::size_t at, std::size_t& length) {
    // char may be signed, so each byte goes through uint8_t; otherwise 0xE2 would turn negative
    // and pass for ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t need = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
        return kSafeDisplayReplacement;  // continuation byte, overlong lead, or past U+10FFFF
    }
    // The lead needs `need` more bytes after it: E2 82 at the end leaves 2 bytes with a need of 2,
    // so it is refused before anything past the view is read.
    if (text.size() - at <= need) return kSafeDisplayReplacement;
    for (std::size_t i = 1; i <= need; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return kSafeDisplayReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The checks so far let through E0 80 80 (value 0, below 0x800) and ED A0 80 (the surrogate
    // U+D800), so the finished value is checked too.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kSafeDisplayReplacement;
    length = need + 1;
    return value;
}

bool safeDisplayReorders(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C || c == 0x2028 || c == 0x2029;
}

void safeDisplayAppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What `c` is shown as: the character itself, or an escape of plain ASCII.
std::string safeDisplayPiece(char32_t c) {
    std::string piece;
    char escaped[12];
    if (c == '\n') return "\\n";
    if (c == '\r') return "\\r";
    if (c == '\t') return "\\t";
    if (c == '\\') return "\\\\";
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
        return escaped;
    }
    if ((c >= 0x80 && c <= 0x9F) || safeDisplayReorders(c)) {
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
        return escaped;
    }
    safeDisplayAppendUtf8(piece, c);
    return piece;
}

}  // namespace

std::string SafeDisplayText::sanitize(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    out.reserve(text.size() < maxCharacters ? text.size() : maxCharacters);
    std::size_t shown = 0;             // characters in `out`
    std::size_t lastFitting = 0;       // length of `out` while it still left room for the ellipsis
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = safeDisplayDecode(text, at, length);
        at += length;
        const std::string piece = safeDisplayPiece(c);
        // Counts characters, not bytes: U+202E escapes to six, while U+00E9 takes two bytes but
        // counts as one. For a non-ASCII character, a backslash at the front can only mean an
        // escape.
        const std::size_t pieceCharacters = (c < 0x80 || piece.front() == '\\') ? piece.size() : 1;
        if (shown + pieceCharacters > maxCharacters) {
            if (maxCharacters == 0) return {};
            // With a limit of 3, "abcd" has a lastFitting of 2 when the d does not fit, which
            // gives "ab…"; "abc" fits exactly and does not get here.
            out.resize(lastFitting);
            out += kSafeDisplayEllipsis;
            return out;
        }
        out += piece;
        shown += pieceCharacters;
        if (shown + 1 <= maxCharacters) lastFitting = out.size();
    }
    return out;
}

bool SafeDisplayText::isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        // Only the second byte has a narrower range after some leads: E0 starts at A0 (U+0800), ED
        // ends at 9F (U+D7FF), F0 starts at 90 (U+10000), F4 ends at 8F (U+10FFFF). This rejects
        // overlong forms and surrogates without building the value.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}
