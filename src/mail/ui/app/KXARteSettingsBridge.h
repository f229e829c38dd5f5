#pragma once

#include <memory>
#include <string>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"

class F2SettingsStore;
class KXATarvoPrefManager;

// Mirrors the two rich-text preferences into the mail settings as the switches the settings
// screen shows ("RteModeEnabled", "RteModeVisibilityEnabled"), and writes a switch the user turns
// back to the rich-text preference. A preference changed elsewhere reaches the switches at the
// next `setRteSettingStoreSettingsFromTarvoPrefValues`.
class KXARteSettingsBridge : public F2KeyValueStoreDelegate, public std::enable_shared_from_this<KXARteSettingsBridge> {
public:
    static constexpr const char* kRteModeEnabled = "RteModeEnabled";
    static constexpr const char* kRteModeVisibilityEnabled = "RteModeVisibilityEnabled";

    // Observes the store's "RteModeEnabled" (held weakly by the store).
    static std::shared_ptr<KXARteSettingsBridge> initWithSetting(std::shared_ptr<F2SettingsStore> store,
                                                                 std::shared_ptr<KXATarvoPrefManager> prefManager);
    KXARteSettingsBridge(std::shared_ptr<F2SettingsStore> store, std::shared_ptr<KXATarvoPrefManager> prefManager);

    // Each switch that differs from its preference takes the preference's value, the rich-text
    // switch first.
    void setRteSettingStoreSettingsFromTarvoPrefValues();
    // The settings screen hides the rich-text options.
    static void hideRichTextOptions(const std::shared_ptr<F2SettingsStore>& store);

    const std::shared_ptr<F2SettingsStore>& msgSettingsSubStore() const { return msgSettingsSubStore_; }
    const std::shared_ptr<KXATarvoPrefManager>& prefManager() const { return prefManager_; }

    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    void keyValueChangedLocally(F2KeyValueStore& store, const std::string& contextName) override;

private:
    // The switch, where it differs from the preference, is written to the preference.
    void updateTarvoPreferencesAfterSettingStoreChanged();

    std::shared_ptr<F2SettingsStore> msgSettingsSubStore_;
    std::shared_ptr<KXATarvoPrefManager> prefManager_;
};
