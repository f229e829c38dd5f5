/*
 * Reads and writes the mail settings, which the preference manager holds as text. A getter picks a
 * lookup by scope, converts the text with boolValue or integerValue and bounds the number where
 * needed; nothing is cached. Setters write through setDeviceValue, except for the recent
 * recipients, a JSON array kept under the user's key. The manager is held weakly and locked for
 * each access, so once it is gone reads fall to the defaults and writes do nothing.
 */
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace {

// Defaults are texts so that they take the same conversion as stored values. A key without an
// entry has no default and reads as false or 0. The table is built once, on first use.
const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> table = {
        {"default.msg.source", "-1"},
        {"default.msg.throttleRefreshHeader.ios", "60"},
        {"default.msg.attachment.upload.maxSize.ios", "15728640"},
        {"default.msg.deleteHoldTime.ios", "15"},
        {"default.msg.slidingWindow.size", "300"},
        {"default.msg.slidingWindow.prefetchPercentage", "20"},
    };
    return table;
}

// Pulls the value down to high first, then up to low: with 1 and 3600, 0 gives 1 and 9999 gives
// 3600.
std::int64_t clamp(std::int64_t value, std::int64_t low, std::int64_t high) { return std::max(low, std::min(high, value)); }

}  // namespace

std::shared_ptr<F2MessageServiceSettingsModel> F2MessageServiceSettingsModel::initWithTarvoPrefManager(
    const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    return std::make_shared<F2MessageServiceSettingsModel>(prefManager);
}

// The flags choose the scopes to ask, this device before the user. The default applies whichever
// scopes were asked.
std::optional<std::string> F2MessageServiceSettingsModel::lookUp(const std::string& key, bool device, bool user) const {
    // The locked pointer keeps the manager alive through both lookups.
    if (const auto manager = prefManager_.lock()) {
        if (device)
            if (auto value = manager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair(key, true))) return value;
        if (user)
            if (auto value = manager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair(key, false))) return value;
    }
    const auto found = defaults().find(key);
    if (found != defaults().end()) return found->second;
    return std::nullopt;
}

std::optional<std::string> F2MessageServiceSettingsModel::prefValueForPrefKey(const std::string& key) const {
    return lookUp(key, true, true);
}
std::optional<std::string> F2MessageServiceSettingsModel::userPrefValueForPrefKey(const std::string& key) const {
    return lookUp(key, false, true);
}
std::optional<std::string> F2MessageServiceSettingsModel::devicePrefValueForPrefKey(const std::string& key) const {
    return lookUp(key, true, false);
}

// Only the first character after blanks, one sign and zeros decides: "true", "-1" and "007" are
// true; "NO", "0" and "0.5" are false.
bool F2MessageServiceSettingsModel::boolValue(const std::optional<std::string>& text) {
    if (!text) return false;
    std::size_t i = 0;
    while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i]))) ++i;
    if (i < text->size() && ((*text)[i] == '+' || (*text)[i] == '-')) ++i;
    while (i < text->size() && (*text)[i] == '0') ++i;
    if (i >= text->size()) return false;
    const char c = (*text)[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Stops at the first character that is not a digit: " -42" gives -42, "15s" gives 15, "1.9" gives
// 1 and "abc" gives 0.
std::int64_t F2MessageServiceSettingsModel::integerValue(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::size_t i = 0;
    while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i]))) ++i;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '+' || (*text)[i] == '-')) negative = (*text)[i++] == '-';
    std::int64_t value = 0;
    for (; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
        // Tested before the multiplication, since signed overflow is undefined. At or below this
        // bound, value * 10 + 9 still fits.
        if (value > (INT64_MAX - 9) / 10) return negative ? INT64_MIN : INT64_MAX;  // saturates
        value = value * 10 + ((*text)[i] - '0');
    }
    // Cannot overflow, as value is never above INT64_MAX.
    return negative ? -value : value;
}

// Writes under the device key only. A getter that asks the user scope alone would not see the
// value, so the settings written through here are read with a lookup that includes the device.
void F2MessageServiceSettingsModel::setDeviceValue(const std::string& key, const std::string& value) {
    if (const auto manager = prefManager_.lock())
        manager->setValueForKeyDict(KXATarvoPrefPreferenceKeyPair(key, true).keyDict(), value, true);
}

