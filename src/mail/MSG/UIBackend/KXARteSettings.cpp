/*
 * Answers rich-text questions by combining a system version check with texts read from the
 * preference manager. Reads pass through valueOf into small rule functions that turn missing or
 * unknown text into a default. The watchers follow the same keys but hold the stored text as it
 * is, without the device check or the defaults, so their value can differ from what the getters
 * here report.
 */
#include "src/mail/MSG/UIBackend/KXARteSettings.h"

#include <json/json.h>

#include "platform/app/Device.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSG/UIBackend/KXAPreferenceSettingWatcher.h"

namespace {

// A null manager reads the same as a preference with no value, so callers fall back to their
// defaults. The false flag must match the one used by the setter and the watchers, or they would
// address different keys.
std::optional<std::string> valueOf(const std::shared_ptr<KXATarvoPrefManager>& manager, const std::string& key) {
    if (!manager) return std::nullopt;
    return manager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(key, false));
}

}  // namespace

// Major version 6 passes, 5 does not.
bool KXARteSettings::isDeviceCapableOfRichText() { return F2DeviceSystemMajorVersion() > 5; }

bool KXARteSettings::boolFromValue(const std::optional<std::string>& value, bool defaultValue) {
    // An empty optional equals neither text, so it needs no check of its own. The match is exact:
    // "yes" or "1" yields defaultValue.
    if (value == "NO") return false;
    if (value == "YES") return true;
    return defaultValue;
}

MSG::RteDwnLoadType KXARteSettings::downloadModeFromValue(const std::optional<std::string>& value) {
    if (value == "ALL") return MSG::RTE_ALL;
    if (value == "HTML_PREFERRED") return MSG::RTE_HTML_PREFERRED;
    // Missing or unrecognised text ends here, so the richer modes need an explicit stored value.
    return MSG::RTE_PLAIN_ONLY;
}

bool KXARteSettings::getBoolFromPrefManager(const std::shared_ptr<KXATarvoPrefManager>& manager,
                                            const std::string& key, bool defaultValue) {
    return boolFromValue(valueOf(manager, key), defaultValue);
}

bool KXARteSettings::isRichTextEnabled(const std::shared_ptr<KXATarvoPrefManager>& manager) {
    // On by default: with nothing stored a capable device gives true, while an incapable one gives
    // false even if "YES" is stored.
    return isDeviceCapableOfRichText() && getBoolFromPrefManager(manager, kEnabledKey, true);
}

bool KXARteSettings::isRichTextShowOptions(const std::shared_ptr<KXATarvoPrefManager>& manager) {
    // The default is the opposite of the switch above: options stay hidden until "YES" is stored.
    return isDeviceCapableOfRichText() && getBoolFromPrefManager(manager, kShowOptionsKey, false);
}

MSG::RteDwnLoadType KXARteSettings::getMessageDownloadMode(const std::shared_ptr<KXATarvoPrefManager>& manager) {
    if (!isDeviceCapableOfRichText()) return MSG::RTE_PLAIN_ONLY;
    return downloadModeFromValue(valueOf(manager, kDownloadModeKey));
}

void KXARteSettings::setRichTextEnabled(bool enabled, const std::shared_ptr<KXATarvoPrefManager>& manager) {
    // Writes exactly the two texts boolFromValue recognises. There is no device check here, so the
    // choice is stored even where isRichTextEnabled keeps returning false. A null manager drops
    // the write.
    if (manager) manager->setValueForKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(kEnabledKey, false), enabled ? "YES" : "NO");
}

bool KXARteSettings::extractDisplayInHTMLPrefFromMessagePrefsJson(const std::optional<std::string>& text) {
    // No text or an incapable device gives true without a warning.
    if (!text || !isDeviceCapableOfRichText()) return true;
    Json::Value value;
    std::string error;
    // A parse failure logs its error and then also reaches the general warning below. The isObject
    // test must come before isMember, which JsonCpp does not allow on, for instance, an array;
    // such input also ends in true.
    if (!MSG::JsonRead::parse(*text, value, error)) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "KXARTeSettings: Failed to deserialised message prefs - got error %s\n",
                   error.c_str());
    } else if (value.isObject() && value.isMember("HTMLMessageDisplayV2")) {
        return MSG::JsonRead::boolean(value["HTMLMessageDisplayV2"]);
    }
    KXLOG_WARN(KXConsoleCategory::MESSAGE, "KXARTeSettings: Failed to retrieve DisplayInHTML prefs - defaulting to YES");
    return true;
}

std::string KXARteSettings::F2KVSKeyNameForDevice() {
    // The kind of device, not its machine identifier: a tablet keeps its own key whatever model it is.
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // Any idiom other than Pad gets the iPhone key.
    return std::string("F2KVS-") + (pad ? "iPad" : "iPhone") + ".MSGRTLocalUserPrefsContext";
}

std::shared_ptr<KXAPreferenceSettingWatcher> KXARteSettings::newWatcherForDownloadMode(
    const std::shared_ptr<KXATarvoPrefManager>& manager) {
    return KXAPreferenceSettingWatcher::initWithPrefManager(manager, kDownloadModeKey);
}

std::shared_ptr<KXAPreferenceSettingWatcher> KXARteSettings::newWatcherForRteEnabledSetting(
    const std::shared_ptr<KXATarvoPrefManager>& manager) {
    return KXAPreferenceSettingWatcher::initWithPrefManager(manager, kEnabledKey);
}

std::shared_ptr<KXAPreferenceSettingWatcher> KXARteSettings::newWatcherForRteVisibilitySetting(
    const std::shared_ptr<KXATarvoPrefManager>& manager) {
    // While nothing is stored the watcher's value is empty, whereas isRichTextShowOptions reports
    // false.
    return KXAPreferenceSettingWatcher::initWithPrefManager(manager, kShowOptionsKey);
}
