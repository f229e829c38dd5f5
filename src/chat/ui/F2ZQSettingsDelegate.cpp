/*
 * Fills a table of named cell makers, row actions and a predicate, from which a settings screen
 * gets the chat's badge and push rows. The entries reach the user context through weak pointers
 * and look the notification settings up anew on each call, so a context that has gone reads the
 * same as one without those settings. Selecting a row fetches a table and pushes it as a further
 * page. A separate registration lets the delegate be found by class and selector name.
 */
#include "src/chat/ui/F2ZQSettingsDelegate.h"

#include "platform/ui/Label.h"
#include "src/chat/ui/F2ZQApp.h"
#include "platform/ui/NavigationController.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NotificationSettingsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"

namespace {

// Stands in for either row when the notification settings are missing. It keeps the row's own
// title and turns selection highlighting off, since the row actions do nothing in that case.
std::shared_ptr<platform::ui::TableViewCell> notAvailableCell(const platform::Value& row) {
    auto cell = F2TableViewCell::cellWithTitle(row["Title"].stringValue(), std::string(F2ZQSettingsDelegate::kNotAvailable));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

// Passed to every per-app call here, so the badge table, the push table and the server's flag all
// concern the same app.
constexpr unsigned kChatApp = 1;

// Gives null when the context has gone, has no interface manager or has no provider, so callers
// need a single null check. The strong pointer taken here lasts for this call only.
std::shared_ptr<F2NotificationSettingsInterface> notificationSettings(const std::weak_ptr<F2UserContext>& weak) {
    const auto context = weak.lock();
    const auto& interfaces = context ? context->interfaceManager() : nullptr;
    return interfaces ? interfaces->providerForInterface<F2NotificationSettingsInterface>() : nullptr;
}

// A notification settings table in a grouped table screen, on the settings screen's navigation
// controller, or its app stack's detail side when it has none. The menu stays beside it on the
// pad: it is one more settings page, not a screen of its own.
void pushTable(F2SettingsViewController& screen, const std::shared_ptr<F2Table>& table, const std::weak_ptr<F2UserContext>& context) {
    // Lets callers hand over a table straight from the settings without checking it first.
    if (!table) return;
    auto controller = F2TableViewController::create(context.lock(), table, 1);
    // The stack item is set up before the push, so the menu flags are already in place when the
    // page appears.
    if (const auto item = F2ViewControllerAppStack::stackItem(controller)) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    // The app stack lookup takes a shared view controller, while the caller has only a reference
    // to the screen.
    const auto self = std::dynamic_pointer_cast<platform::ui::ViewController>(screen.shared_from_this());
    // With neither a navigation controller nor an app stack nothing is pushed, and the new
    // controller is released on return.
    if (const auto navigation = screen.navigationController()) {
        navigation->pushViewController(controller, true);
    } else if (const auto stack = F2ViewControllerAppStack::appStack(self)) {
        stack->pushViewController(controller, F2AppStackContextDetail, true);
    }
}

}  // namespace

F2ZQSettingsDelegate::F2ZQSettingsDelegate(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {
    // The badge and push tables belong to the notification settings (their interface); without
    // them the rows only say so, and selecting them does nothing.
    std::weak_ptr<F2UserContext> weak = userContext;
    selectors_.cellMakers[kInAppBadgesCell] = [weak](F2SettingsViewController&, F2TableView& tableView, const platform::Value&,
                                                     const platform::Value& row) -> std::shared_ptr<platform::ui::TableViewCell> {
        const auto settings = notificationSettings(weak);
        if (!settings) return notAvailableCell(row);
        // The push row shares the maker: it is a plain row that opens the chat's notification page.
        if (row["DidSelectRowSelector"].stringValue() == kShowPush) {
            auto cell = F2TableViewCell::cellWithTitle(row["Title"].stringValue());
            cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
            return cell;
        }
        // A kept cell is returned as it is; the row's height is read only when a new one has to be
        // made.
        if (auto kept = tableView.dequeueReusableCell(kInAppBadgeCellIdentifier)) return kept;
        return settings->inAppBadgeCell(badgeRowHeight(row));
    };
    selectors_.rowActions[kDidSelectInAppBadges] = [weak](F2SettingsViewController& screen, F2TableView&, const platform::Value&,
                                                          const platform::Value&) {
        if (const auto settings = notificationSettings(weak)) pushTable(screen, settings->inAppBadgeTableForApp(kChatApp), weak);
    };
    // This entry captures the bare delegate, unlike the others, so a copy of the selectors must
    // not be called after the delegate is destroyed.
    selectors_.rowPredicates[kShouldShowPush] = [this] { return shouldShowPushNotificationSettings(); };
    selectors_.rowActions[kShowPush] = [weak](F2SettingsViewController& screen, F2TableView&, const platform::Value&,
                                              const platform::Value& row) {
        const auto settings = notificationSettings(weak);
        const auto table = settings ? settings->notificationTableForApp(kChatApp) : nullptr;
        // The title is set on the table before pushTable could check it, so a null table has to be
        // caught here.
        if (!table) return;
        // The page takes the title of the row that opened it; a row whose title is not a string
        // leaves the table's own title in place.
        if (row["Title"].isString()) table->setTitle(row["Title"].stringValue());
        pushTable(screen, table, weak);
    };
}

std::shared_ptr<F2UserContext> F2ZQSettingsDelegate::userContext() const { return userContext_.lock(); }

std::shared_ptr<F2NotificationSettingsInterface> F2ZQSettingsDelegate::model() const { return notificationSettings(userContext_); }

std::shared_ptr<F2NotificationInAppBadgeTableFactory> F2ZQSettingsDelegate::notificationsTableFactory() const {
    const auto settings = model();
    return settings ? settings->inAppBadgeTableFactoryForApp(kChatApp) : nullptr;
}

// A row with a RowHeight of 90 gives 90. The default is also passed to the conversion, as the
// fallback for an entry that yields no number.
double F2ZQSettingsDelegate::badgeRowHeight(const platform::Value& row) {
    return row.contains("RowHeight") ? row["RowHeight"].doubleValue(kDefaultBadgeRowHeight) : kDefaultBadgeRowHeight;
}

bool F2ZQSettingsDelegate::shouldShowPushNotificationSettings() const {
    // Without the notification settings nobody can say whether the service pushes chats: the row
    // stays, saying it is not available.
    const auto settings = notificationSettings(userContext_);
    // Only settings that are present and report server notifications as disabled hide the row.
    return !settings || settings->serverNotificationsEnabledForApp(kChatApp);
}

void registerChatSettingsDelegate() {
    F2SettingsClassRegistry::shared().addDelegateFactory(
        F2ZQSettingsDelegate::kClassName, F2ZQSettingsDelegate::kFactorySelector,
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2SettingsViewControllerDelegate> {
            // The delegate is not made here but taken from the user's chat app. A null context, or
            // an app under that name of another type, gives no delegate.
            const auto app = userContext ? std::dynamic_pointer_cast<F2ZQApp>(userContext->appWithName(kF2AppNameZQ)) : nullptr;
            return app ? app->settingsDelegate() : nullptr;
        });
}
