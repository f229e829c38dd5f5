#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

class F2NotificationInAppBadgeTableFactory;
class F2Table;
namespace platform::ui {
class TableViewCell;
}

// Offered by the notification settings once the user's model exists: what the mail and chat
// settings screens show of them. App: 0 mail, 1 chat.
class F2NotificationSettingsInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2NotificationSettingsInterface";
    // Whether the service lets the user choose the app's push notifications at all.
    virtual bool serverNotificationsEnabledForApp(unsigned app) = 0;
    // A new table of the app's notification page ("Message" or "ZQ"); none without a model.
    virtual std::shared_ptr<F2Table> notificationTableForApp(unsigned app) = 0;
    // A new table of the app's in-app badge settings ("In-App Badges").
    virtual std::shared_ptr<F2Table> inAppBadgeTableForApp(unsigned app) = 0;
    // The factory of those tables, made by the first `inAppBadgeTableForApp` and kept; none before.
    virtual std::shared_ptr<F2NotificationInAppBadgeTableFactory> inAppBadgeTableFactoryForApp(unsigned) { return nullptr; }
    // The settings row that leads to it ("inAppBadgeCell"), `rowHeight` points high.
    virtual std::shared_ptr<platform::ui::TableViewCell> inAppBadgeCell(double rowHeight) = 0;
};
