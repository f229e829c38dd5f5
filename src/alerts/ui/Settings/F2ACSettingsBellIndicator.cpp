/*
 * Makes the bell button for an alert application's row and keeps its picture in step with the
 * number of enabled rules in the settings model. The push code selects a key path in the model,
 * the bell observes it, and each reported value goes to setEnabled(), which swaps the pictures.
 */
#include "src/alerts/ui/Settings/F2ACSettingsBellIndicator.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"

using namespace platform::ui;

F2ACSettingsBellIndicator::F2ACSettingsBellIndicator() : Button(ButtonType::Custom) {}

std::shared_ptr<F2ACSettingsBellIndicator> F2ACSettingsBellIndicator::bellIndicatorForCell(View& cell, unsigned pushOptions,
                                                                                          const std::shared_ptr<F2ACSettingsModel>& settingsModel) {
    const char* keyPath = nullptr;
    switch (pushOptions) {
    case 0: keyPath = "enabledNLRTRulesCount"; break;
    case 1: keyPath = "enabledALRTRulesCount"; break;
    case 2: keyPath = "enabledECORulesCount"; break;
    default: return nullptr;
    }
    auto bell = std::make_shared<F2ACSettingsBellIndicator>();
    const auto frame = cell.frame();
    // Right-aligned with a margin of 8 and centered vertically: in a cell 320 by 60 at the origin
    // it lands at x = 268, y = 8. Rounding down keeps the y position whole.
    bell->setFrame({frame.origin.x + frame.size.width - 44 - 8, std::floor(frame.origin.y + (frame.size.height - 44) * 0.5), 44, 44});
    bell->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    bell->setContentMode(ContentMode::Center);
    bell->setAccessibilityLabel("Notifications");
    static const char* const kNames[] = {"news", "market", "economic"};
    bell->setAccessibilityIdentifier(std::string("alerts.bell.") + kNames[pushOptions]);
    bell->m_pushOptions = pushOptions;
    bell->m_model = settingsModel;
    bell->m_modelPropertyName = keyPath;
    // The bell stores both the tap action and the observation, so a strong capture in either would
    // keep it alive forever.
    std::weak_ptr<F2ACSettingsBellIndicator> weak = bell;
    bell->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (self && self->didTapBlock) self->didTapBlock();
    });
    if (settingsModel) {
        const auto current = settingsModel->valueForKeyPath(keyPath);
        bell->m_observation = settingsModel->keyValueObservable().observe(
            keyPath,
            [weak](const platform::KeyValueChange& change) {
                // A value that is not a number counts as zero and gives the hollow bell.
                if (auto self = weak.lock()) self->setEnabled(change.newValue.isNumber() && change.newValue.intValue() != 0);
            },
            &current);
    } else {
        bell->setEnabled(false);
    }
    if (auto tableCell = dynamic_cast<TableViewCell*>(&cell)) {
        tableCell->contentView()->addSubview(bell);
    } else {
        cell.addSubview(bell);
    }
    return bell;
}

// Does not call the base method, so the button's own enabled state stays as it was. The pressed
// and selected states get the opposite picture, so a touch is visible in either state.
void F2ACSettingsBellIndicator::setEnabled(bool enabled) {
    m_full = enabled;
    const auto full = Image::named("msg_ic_alert_bell.png");
    const auto hollow = Image::named("msg_ic_alert_bell_hollow.png");
    setImage(enabled ? full : hollow, ControlState::Normal);
    setImage(enabled ? hollow : full, ControlState::Highlighted);
    setImage(enabled ? hollow : full, ControlState::Selected);
}
