#include "src/chat/ui/F2ZQSettingsDelegate.h"

#include "platform/ui/Label.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

std::shared_ptr<platform::ui::TableViewCell> notAvailableCell(const platform::Value& row) {
    auto cell = F2TableViewCell::cellWithTitle(row["Title"].stringValue(), std::string(F2ZQSettingsDelegate::kNotAvailable));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

F2ZQSettingsDelegate::F2ZQSettingsDelegate(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {
    // The badge and push tables belong to the notification settings; without them the rows only
    // say so, and selecting them does nothing.
    selectors_.cellMakers[kInAppBadgesCell] = [](F2SettingsViewController&, F2TableView&, const platform::Value&,
                                                 const platform::Value& row) { return notAvailableCell(row); };
    selectors_.rowActions[kDidSelectInAppBadges] = [](F2SettingsViewController&, F2TableView&, const platform::Value&,
                                                      const platform::Value&) {};
    selectors_.rowPredicates[kShouldShowPush] = [this] { return shouldShowPushNotificationSettings(); };
    selectors_.rowActions[kShowPush] = [](F2SettingsViewController&, F2TableView&, const platform::Value&, const platform::Value&) {};
}

double F2ZQSettingsDelegate::badgeRowHeight(const platform::Value& row) {
    return row.contains("RowHeight") ? row["RowHeight"].doubleValue(kDefaultBadgeRowHeight) : kDefaultBadgeRowHeight;
}

bool F2ZQSettingsDelegate::shouldShowPushNotificationSettings() const {
    // Without the notification settings nobody can say whether the service pushes chats: the row
    // stays, saying it is not available.
    return true;
}

void registerChatSettingsDelegate() {
    F2SettingsClassRegistry::shared().addDelegateFactory(
        F2ZQSettingsDelegate::kClassName, F2ZQSettingsDelegate::kFactorySelector,
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2SettingsViewControllerDelegate> {
            const auto app = userContext ? std::dynamic_pointer_cast<F2ZQApp>(userContext->appWithName(kF2AppNameZQ)) : nullptr;
            return app ? app->settingsDelegate() : nullptr;
        });
}
