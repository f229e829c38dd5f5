/*
 * Copies the rich-text preferences into the store on request, and copies the enabled switch back
 * when the store reports a change. Both directions compare before they write, so an update from
 * one side finds equal values on the other and goes no further.
 */
#include "src/mail/ui/app/KXARteSettingsBridge.h"

#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/settings/F2Settings/F2SettingsStore.h"

std::shared_ptr<KXARteSettingsBridge> KXARteSettingsBridge::initWithSetting(std::shared_ptr<F2SettingsStore> store,
                                                                            std::shared_ptr<KXATarvoPrefManager> prefManager) {
    // Observing needs the shared pointer, which doesn't exist until construction ends, so a bridge
    // built by the constructor alone isn't registered.
    auto bridge = std::make_shared<KXARteSettingsBridge>(std::move(store), std::move(prefManager));
    if (bridge->msgSettingsSubStore_) bridge->msgSettingsSubStore_->addObserver(bridge, kRteModeEnabled);
    return bridge;
}

KXARteSettingsBridge::KXARteSettingsBridge(std::shared_ptr<F2SettingsStore> store,
                                           std::shared_ptr<KXATarvoPrefManager> prefManager)
    : msgSettingsSubStore_(std::move(store)), prefManager_(std::move(prefManager)) {}

void KXARteSettingsBridge::setRteSettingStoreSettingsFromTarvoPrefValues() {
    const auto& store = msgSettingsSubStore_;
    if (!store) return;
    // Both preferences are read before the first write, since that write may call back into this
    // bridge. With the preference on and the switch off, the switch is set, and a callback then
    // sees true on both sides.
    const bool enabled = KXARteSettings::isRichTextEnabled(prefManager_);
    const bool shown = KXARteSettings::isRichTextShowOptions(prefManager_);
    if (store->boolForSettingKey(kRteModeEnabled) != enabled) store->setBoolForSettingKey(enabled, kRteModeEnabled);
    if (store->boolForSettingKey(kRteModeVisibilityEnabled) != shown)
        store->setBoolForSettingKey(shown, kRteModeVisibilityEnabled);
}

// Changes the store alone; the preference stays, so the next copy from the preferences can show
// the options again.
void KXARteSettingsBridge::hideRichTextOptions(const std::shared_ptr<F2SettingsStore>& store) {
    if (store) store->setBoolForSettingKey(false, kRteModeVisibilityEnabled);
}

void KXARteSettingsBridge::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) {
    updateTarvoPreferencesAfterSettingStoreChanged();
}

void KXARteSettingsBridge::keyValueChangedLocally(F2KeyValueStore&, const std::string&) {
    updateTarvoPreferencesAfterSettingStoreChanged();
}

void KXARteSettingsBridge::updateTarvoPreferencesAfterSettingStoreChanged() {
    if (!msgSettingsSubStore_ || !prefManager_) return;
    // Any key of the mail settings' context lands here; only a switch that differs is written.
    const bool enabled = msgSettingsSubStore_->boolForSettingKey(kRteModeEnabled);
    // Only the enabled switch travels back; the visibility switch never reaches its preference
    // from here.
    if (enabled != KXARteSettings::isRichTextEnabled(prefManager_))
        KXARteSettings::setRichTextEnabled(enabled, prefManager_);
}
