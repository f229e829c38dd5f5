#include "src/theme/core/mobcmn/Utf8String.h"

#include <cstddef>

namespace KestrolanLP::mobcmn {

namespace {

// The length of the well-formed sequence at `at`, or 0 when it is ill-formed (the ranges of the
// second byte exclude overlong forms, surrogates and values past U+10FFFF).
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto inRange = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return inRange(at + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(at + 1, low, high) && inRange(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(at + 1, low, high) && inRange(at + 2, 0x80, 0xBF) && inRange(at + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

}  // namespace

bool Utf8String::recover(std::string& text) {
    std::size_t read = 0;
    std::size_t write = 0;
    while (read < text.size()) {
        std::size_t length = sequenceLength(text, read);
        if (length == 0) {
            ++read;  // drop one byte; what follows is looked at afresh
            continue;
        }
        for (std::size_t i = 0; i < length; ++i) text[write++] = text[read++];
    }
    bool removed = write != text.size();
    text.resize(write);
    return removed;
}

}  // namespace KestrolanLP::mobcmn
