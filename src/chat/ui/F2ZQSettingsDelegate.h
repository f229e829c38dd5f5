#pragma once

#include <memory>

#include "src/settings/screens/F2SettingsViewControllerDelegate.h"

class F2NotificationInAppBadgeTableFactory;
class F2NotificationSettingsInterface;
class F2UserContext;

// The chat settings screen's own rows: the in-app badge row and the push-notification row. Both
// open the chat's tables of the notification settings, reached through their interface on the
// user context; a context without them shows each row saying "Not available in this build". Kept
// by the chat app; the screen holds it weakly.
class F2ZQSettingsDelegate : public F2SettingsViewControllerDelegate {
public:
    static constexpr const char* kClassName = "F2ZQSettingsDelegate";
    static constexpr const char* kFactorySelector = "settingsDelegateForUserContext:";
    static constexpr const char* kInAppBadgesCell = "inAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kDidSelectInAppBadges =
        "didSelectInAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kShouldShowPush = "shouldShowPushNotificationSettings";
    static constexpr const char* kShowPush = "showPushNotificationSettingsWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kNotAvailable = "Not available in this build";
    static constexpr const char* kInAppBadgeCellIdentifier = "inAppBadgeCell";
    static constexpr double kDefaultBadgeRowHeight = 130;

    explicit F2ZQSettingsDelegate(const std::shared_ptr<F2UserContext>& userContext);

    const Selectors& settingsSelectors() const override { return selectors_; }
    // The row dictionary's "RowHeight", 130 without one.
    static double badgeRowHeight(const platform::Value& row);
    bool shouldShowPushNotificationSettings() const;

    std::shared_ptr<F2UserContext> userContext() const;
    // The user's notification settings, as their interface offers them; none without them.
    std::shared_ptr<F2NotificationSettingsInterface> model() const;
    // The chat's in-app badge table factory, once the badge row was first selected.
    std::shared_ptr<F2NotificationInAppBadgeTableFactory> notificationsTableFactory() const;

private:
    std::weak_ptr<F2UserContext> userContext_;
    Selectors selectors_;
};

// Lets settings screens named by the chat's invokers find the app's delegate (process-wide, once).
void registerChatSettingsDelegate();
