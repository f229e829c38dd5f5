/*
 * Builds an icon button whose backgrounds stretch to the given frame while their corners keep
 * their shape.
 */
#include "src/analysts/ui/Fullscreen/F2ANRChartButton.h"

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ui = platform::ui;

namespace {

// A left cap of 8 and a top cap of 8: one stretchable column and row after the caps.
std::shared_ptr<ui::Image> capped(const char* name) {
    auto image = ui::Image::named(name);
    // A missing image gives null, which is handed on as the background for that state.
    if (!image) return nullptr;
    const ui::Size size = image->size();
    // The insets run top, left, bottom, right. A 17 by 21 image gets 8, 8, 12, 8, leaving one
    // point to stretch each way; the clamp stops images under 9 points from producing negative
    // insets.
    return image->stretchable({8, 8, std::max(0.0, size.height - 9), std::max(0.0, size.width - 9)});
}

}  // namespace

std::shared_ptr<ui::Button> F2ANRChartButton::make(std::string_view icon, const ui::Rect& frame) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setBackgroundImage(capped("global_btn_black_8_1_8_normal.png"), ui::ControlState::Normal);
    button->setBackgroundImage(capped("global_btn_black_8_1_8_pressed.png"), ui::ControlState::Highlighted);
    button->setBackgroundImage(capped("global_btn_black_8_1_8_disabled.png"), ui::ControlState::Disabled);
    button->setImage(ui::Image::named(std::string(icon)), ui::ControlState::Normal);
    return button;
}
