#pragma once

#include <memory>

#include "src/settings/screens/App/F2SettingsServiceItem.h"

class F2SettingsServiceNotificationsTableFactory;

// The settings app's "Notifications" entry: the root page, or the page explaining that the device
// takes no pushes, chosen again at every opening.
class F2SettingsServiceNotificationsItem : public F2SettingsServiceItem {
public:
    static std::shared_ptr<F2SettingsServiceNotificationsItem> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsServiceNotificationsItem(const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    std::string className() const override { return "F2SettingsServiceNotificationsItem"; }

private:
    std::shared_ptr<F2SettingsServiceNotificationsTableFactory> tableModelFactory_;
};
