/*
 * Maps sort order numbers to the texts kept in the settings store and back, and reads both chat
 * orders through one shared lookup. Each getter passes its key and fallback to read, which sends
 * the fallback's text along as the default and turns the answer back into a number.
 */
#include "src/chat/app/F2SettingsBasedChatSortOrderProvider.h"

#include <array>

#include "src/settings/F2Settings/F2SettingsStore.h"

namespace {
// A text's index is its sort order number in both directions, so moving an entry changes what a
// stored text means: "ByActivityOldestFirst" is 3.
constexpr std::array<const char*, 6> kTexts = {
    "ByNameAlphabetically",      "ByNameReverseAlphabetically", "ByActivityNewestFirst",
    "ByActivityOldestFirst",     "ByCreationTimeNewestFirst",   "ByCreationTimeOldestFirst",
};
}  // namespace

std::int32_t F2SettingsBasedChatSortOrderProvider::sortOrderFromString(const std::string& text) {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (text == kTexts[i]) return static_cast<std::int32_t>(i);
    return F2ChatListSortOrderByNameAlphabetically;
}

const char* F2SettingsBasedChatSortOrderProvider::stringFromSortOrder(std::int32_t order) {
    return order >= 0 && order < static_cast<std::int32_t>(kTexts.size()) ? kTexts[static_cast<std::size_t>(order)] : kTexts[0];
}

std::int32_t F2SettingsBasedChatSortOrderProvider::read(const char* key, std::int32_t fallback) const {
    const auto description = platform::Value::dictionary({{F2SettingsStore::kDataStoreKey, key},
                                                          {F2SettingsStore::kDataStoreContextKey, kContext},
                                                          {F2SettingsStore::kDefaultValueKey, stringFromSortOrder(fallback)}});
    if (!m_settingsStore) return fallback;
    const auto value = m_settingsStore->enumerationForSettingDictionary(description);
    // A non-string answer gives the caller's fallback, but an unrecognised string gives the
    // by-name order, even for the transient key.
    return value.isString() ? sortOrderFromString(value.stringValue()) : fallback;
}

std::int32_t F2SettingsBasedChatSortOrderProvider::transientChatSortOrder() const {
    return read(kTransientKey, F2ChatListSortOrderByActivityNewestFirst);
}

std::int32_t F2SettingsBasedChatSortOrderProvider::persistentChatSortOrder() const {
    return read(kPersistentKey, F2ChatListSortOrderByNameAlphabetically);
}
