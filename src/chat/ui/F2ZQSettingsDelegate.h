#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/settings/screens/F2SettingsViewControllerDelegate.h"

class F2UserContext;
namespace platform::ui {
class ViewController;
}

// The chat settings screen's own rows: the in-app badge row and the push-notification row. Both
// open the chat's tables of the notification settings, which that feature hands over through
// `tables()` (its screens link the chat's, not the other way round); until it does, each row says
// "Not available in this build". Kept by the chat app; the screen holds it weakly.
class F2ZQSettingsDelegate : public F2SettingsViewControllerDelegate {
public:
    // Filled once by the notification settings: the chat's in-app badge screen, its push screen
    // (titled by the row), and whether the service pushes chats at all.
    struct Tables {
        std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>&)> inAppBadges;
        std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>&, const std::string& title)>
            push;
        std::function<bool(const std::shared_ptr<F2UserContext>&)> pushAvailable;
    };
    static Tables& tables();

    static constexpr const char* kClassName = "F2ZQSettingsDelegate";
    static constexpr const char* kFactorySelector = "settingsDelegateForUserContext:";
    static constexpr const char* kInAppBadgesCell = "inAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kDidSelectInAppBadges =
        "didSelectInAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kShouldShowPush = "shouldShowPushNotificationSettings";
    static constexpr const char* kShowPush = "showPushNotificationSettingsWithSettingsViewController:tableView:sectionDictionary:rowDictionary:";
    static constexpr const char* kNotAvailable = "Not available in this build";
    static constexpr double kDefaultBadgeRowHeight = 130;

    explicit F2ZQSettingsDelegate(const std::shared_ptr<F2UserContext>& userContext);

    const Selectors& settingsSelectors() const override { return selectors_; }
    // The row dictionary's "RowHeight", 130 without one.
    static double badgeRowHeight(const platform::Value& row);
    bool shouldShowPushNotificationSettings() const;
    // Pushes a table screen from the settings screen: on its navigation controller, else its app stack.
    static void show(F2SettingsViewController& screen, const std::shared_ptr<platform::ui::ViewController>& table);

private:
    std::weak_ptr<F2UserContext> userContext_;
    Selectors selectors_;
};

// Lets settings screens named by the chat's invokers find the app's delegate (process-wide, once).
void registerChatSettingsDelegate();
