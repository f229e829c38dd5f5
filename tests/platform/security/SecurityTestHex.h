#pragma once

// Hex spelling of bytes, for the known-answer tables of these tests.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"

namespace security_test {

inline std::string hex(platform::security::ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xf];
    }
    return out;
}

inline platform::Data unhex(std::string_view text) {
    auto nibble = [](char c) -> std::uint8_t {
        if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
        throw std::invalid_argument("not hex");
    };
    platform::Data out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(nibble(text[i]) << 4 | nibble(text[i + 1])));
    return out;
}

inline platform::Data repeated(std::uint8_t byte, std::size_t count) { return platform::Data(count, byte); }

inline platform::Data bytes(std::string_view text) { return platform::Data(text.begin(), text.end()); }

}  // namespace security_test
