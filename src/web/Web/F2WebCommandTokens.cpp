#include "src/web/Web/F2WebCommandTokens.h"

#include <cctype>

namespace {

bool tokensHavePrefix(const std::string& token, const char* prefix, std::size_t minimum) {
    if (token.size() < minimum) return false;
    for (std::size_t i = 0; prefix[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(token[i])) != prefix[i]) return false;
    return true;
}

int tokensHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool F2WebCommandTokens::isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 6) {
            extra = 1, code = c & 0x1F;
        } else if ((c >> 4) == 14) {
            extra = 2, code = c & 0x0F;
        } else if ((c >> 3) == 30) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> F2WebCommandTokens::textFromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = tokensHexDigit(hex[i]);
        const int low = tokensHexDigit(hex[i + 1]);
        if (high < 0 || low < 0) break;
        bytes += static_cast<char>(high * 16 + low);
    }
    if (!isValidUtf8(bytes)) return std::nullopt;
    return bytes;
}

bool F2WebCommandTokens::hasPackageToken(const std::vector<std::string>& tokens) {
    for (const auto& token : tokens)
        if (tokensHavePrefix(token, "packagename:", 13)) return true;
    return false;
}

F2WebCommandTokens F2WebCommandTokens::parse(const std::vector<std::string>& tokens) {
    F2WebCommandTokens result;
    for (const auto& token : tokens) {
        if (tokensHavePrefix(token, "packagename:", 13))
            result.packageName = textFromHex(token.substr(12));
        else if (tokensHavePrefix(token, "filename:", 10))
            result.filename = textFromHex(token.substr(9));
        else if (tokensHavePrefix(token, "data:", 6))
            result.data = textFromHex(token.substr(5));
    }
    return result;
}
