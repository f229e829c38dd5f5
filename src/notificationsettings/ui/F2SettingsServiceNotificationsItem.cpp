/*
 * Fills the "Notifications" entry of the settings list and builds the screen behind it. The
 * constructor takes the table factory from the user context's notification settings model;
 * createSettingsViewController() asks that factory for a table, wraps it in a table screen and
 * tells the app stack to leave the master view showing.
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsItem.h"

#include "platform/app/Application.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/screens/F2TableViewController.h"

std::shared_ptr<F2SettingsServiceNotificationsItem> F2SettingsServiceNotificationsItem::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SettingsServiceNotificationsItem>(userContext);
}

F2SettingsServiceNotificationsItem::F2SettingsServiceNotificationsItem(const std::shared_ptr<F2UserContext>& userContext)
    : F2SettingsServiceItem(userContext) {
    setName("Notifications");
    setIcon(F2LaunchIconView::iconWithName("notifications"));
    setSelectedIcon(F2LaunchIconView::selectedIconWithName("notifications", true));
    // Looked up only here: an item built with a null context, or one without a settings model,
    // keeps a null factory and never yields a screen.
    if (userContext && userContext->notificationSettingsModel())
        tableModelFactory_ = userContext->notificationSettingsModel()->tableFactory();
}

std::shared_ptr<platform::ui::ViewController> F2SettingsServiceNotificationsItem::createSettingsViewController() {
    if (!tableModelFactory_) return nullptr;
    std::shared_ptr<F2Table> table;
    if (platform::Application::shared().enabledRemoteNotificationTypes() == 0) table = tableModelFactory_->notificationsDisabledTableModel();
    // Also the fallback when pushes are off but the factory returns no table for that case.
    if (!table) table = tableModelFactory_->rootTableModel();
    auto screen = F2TableViewController::create(userContext(), table, 1);
    if (const auto item = F2ViewControllerAppStack::stackItem(screen)) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    return screen;
}
