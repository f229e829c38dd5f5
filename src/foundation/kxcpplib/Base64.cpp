#include "src/foundation/kxcpplib/Base64.h"

#include <cstdint>

namespace Kestrolan::Base64 {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool base64IsKept(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

}  // namespace

char encode(int value) { return kBase64Alphabet[value & 0x3f]; }

int decode(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    return 63;
}

void encodeAppend(const unsigned char* bytes, std::size_t length, std::string& out) {
    if (length == 0) return;
    const std::size_t start = out.size();
    out.resize(start + encodedLength(length));
    char* text = out.data() + start;
    std::size_t i = 0;
    // Whole groups of three bytes: four table look-ups, no branch per character.
    for (; i + 3 <= length; i += 3) {
        const std::uint32_t group = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                    (static_cast<std::uint32_t>(bytes[i + 1]) << 8) | bytes[i + 2];
        text[0] = kBase64Alphabet[(group >> 18) & 0x3f];
        text[1] = kBase64Alphabet[(group >> 12) & 0x3f];
        text[2] = kBase64Alphabet[(group >> 6) & 0x3f];
        text[3] = kBase64Alphabet[group & 0x3f];
        text += 4;
    }
    if (i < length) {
        const bool hasB = i + 1 < length;
        const std::uint32_t group =
            (static_cast<std::uint32_t>(bytes[i]) << 16) | (hasB ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u);
        text[0] = kBase64Alphabet[(group >> 18) & 0x3f];
        text[1] = kBase64Alphabet[(group >> 12) & 0x3f];
        text[2] = hasB ? kBase64Alphabet[(group >> 6) & 0x3f] : '=';
        text[3] = '=';
    }
}

std::string encode(const unsigned char* bytes, std::size_t length) {
    std::string text;
    encodeAppend(bytes, length, text);
    return text;
}

std::string encode(const std::vector<unsigned char>& bytes) { return encode(bytes.data(), bytes.size()); }

std::vector<unsigned char> decode(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (base64IsKept(c)) kept.push_back(c);
    }
    while (kept.size() % 4 != 0) kept.push_back('A');

    std::vector<unsigned char> bytes;
    bytes.reserve(kept.size() / 4 * 3);
    for (std::size_t i = 0; i < kept.size(); i += 4) {
        const char c0 = kept[i], c1 = kept[i + 1], c2 = kept[i + 2], c3 = kept[i + 3];
        bytes.push_back(static_cast<unsigned char>((decode(c0) << 2) | (decode(c1) >> 4)));
        if (c2 != '=') bytes.push_back(static_cast<unsigned char>((decode(c1) << 4) | (decode(c2) >> 2)));
        if (c3 != '=') bytes.push_back(static_cast<unsigned char>((decode(c2) << 6) | decode(c3)));
    }
    return bytes;
}

}  // namespace Kestrolan::Base64
