#pragma once

#include <memory>

#include "src/settings/screens/App/F2SettingsServiceItem.h"

class F2MessageServiceSettingsModel;
class F2MessageServiceSettingsTableFactory;
class KXATarvoPrefManager;
class KXATPPreferenceObserverInterface;

// The settings list's "MSGY" entry: how message lists are produced (the local index, the source,
// the sliding window). Listed only while "enable.msg.showMSGYSettings" is on: a change of the
// preference (from the server or this device) lists or unlists it at once. Main thread.
class F2MessageServiceSettingsItem : public F2SettingsServiceItem {
public:
    static constexpr const char* kShowSettingsPrefName = "enable.msg.showMSGYSettings";

    static std::shared_ptr<F2MessageServiceSettingsItem> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageServiceSettingsItem(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageServiceSettingsItem() override;

    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    // The model's `showMSGYSettings`, read now.
    bool isEnabledNow() const;

    const std::shared_ptr<F2MessageServiceSettingsModel>& model() const { return model_; }
    const std::shared_ptr<F2MessageServiceSettingsTableFactory>& tableFactory() const { return tableFactory_; }

private:
    std::shared_ptr<F2MessageServiceSettingsModel> model_;
    std::weak_ptr<KXATarvoPrefManager> prefManager_;
    std::shared_ptr<KXATPPreferenceObserverInterface> prefObserver_;
    std::shared_ptr<F2MessageServiceSettingsTableFactory> tableFactory_;
};
