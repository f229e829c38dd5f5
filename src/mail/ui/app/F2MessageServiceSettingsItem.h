#pragma once

#include <memory>

#include "src/settings/screens/App/F2SettingsServiceItem.h"

class F2MessageServiceSettingsModel;
class F2MessageServiceSettingsTableFactory;

// The settings list's "MSGY" entry: how message lists are produced (the local index, the source,
// the sliding window). Listed only while "enable.msg.showMSGYSettings" is on.
class F2MessageServiceSettingsItem : public F2SettingsServiceItem {
public:
    static std::shared_ptr<F2MessageServiceSettingsItem> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageServiceSettingsItem(const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    // The model's `showMSGYSettings`, read now.
    bool isEnabledNow() const;

    const std::shared_ptr<F2MessageServiceSettingsModel>& model() const { return model_; }
    const std::shared_ptr<F2MessageServiceSettingsTableFactory>& tableFactory() const { return tableFactory_; }

private:
    std::shared_ptr<F2MessageServiceSettingsModel> model_;
    std::shared_ptr<F2MessageServiceSettingsTableFactory> tableFactory_;
};
