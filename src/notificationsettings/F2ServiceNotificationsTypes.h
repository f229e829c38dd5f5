#pragma once

#include <cstdint>

// The numbers of the notification settings, shared by the model, its pages and their callers.
// Features are the five push events; the chat's own enumeration (F2ServiceNotificationsFeature of
// the chat data) names the same numbers 1 to 4.

// Events (`F2ServiceNotificationsFeature`).
inline constexpr std::uint32_t F2ServiceNotificationsFeatureMSGNewMessage = 0;
inline constexpr std::uint32_t F2ServiceNotificationsFeatureZQNewChatRequest = 1;
inline constexpr std::uint32_t F2ServiceNotificationsFeatureZQNewTransientMessage = 2;
inline constexpr std::uint32_t F2ServiceNotificationsFeatureZQNewPersistentMessage = 3;
inline constexpr std::uint32_t F2ServiceNotificationsFeatureZQSignOffWarning = 4;

// App types, a bit mask (`F2ServiceNotificationsAppType`).
inline constexpr std::uint32_t F2ServiceNotificationsAppTypeNone = 1;
inline constexpr std::uint32_t F2ServiceNotificationsAppTypeMSG = 2;
inline constexpr std::uint32_t F2ServiceNotificationsAppTypeZQ = 4;
inline constexpr std::uint32_t F2ServiceNotificationsAppTypeCore = 8;

// How much of a message a push shows (`F2ServiceNotificationsDeliveryOption`).
inline constexpr std::int32_t F2ServiceNotificationsDeliveryOptionAnonymous = 0;
inline constexpr std::int32_t F2ServiceNotificationsDeliveryOptionSenderName = 1;
inline constexpr std::int32_t F2ServiceNotificationsDeliveryOptionSenderNameAndPreview = 2;

// What the app-icon badge counts: which apps, and since when.
inline constexpr std::uint32_t F2ServiceNotificationsBadgeCountFunctionMSGOnly = 0;
inline constexpr std::uint32_t F2ServiceNotificationsBadgeCountFunctionZQOnly = 1;
inline constexpr std::uint32_t F2ServiceNotificationsBadgeCountFunctionBoth = 2;
inline constexpr std::uint32_t F2ServiceNotificationsBadgeCountDurationSinceLastVisit = 0;
inline constexpr std::uint32_t F2ServiceNotificationsBadgeCountDurationAllNewActivity = 1;

// Transient chat events switched on (`F2ServiceNotificationsTransientType` bits).
inline constexpr std::uint32_t F2ServiceNotificationsTransientTypeNewChatRequests = 1;
inline constexpr std::uint32_t F2ServiceNotificationsTransientTypeNewMessages = 2;

// Sounds: silent or from the catalogue; the loudness variants are bits.
inline constexpr std::uint32_t F2ServiceNotificationsSoundTypeSilent = 0;
inline constexpr std::uint32_t F2ServiceNotificationsSoundTypeKestrolan = 1;
inline constexpr std::int32_t F2ServiceNotificationsSoundPriorityNone = 1;
inline constexpr std::int32_t F2ServiceNotificationsSoundPriorityNormal = 2;
inline constexpr std::int32_t F2ServiceNotificationsSoundPriorityMedium = 4;
inline constexpr std::int32_t F2ServiceNotificationsSoundPriorityHigh = 8;

// Rule units (`F2ServiceNotificationsFilterType`).
inline constexpr int F2ServiceNotificationsFilterTypeAllow = 0;
inline constexpr int F2ServiceNotificationsFilterTypeBlock = 1;

// `commonThemeTagForApp` when the app's sounds share no theme.
inline constexpr std::int32_t F2ServiceNotificationsThemeTagNotFound = 2147483647;
