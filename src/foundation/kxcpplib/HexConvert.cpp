#include "src/foundation/kxcpplib/HexConvert.h"

#include "src/foundation/kxcpplib/KXException.h"

namespace Kestrolan::HexConvert {

namespace {

constexpr char kHexConvertDigits[] = "0123456789abcdef";

int hexConvertDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

std::string hexString(const unsigned char* bytes, std::size_t length, bool asBlob) {
    std::string text;
    text.reserve(length * 2 + 10);
    if (asBlob) text += "x'";
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(kHexConvertDigits[bytes[i] >> 4]);
        text.push_back(kHexConvertDigits[bytes[i] & 0x0f]);
    }
    if (asBlob) text += "'";
    return text;
}

std::string hexString(const std::string& bytes, bool asBlob) {
    return hexString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), asBlob);
}

std::string fromHexString(const std::string& text) {
    std::size_t begin = 0;
    std::size_t count = text.size();
    if (text.size() >= 4 && text[0] == 'x' && text[1] == '\'' && text.back() == '\'') {
        begin = 2;
        count = text.size() - 3;
    }
    if (count % 2 != 0) {
        throw KXException("/HexConvert.cpp:" + std::to_string(__LINE__) + ":Bad hex string size failed to decode");
    }
    std::string bytes;
    bytes.reserve(count / 2);
    for (std::size_t i = begin; i < begin + count; i += 2) {
        bytes.push_back(static_cast<char>((hexConvertDigitValue(text[i]) << 4) | hexConvertDigitValue(text[i + 1])));
    }
    return bytes;
}

}  // namespace Kestrolan::HexConvert
