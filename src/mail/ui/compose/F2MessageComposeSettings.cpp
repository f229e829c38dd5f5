/*
 * Reads and writes the compose settings through the user's settings store, asking first whether
 * the store describes the key. Keys it does not describe get fixed fallbacks from this code.
 */
#include "src/mail/ui/compose/F2MessageComposeSettings.h"

#include <algorithm>
#include <cmath>

#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/User/F2UserContext.h"

namespace {

bool defaultBool(const std::string& key) {
    using S = F2MessageComposeSettings;
    // The comparison is by text. A key not listed here falls back to false, so a new setting that
    // should start as on must be added.
    return key == S::kEmailModeEnabled || key == S::kIncludeOnCompose || key == S::kIncludeOnReply ||
           key == S::kSettingsReceived || key == S::kIncludeDeviceContacts;
}

}  // namespace

F2MessageComposeSettings::F2MessageComposeSettings(const std::shared_ptr<F2UserContext>& userContext)
    : store_(userContext ? userContext->msgSettingsStore() : nullptr) {}

bool F2MessageComposeSettings::described(const std::string& key) const {
    // This one null test covers the other methods, which touch store_ only after described() has
    // returned true.
    if (!store_) return false;
    const auto* description = store_->settingDescriptionDictionaries().find(key);
    return description && description->isDictionary();
}

bool F2MessageComposeSettings::boolForKey(const std::string& key) const {
    return described(key) ? store_->boolForSettingKey(key) : defaultBool(key);
}

std::string F2MessageComposeSettings::stringForKey(const std::string& key) const {
    if (!described(key)) return key == kSignature ? "Sent from my mobile" : "";
    const auto value = store_->objectForSettingKey(key);
    const auto* text = value.string();
    // A described key whose value is not a string gives an empty text, even for the signature; the
    // default signature is only for an undescribed key.
    return text ? *text : "";
}

float F2MessageComposeSettings::bodyFontSize() const {
    if (!described(kBodyFontSize)) return F2MessageReaderSettings::kDefaultBodyFontSize;
    return F2MessageReaderSettings::clampBodyFontSize(store_->floatForSettingKey(kBodyFontSize));
}

bool F2MessageComposeSettings::hasValueForKey(const std::string& key) const {
    return described(key) && store_->hasValueForSettingKey(key);
}

bool F2MessageComposeSettings::validOSForKey(const std::string& key) const {
    return described(key) && store_->validOSForSettingKey(key);
}

void F2MessageComposeSettings::setBoolForKey(bool value, const std::string& key) {
    if (described(key)) store_->setBoolForSettingKey(value, key);
}
