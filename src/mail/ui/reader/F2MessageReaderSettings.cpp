/*
 * Reads mail settings for the reader and registers observers for their changes. Getters go through
 * one lookup that yields the store only when it holds the key, so an unset key gives false for the
 * two switches and 13 for the font size. Nothing is cached here; sizes read from the store and
 * sizes taken from a synced context pass through the same clamp.
 */
#include "src/mail/ui/reader/F2MessageReaderSettings.h"

#include <algorithm>
#include <cmath>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/User/F2UserContext.h"

namespace {

std::shared_ptr<F2SettingsStore> storeWith(const std::shared_ptr<F2UserContext>& context, const char* key) {
    auto store = context ? context->msgSettingsStore() : nullptr;
    // A store lacking the key counts as no store, so callers cannot mistake an unset key for a
    // stored value.
    return store && store->hasValueForSettingKey(key) ? store : nullptr;
}

}  // namespace

bool F2MessageReaderSettings::htmlMessageDisplay(const std::shared_ptr<F2UserContext>& context) {
    const auto store = storeWith(context, kHTMLMessageDisplayV2);
    return store && store->boolForSettingKey(kHTMLMessageDisplayV2);
}

float F2MessageReaderSettings::bodyFontSize(const std::shared_ptr<F2UserContext>& context) {
    const auto store = storeWith(context, kBodyFontSize);
    return store ? clampBodyFontSize(store->floatForSettingKey(kBodyFontSize)) : kDefaultBodyFontSize;
}

bool F2MessageReaderSettings::omitForwardingDetails(const std::shared_ptr<F2UserContext>& context) {
    const auto store = storeWith(context, kOmitForwardingDetails);
    return store && store->boolForSettingKey(kOmitForwardingDetails);
}

void F2MessageReaderSettings::observeBodyFontSize(const std::shared_ptr<F2UserContext>& context,
                                                  const std::shared_ptr<F2KeyValueStoreDelegate>& observer) {
    // Asks for the store directly, not through storeWith, so an observer can register before the
    // key has a value. With no store, nothing is registered and the caller is not told.
    if (const auto store = context ? context->msgSettingsStore() : nullptr) store->addObserver(observer, kBodyFontSize);
}

void F2MessageReaderSettings::observeHtmlMessageDisplay(const std::shared_ptr<F2UserContext>& context,
                                                        const std::shared_ptr<F2KeyValueStoreDelegate>& observer) {
    if (const auto store = context ? context->msgSettingsStore() : nullptr) store->addObserver(observer, kHTMLMessageDisplayV2);
}

float F2MessageReaderSettings::clampBodyFontSize(float size) {
    // The value is synced from other devices: a page is never sized outside what the setting offers.
    if (!std::isfinite(size)) return kDefaultBodyFontSize;
    // NaN would pass through clamp unchanged, hence the test above. Infinity gives 13 too, not 21,
    // while 40 gives 21 and 5 gives 12.
    return std::clamp(size, kMinBodyFontSize, kMaxBodyFontSize);
}

std::optional<float> F2MessageReaderSettings::syncedBodyFontSize(const std::shared_ptr<const F2KeyValueStoreContext>& updated) {
    if (!updated) return std::nullopt;
    const auto& value = updated->objectForKey(kBodyFontSize);
    if (!value.isNumber()) return std::nullopt;
    return clampBodyFontSize(static_cast<float>(value.doubleValue(kDefaultBodyFontSize)));
}