bool F2MessageServiceSettingsModel::showMSGYSettings() const {
    return boolValue(prefValueForPrefKey("enable.msg.showMSGYSettings"));
}
// Has no default, so it is false until this device has a value; a user value is not consulted.
bool F2MessageServiceSettingsModel::useIndexForListing() const {
    return boolValue(devicePrefValueForPrefKey("default.msg.useIndexForListing.ios"));
}
void F2MessageServiceSettingsModel::setUseIndexForListing(bool value) {
    setDeviceValue("default.msg.useIndexForListing.ios", value ? "1" : "0");
}
bool F2MessageServiceSettingsModel::hasOldIndex() const { return boolValue(devicePrefValueForPrefKey("stat.msg.hasOldIndex")); }
void F2MessageServiceSettingsModel::setHasOldIndex(bool value) { setDeviceValue("stat.msg.hasOldIndex", value ? "1" : "0"); }
bool F2MessageServiceSettingsModel::pullToSearch() const { return boolValue(userPrefValueForPrefKey("enable.msg.pullToSearch")); }
bool F2MessageServiceSettingsModel::pullToWait() const { return boolValue(userPrefValueForPrefKey("enable.msg.pullToWait")); }
bool F2MessageServiceSettingsModel::enableModifyFolder() const {
    return boolValue(userPrefValueForPrefKey("enable.msg.modifyFolder.ios"));
}
bool F2MessageServiceSettingsModel::fetchHeaderWithContent() const {
    return boolValue(devicePrefValueForPrefKey("enable.msg.fetchHeaderWithContent.ios"));
}
int F2MessageServiceSettingsModel::throttleRefreshHeader() const {
    // Clamping comes before the cast, so a huge number cannot wrap in the int. Unset gives 60; "0"
    // or unreadable text gives 1.
    return static_cast<int>(clamp(integerValue(userPrefValueForPrefKey("default.msg.throttleRefreshHeader.ios")), 1, 3600));
}
std::int64_t F2MessageServiceSettingsModel::attachmentUploadMaxSize() const {
    // A negative number or a text without digits gives 0. There is no upper bound here.
    return std::max<std::int64_t>(0, integerValue(userPrefValueForPrefKey("default.msg.attachment.upload.maxSize.ios")));
}
bool F2MessageServiceSettingsModel::disableAttachWhenForwarding() const {
    return boolValue(userPrefValueForPrefKey("default.msg.disableAttachWhenForwarding.ios"));
}
int F2MessageServiceSettingsModel::deleteHoldTime() const {
    // Here 0 is a permitted result, unlike in throttleRefreshHeader.
    return static_cast<int>(clamp(integerValue(userPrefValueForPrefKey("default.msg.deleteHoldTime.ios")), 0, 3600));
}
int F2MessageServiceSettingsModel::source() const {
    // Bounded only to what an int holds, because negative values are valid: the default is -1.
    return static_cast<int>(clamp(integerValue(prefValueForPrefKey("default.msg.source")), INT32_MIN, INT32_MAX));
}
void F2MessageServiceSettingsModel::setSource(int value) { setDeviceValue("default.msg.source", std::to_string(value)); }
int F2MessageServiceSettingsModel::slidingWindowSize() const {
    const std::int64_t size = integerValue(prefValueForPrefKey("default.msg.slidingWindow.size"));
    // A size of 0, a negative one or unreadable text gives 300, not the nearest bound, while 9000
    // gives 5000.
    return size <= 0 ? 300 : static_cast<int>(std::min<std::int64_t>(size, 5000));
}
// Stores the number as given, and the getter bounds it: after storing 0 the getter returns 300.
void F2MessageServiceSettingsModel::setSlidingWindowSize(int value) {
    setDeviceValue("default.msg.slidingWindow.size", std::to_string(value));
}
int F2MessageServiceSettingsModel::slidingWindowPrefetchPercentage() const {
    // The default of 20 stands in only for a missing preference; an unreadable text gives 0, and
    // 150 gives 100.
    return static_cast<int>(clamp(integerValue(prefValueForPrefKey("default.msg.slidingWindow.prefetchPercentage")), 0, 100));
}
void F2MessageServiceSettingsModel::setSlidingWindowPrefetchPercentage(int value) {
    setDeviceValue("default.msg.slidingWindow.prefetchPercentage", std::to_string(value));
}
bool F2MessageServiceSettingsModel::showFilterBar() const { return boolValue(prefValueForPrefKey("pref.msg.ui.showFilterBar")); }
void F2MessageServiceSettingsModel::setShowFilterBar(bool value) {
    setDeviceValue("pref.msg.ui.showFilterBar", value ? "1" : "0");
}
bool F2MessageServiceSettingsModel::showHiddenTag() const {
    return boolValue(prefValueForPrefKey("default.msg.ui.showHiddenTag"));
}

std::vector<Json::Value> F2MessageServiceSettingsModel::recentRecipients() const {
    std::vector<Json::Value> out;
    Json::Value array;
    const auto text = userPrefValueForPrefKey("pref.msg.recentRecipients");
    // A missing preference, text that does not parse and JSON other than an array all give an
    // empty list.
    if (!text || !MSG::JsonRead::parse(*text, array) || !array.isArray()) return out;
    for (const Json::Value& record : array) {
        if (!record.isObject()) continue;  // only recipient records
        // Whole records are compared, so two that share an e-mail but differ in another member
        // both stay. The first of equal records keeps its place.
        if (std::find(out.begin(), out.end(), record) == out.end()) out.push_back(record);
    }
    return out;
}

// Merges the given records into the stored list instead of replacing it. Each goes to the front in
// turn, so the last one given ends up first: stored [A, B] with [C, B] given becomes [C, A, B],
// then [B, C, A].
void F2MessageServiceSettingsModel::setRecentRecipients(const std::vector<Json::Value>& recipients) {
    std::vector<Json::Value> recent = recentRecipients();
    for (const Json::Value& record : recipients) {
        // The older equal record must go before the insertion, or this would remove the new one
        // too.
        recent.erase(std::remove(recent.begin(), recent.end(), record), recent.end());
        recent.insert(recent.begin(), record);
    }
    // The list runs from latest to oldest, so cutting its end drops the oldest. The cap is applied
    // after the merge, so it counts the new records as well.
    if (recent.size() > kMaxRecentRecipients) recent.resize(kMaxRecentRecipients);
    Json::Value array(Json::arrayValue);
    for (auto& record : recent) array.append(std::move(record));
    Json::StreamWriterBuilder builder;
    // An empty indentation writes the array on one line.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // Written under the user key because recentRecipients asks only the user scope; setDeviceValue
    // would put the list where it is not read.
    if (const auto manager = prefManager_.lock())
        manager->setValueForKeyDict(KXATarvoPrefPreferenceKeyPair("pref.msg.recentRecipients", false).keyDict(),
                                    Json::writeString(builder, array), true);
}
