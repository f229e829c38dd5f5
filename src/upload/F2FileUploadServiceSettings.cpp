/*
 * Reads upload settings as preference text and parses the size limit into a number. A stored
 * preference wins; without one, or once the preference manager has gone, the size key falls back
 * to its default and other keys to an empty string.
 */
#include "src/upload/F2FileUploadServiceSettings.h"

#include <cctype>
#include <limits>

#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

std::string F2FileUploadServiceSettings::userPrefValueForPrefKey(const std::string& key) const {
    if (const auto prefs = prefManager_.lock())
        if (auto value = prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(key, false))) return *value;
    if (key == kMaxSizeKey) return std::to_string(kDefaultMaxSize);
    return {};
}

std::int64_t F2FileUploadServiceSettings::maxSize() const { return maxSizeFromText(userPrefValueForPrefKey(kMaxSizeKey)); }

// Skips leading spaces, takes one optional sign and reads digits up to the first other character:
// " -12MB" gives -12, and text without digits gives 0. Numbers out of range are clamped to the
// nearest limit.
std::int64_t F2FileUploadServiceSettings::maxSizeFromText(const std::string& text) {
    auto at = text.begin();
    while (at != text.end() && std::isspace(static_cast<unsigned char>(*at))) ++at;
    bool negative = false;
    if (at != text.end() && (*at == '+' || *at == '-')) negative = *at++ == '-';
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; at != text.end() && *at >= '0' && *at <= '9'; ++at) {
        const int digit = *at - '0';
        // Accumulated on the sign's side, so the most negative number is read whole.
        if (negative) {
            if (value < (kMin + digit) / 10) return kMin;
            value = value * 10 - digit;
        } else {
            // Tested before multiplying, because signed overflow is undefined. The maximum ends in
            // 807: with all digits but the last read, a 7 still passes, while an 8 lowers the
            // quotient by one and returns kMax.
            if (value > (kMax - digit) / 10) return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}
