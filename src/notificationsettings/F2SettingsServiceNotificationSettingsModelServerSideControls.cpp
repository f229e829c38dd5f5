// What the service lets a user choose: fixed answers of this build, and controls the service sets
// in the user's synced preferences, which a device may override from its user defaults. Nothing
// is kept: every answer is read afresh.
#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

// While this default is on, a control's own override key decides and its synced preference is not
// consulted.
constexpr const char* kOverridesKey = "iosSettingsNotificationsUI-EnableOverrides2";

}  // namespace

bool Model::overrideDefault(const char* key) const { return platform::UserDefaults::standard().boolValue(key); }

// Settles one control from two sources. The base is a ceiling: neither the override nor the
// preference can turn on a control whose base is false. With overrides on, the control's key true
// and the base false, the answer is false.
bool Model::badgeControl(bool base, const char* overrideKey, const char* preference) const {
    const bool overrideValue = overrideDefault(overrideKey);
    if (overrideDefault(kOverridesKey)) return overrideValue && base;
    const auto prefs = prefManager();
    const auto text = prefs ? prefs->valueForPrefKey({preference, true}) : std::nullopt;
    // A missing preference manager and an unset preference both end here, so without overrides a
    // control stays off until the service has set it.
    if (!text) return false;
    return flagFromText(*text) && base;
}

bool Model::serverCoreBadgeCountsMSGEnabled() const {
    return badgeControl(serverCoreBadgeCountsEnabled() && serverMSGNotificationsEnabled(),
                        "iosSettingsNotificationsUI-EnableBadgeCountsMSG2", "ios.notifications.ui.core.msgBadgeCounts");
}

bool Model::serverCoreBadgeCountsZQEnabled() const {
    return badgeControl(serverCoreBadgeCountsEnabled() && serverZQNotificationsEnabled(),
                        "iosSettingsNotificationsUI-EnableBadgeCountsZQ2", "ios.notifications.ui.core.zqBadgeCounts");
}

// The base is made of the finished ZQ and MSG answers, so overrides act on two levels: with
// overrides on and both of those keys off, the activity count is off whatever its own key says.
// One of the two being on is enough.
bool Model::serverCoreBadgeCountsActivityEnabled() const {
    const bool base = serverCoreBadgeCountsZQEnabled() || serverCoreBadgeCountsMSGEnabled();
    return badgeControl(base, "iosSettingsNotificationsUI-EnableBadgeCountsActivity2",
                        "ios.notifications.ui.core.badgeCountActivity");
}

// The constant base leaves the override or the preference alone to decide.
bool Model::serverMSGReplyNotificationsEnabled() const {
    return badgeControl(true, "iosSettingsNotificationsUI-EnableMSGReplyNotifications2",
                        "ios.notifications.ui.msg.replyNotifications");
}

// Device overrides do not reach the delivery levels. Without a manager or a value the level is 1.
std::int64_t Model::serverMSGDeliveryOptionMaxLevel() const {
    const auto prefs = prefManager();
    const auto text = prefs ? prefs->valueForPrefKey({"compliance.notifications.msg.deliveryOption", false}) : std::nullopt;
    return text ? numberFromText(*text) : 1;
}

std::int64_t Model::serverZQDeliveryOptionMaxLevel() const {
    const auto prefs = prefManager();
    const auto text = prefs ? prefs->valueForPrefKey({"compliance.notifications.zq.deliveryOption", false}) : std::nullopt;
    return text ? numberFromText(*text) : 1;
}

// An unknown id counts as switched off, which also keeps it out of the shared theme worked out by
// commonThemeTagForApp().
bool Model::serverFeatureEnabled(std::uint32_t feature) const {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return serverMSGNewMessagesEventEnabled();
        case F2ServiceNotificationsFeatureZQNewChatRequest: return serverZQNewChatInviteEventEnabled();
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return serverZQNewChatMessageEventEnabled();
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return serverZQNewPChatMessageEventEnabled();
        case F2ServiceNotificationsFeatureZQSignOffWarning: return serverZQSignOffWarningEventEnabled();
        default: return false;
    }
}
