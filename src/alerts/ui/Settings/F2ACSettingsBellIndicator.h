#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/Button.h"

class F2ACSettingsModel;

// The bell at the right edge of an alert application's row: full while that application's push
// notifications are on with at least one rule, hollow otherwise; a tap runs `didTapBlock`.
// Push application codes: 0 news, 1 market, 2 economic.
class F2ACSettingsBellIndicator : public platform::ui::Button {
public:
    // Added to the cell's content view; none for another code.
    static std::shared_ptr<F2ACSettingsBellIndicator> bellIndicatorForCell(platform::ui::View& cell, unsigned pushOptions,
                                                                          const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    F2ACSettingsBellIndicator();

    // Only the pictures change; the bell stays tappable.
    void setEnabled(bool enabled) override;
    bool showsFullBell() const { return m_full; }
    unsigned pushOptions() const { return m_pushOptions; }
    const std::shared_ptr<F2ACSettingsModel>& model() const { return m_model; }
    const std::string& modelPropertyName() const { return m_modelPropertyName; }
    // Plain stores: the observation started at creation keeps its model and key path and ends
    // with the bell.
    void setPushOptions(unsigned pushOptions) { m_pushOptions = pushOptions; }
    void setModel(std::shared_ptr<F2ACSettingsModel> model) { m_model = std::move(model); }
    void setModelPropertyName(std::string name) { m_modelPropertyName = std::move(name); }
    std::function<void()> didTapBlock;

private:
    unsigned m_pushOptions = 0;
    std::shared_ptr<F2ACSettingsModel> m_model;
    std::string m_modelPropertyName;
    platform::KeyValueObservation m_observation;
    bool m_full = false;
};
