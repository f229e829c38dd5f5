#include "src/upload/F2FileUploadServiceSettings.h"

#include <charconv>

#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

std::string F2FileUploadServiceSettings::userPrefValueForPrefKey(const std::string& key) const {
    if (const auto prefs = prefManager_.lock())
        if (auto value = prefs->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(key, false))) return *value;
    if (key == kMaxSizeKey) return std::to_string(kDefaultMaxSize);
    return {};
}

std::int64_t F2FileUploadServiceSettings::maxSize() const {
    const std::string text = userPrefValueForPrefKey(kMaxSizeKey);
    std::int64_t value = 0;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && (*begin == ' ' || *begin == '\t')) ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    (void)end;
    if (error != std::errc() || value < 0) return 0;
    return value;
}
