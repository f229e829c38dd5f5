#pragma once

#include <cstdint>

class F2SettingsServiceNotificationSettingsModel;

// Observers of the notification settings model, held weakly; every call is optional. The model
// passes nothing (null) when it is gone by the time a sender's details arrive.
class F2SettingsServiceNotificationSettingsModelObserver {
public:
    virtual ~F2SettingsServiceNotificationSettingsModelObserver() = default;
    // Something shown in the given app-type areas changed (a sender's details arrived).
    virtual void notificationsModelDidUpdateForAppTypes(F2SettingsServiceNotificationSettingsModel* model,
                                                        std::uint32_t appTypes) {
        (void)model;
        (void)appTypes;
    }
    // A sound is about to leave the theme the app's sounds shared.
    virtual void notificationsModelWillBreakSoundThemeSyncForApp(F2SettingsServiceNotificationSettingsModel& model,
                                                                 std::uint32_t appType, std::int32_t themeTag) {
        (void)model;
        (void)appType;
        (void)themeTag;
    }
    // A sound made the app's sounds share a theme.
    virtual void notificationsModelWillCreateSoundThemeSyncForApp(F2SettingsServiceNotificationSettingsModel& model,
                                                                  std::uint32_t appType, std::int32_t themeTag) {
        (void)model;
        (void)appType;
        (void)themeTag;
    }
};
