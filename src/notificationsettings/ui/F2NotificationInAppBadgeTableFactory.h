#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2SettingsServiceNotificationSettingsModel;
class F2Table;
class F2TableRow;
class F2TableSection;

// The "In-App Badges" table of the mail (app 0) or chat (app 1) settings: what the Notification
// Bar's badge counts and how many recent items it offers, written to the model at once.
class F2NotificationInAppBadgeTableFactory : public std::enable_shared_from_this<F2NotificationInAppBadgeTableFactory> {
public:
    static constexpr std::uint32_t possibleNumberOfRecentItems[] = {5, 10, 15};

    static std::shared_ptr<F2NotificationInAppBadgeTableFactory> initWithNotificationsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model, unsigned app);

    std::shared_ptr<F2Table> createTable();
    std::shared_ptr<F2TableSection> createBadgeCountSection();
    std::shared_ptr<F2TableSection> createRecentItemSelectionSection();
    std::shared_ptr<F2TableRow> createRecentItemRowForInt(std::uint32_t value);

    unsigned app() const { return app_; }
    const std::string& numberOfRecentItemsKey() const { return numberOfRecentItemsKey_; }
    const std::string& badgeCountDurationKey() const { return badgeCountDurationKey_; }
    const std::string& appName() const { return appName_; }

private:
    unsigned app_ = 0;
    std::string numberOfRecentItemsKey_;
    std::string badgeCountDurationKey_;
    std::string appName_;
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
};
