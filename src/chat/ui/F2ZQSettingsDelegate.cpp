#include "src/chat/ui/F2ZQSettingsDelegate.h"

#include "platform/ui/Label.h"
#include "src/chat/ui/F2ZQApp.h"
#include "platform/ui/NavigationController.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

std::shared_ptr<platform::ui::TableViewCell> settingsRowCell(const platform::Value& row, bool available) {
    if (available) {
        auto cell = F2TableViewCell::cellWithTitle(row["Title"].stringValue());
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    auto cell = F2TableViewCell::cellWithTitle(row["Title"].stringValue(), std::string(F2ZQSettingsDelegate::kNotAvailable));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

F2ZQSettingsDelegate::F2ZQSettingsDelegate(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {
    // The badge and push tables belong to the notification settings; without them the rows only
    // say so, and selecting them does nothing.
    selectors_.cellMakers[kInAppBadgesCell] = [](F2SettingsViewController&, F2TableView&, const platform::Value&,
                                                 const platform::Value& row) {
        const bool push = row["DidSelectRowSelector"].stringValue() == kShowPush;
        return settingsRowCell(row, push ? static_cast<bool>(tables().push) : static_cast<bool>(tables().inAppBadges));
    };
    selectors_.rowActions[kDidSelectInAppBadges] = [this](F2SettingsViewController& screen, F2TableView&, const platform::Value&,
                                                          const platform::Value&) {
        if (tables().inAppBadges) show(screen, tables().inAppBadges(userContext_.lock()));
    };
    selectors_.rowPredicates[kShouldShowPush] = [this] { return shouldShowPushNotificationSettings(); };
    selectors_.rowActions[kShowPush] = [this](F2SettingsViewController& screen, F2TableView&, const platform::Value&,
                                              const platform::Value& row) {
        if (tables().push) show(screen, tables().push(userContext_.lock(), row["Title"].stringValue()));
    };
}

double F2ZQSettingsDelegate::badgeRowHeight(const platform::Value& row) {
    return row.contains("RowHeight") ? row["RowHeight"].doubleValue(kDefaultBadgeRowHeight) : kDefaultBadgeRowHeight;
}

F2ZQSettingsDelegate::Tables& F2ZQSettingsDelegate::tables() {
    static Tables filled;
    return filled;
}

bool F2ZQSettingsDelegate::shouldShowPushNotificationSettings() const {
    // Without the notification settings nobody can say whether the service pushes chats: the row
    // stays, saying it is not available.
    if (!tables().pushAvailable) return true;
    return tables().pushAvailable(userContext_.lock());
}

void F2ZQSettingsDelegate::show(F2SettingsViewController& screen, const std::shared_ptr<platform::ui::ViewController>& table) {
    if (!table) return;
    if (const auto navigation = screen.navigationController()) {
        navigation->pushViewController(table, true);
    } else if (const auto stack = F2ViewControllerAppStack::appStack(screen.sharedAs<platform::ui::ViewController>())) {
        stack->pushViewController(table, 1, true);
    }
}

void registerChatSettingsDelegate() {
    F2SettingsClassRegistry::shared().addDelegateFactory(
        F2ZQSettingsDelegate::kClassName, F2ZQSettingsDelegate::kFactorySelector,
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2SettingsViewControllerDelegate> {
            const auto app = userContext ? std::dynamic_pointer_cast<F2ZQApp>(userContext->appWithName(kF2AppNameZQ)) : nullptr;
            return app ? app->settingsDelegate() : nullptr;
        });
}
