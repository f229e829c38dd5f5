/*
 * Gathers the names under which the badge, MSG and ZQ notification choices are stored, and maps a
 * feature to the name of its sound setting. Code that reads and code that writes a setting share
 * these constants, so both reach the same entry.
 */
#pragma once

#include <cstdint>

#include "src/notificationsettings/F2ServiceNotificationsTypes.h"

// The device-specific preference keys of the notification settings model.
namespace F2NotificationSettingsKeys {

// These texts identify stored values. Changing one makes a value saved under the old text
// unreachable, so the setting would look as if it had never been made.
inline constexpr const char* kBadgeFunctionsKey = "notifications.badgeCountFunctions";
inline constexpr const char* kBadgeDurationKey = "notifications.badgeCountDuration";
inline constexpr const char* kMSGEnabledKey = "notifications.msg.filter.enabled";
inline constexpr const char* kMSGDeliveryKey = "notifications.msg.deliveryOption";
inline constexpr const char* kMSGSoundKey = "notifications.msg.newMessage.sound";
inline constexpr const char* kMSGRulesKey = "notifications.msg.filter.rules";
inline constexpr const char* kZQEnabledKey = "notifications.zq.filter.enabled";
inline constexpr const char* kZQDeliveryKey = "notifications.zq.deliveryOption";
inline constexpr const char* kZQChatRequestsKey = "notifications.zq.newChatRequests.filter.enabled";
inline constexpr const char* kZQTransientKey = "notifications.zq.newTransientMessages.filter.enabled";
inline constexpr const char* kZQPersistentKey = "notifications.zq.newPersistentMessages.filter.enabled";
inline constexpr const char* kZQSignoffKey = "notifications.zq.signoffWarning.filter.enabled";
inline constexpr const char* kZQChatRequestsSoundKey = "notifications.zq.newChatRequests.sound";
inline constexpr const char* kZQTransientSoundKey = "notifications.zq.newTransientMessages.sound";
inline constexpr const char* kZQPersistentSoundKey = "notifications.zq.newPersistentMessages.sound";
inline constexpr const char* kZQSignoffSoundKey = "notifications.zq.signoffWarning.sound";
inline constexpr const char* kZQRulesKey = "notifications.zq.filter.rules";
// Separate from kZQRulesKey, so the two sets of rules do not overwrite each other.
inline constexpr const char* kZQRoomRulesKey = "notifications.zq.newPersistentMessages.filter.rules";


// Expects exactly one feature. Several features combined into one number match no case and give
// nullptr, as does a feature without a sound, so check the result before using it as a key.
inline const char* soundKeyForFeature(std::uint32_t feature) {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return kMSGSoundKey;
        case F2ServiceNotificationsFeatureZQNewChatRequest: return kZQChatRequestsSoundKey;
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return kZQTransientSoundKey;
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return kZQPersistentSoundKey;
        case F2ServiceNotificationsFeatureZQSignOffWarning: return kZQSignoffSoundKey;
        default: return nullptr;
    }
}

}  // namespace F2NotificationSettingsKeys
