#include "src/foundation/kxcpplib/Base64.h"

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

std::string encode(const unsigned char* bytes, std::size_t length) {
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        const unsigned a = bytes[i];
        const bool hasB = i + 1 < length;
        const bool hasC = i + 2 < length;
        const unsigned b = hasB ? bytes[i + 1] : 0;
        const unsigned c = hasC ? bytes[i + 2] : 0;
        text.push_back(encode(static_cast<int>(a >> 2)));
        text.push_back(encode(static_cast<int>(((a << 4) & 0x30) | (b >> 4))));
        text.push_back(hasB ? encode(static_cast<int>(((b << 2) & 0x3c) | (c >> 6))) : '=');
        text.push_back(hasC ? encode(static_cast<int>(c & 0x3f)) : '=');
    }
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
