#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"

class KXATarvoPrefManager;
class KXAPreferenceSettingWatcher;

// Rich-text mail settings held in the user's server-synced preferences, with their defaults and
// the device check.
class KXARteSettings {
public:
    KXARteSettings() = delete;
    static constexpr const char* kEnabledKey = "enable.msg.rte.enabledV3.ios";
    static constexpr const char* kShowOptionsKey = "enable.msg.rte.showOptions.ios";
    static constexpr const char* kDownloadModeKey = "enable.msg.rte.downloadModeV2.ios";

    static bool isDeviceCapableOfRichText();
    static bool getBoolFromPrefManager(const std::shared_ptr<KXATarvoPrefManager>& manager, const std::string& key,
                                       bool defaultValue);
    static bool isRichTextEnabled(const std::shared_ptr<KXATarvoPrefManager>& manager);
    static bool isRichTextShowOptions(const std::shared_ptr<KXATarvoPrefManager>& manager);
    static MSG::RteDwnLoadType getMessageDownloadMode(const std::shared_ptr<KXATarvoPrefManager>& manager);
    static void setRichTextEnabled(bool enabled, const std::shared_ptr<KXATarvoPrefManager>& manager);
    static bool extractDisplayInHTMLPrefFromMessagePrefsJson(const std::optional<std::string>& text);
    static std::string F2KVSKeyNameForDevice();
    // Watchers of the download mode, the rich-text switch and the options' visibility.
    static std::shared_ptr<KXAPreferenceSettingWatcher> newWatcherForDownloadMode(const std::shared_ptr<KXATarvoPrefManager>& manager);
    static std::shared_ptr<KXAPreferenceSettingWatcher> newWatcherForRteEnabledSetting(const std::shared_ptr<KXATarvoPrefManager>& manager);
    static std::shared_ptr<KXAPreferenceSettingWatcher> newWatcherForRteVisibilitySetting(const std::shared_ptr<KXATarvoPrefManager>& manager);

    // The rules over values already read (for callers and tests without a preference manager).
    static bool boolFromValue(const std::optional<std::string>& value, bool defaultValue);
    static MSG::RteDwnLoadType downloadModeFromValue(const std::optional<std::string>& value);
};
