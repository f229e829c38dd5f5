#include "src/foundation/kxcpplib/NumUtil.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace NumUtil {

bool isInteger(const std::string& text) {
    // Read as strtol would (white space, sign, digits), but stop counting once the value leaves
    // the 32-bit range, so no width of `long` matters.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    bool inRange = true;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (inRange) {
            magnitude = magnitude * 10 + (text[i] - '0');
            if (magnitude > limit) inRange = false;
        }
    }
    if (i == firstDigit || i != n || !inRange) return false;
    return negative ? magnitude <= limit : magnitude < limit;
}

int textToInteger(const std::string& text) {
    if (!isInteger(text)) return 0;
    // isInteger has checked form and range, so this cannot fail.
    std::size_t i = 0;
    while (std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

}  // namespace NumUtil
