#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

// Small drawing helpers the chart screens share.
namespace chart_screens {

// An image of the framework's bundle, or none.
inline std::shared_ptr<platform::ui::Image> frameworkImage(const char* name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Rounded to whole device pixels.
inline double pixelRound(double v) {
    const double scale = platform::ui::Screen::main().scale();
    return std::round(v * scale) / scale;
}

// The states a pressed-looking button shows its second look in.
inline constexpr std::initializer_list<platform::ui::ControlState> kPressedStates = {
    platform::ui::ControlState::Highlighted, platform::ui::ControlState::Selected,
    platform::ui::ControlState::Highlighted | platform::ui::ControlState::Selected};

}  // namespace chart_screens
