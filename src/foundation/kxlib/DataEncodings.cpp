#include "src/foundation/kxlib/DataEncodings.h"

#include <cstdio>

#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/kxcpplib/HexConvert.h"

namespace DataEncodings {

namespace {

int dataEncodingsHexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

std::optional<platform::Data> dataFromBase64String(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Kestrolan::Base64::decode(text);
}

std::string base64EncodedString(const platform::Data& data) {
    return Kestrolan::Base64::encode(data.data(), data.size());
}

platform::Data dataWithHexString(const std::string& text) {
    platform::Data bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>((dataEncodingsHexValue(static_cast<unsigned char>(text[i])) << 4) |
                                                  dataEncodingsHexValue(static_cast<unsigned char>(text[i + 1]))));
    }
    return bytes;
}

std::string hexString(const platform::Data& data) {
    return Kestrolan::HexConvert::hexString(data.data(), data.size(), false);
}

std::string hexDumpWithWidth(const platform::Data& data, int width) {
    const std::size_t columns = width < 1 ? 1 : static_cast<std::size_t>(width);
    std::string dump;
    char cell[32];
    for (std::size_t lineStart = 0; lineStart < data.size(); lineStart += columns) {
        std::snprintf(cell, sizeof cell, "%08lx    ", static_cast<unsigned long>(lineStart));
        dump += cell;
        for (std::size_t column = 0; column < columns; ++column) {
            const std::size_t i = lineStart + column;
            if (i < data.size()) {
                std::snprintf(cell, sizeof cell, "%02x", data[i]);
                dump += cell;
            } else {
                dump += "  ";
            }
            if (column % 4 == 3) dump += ' ';
        }
        dump += "    ";
        for (std::size_t column = 0; column < columns; ++column) {
            const std::size_t i = lineStart + column;
            if (i >= data.size()) {
                dump += ' ';
            } else {
                dump += (data[i] >= 32 && data[i] <= 126) ? static_cast<char>(data[i]) : '.';
            }
        }
        dump += '\n';
    }
    return dump;
}

}  // namespace DataEncodings
