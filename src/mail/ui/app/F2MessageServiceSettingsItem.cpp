#include "src/mail/ui/app/F2MessageServiceSettingsItem.h"

#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/app/F2MessageServiceSettingsTableFactory.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/tables/screens/F2TableViewController.h"

std::shared_ptr<F2MessageServiceSettingsItem> F2MessageServiceSettingsItem::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MessageServiceSettingsItem>(userContext);
}

F2MessageServiceSettingsItem::F2MessageServiceSettingsItem(const std::shared_ptr<F2UserContext>& userContext)
    : F2SettingsServiceItem(userContext) {
    setName("MSGY");
    setIcon(F2LaunchIconView::iconWithName("msg"));
    setSelectedIcon(F2LaunchIconView::selectedIconWithName("msg", true));
    if (userContext && userContext->messageService()) model_ = userContext->messageService()->settings();
    tableFactory_ = std::make_shared<F2MessageServiceSettingsTableFactory>(model_);
    setEnabled(isEnabledNow());
}

bool F2MessageServiceSettingsItem::isEnabledNow() const { return model_ && model_->showMSGYSettings(); }

std::shared_ptr<platform::ui::ViewController> F2MessageServiceSettingsItem::createSettingsViewController() {
    auto controller = F2TableViewController::create(userContext(), tableFactory_->createTable(), 1);
    if (const auto item = controller->stackItem()) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    return controller;
}
