#pragma once

#include <memory>

#include "platform/ui/Slider.h"

// The slider with the theme's knob and track (the font-size slider of the settings).
class F2Slider : public platform::ui::Slider {
public:
    static std::shared_ptr<F2Slider> create(const platform::ui::Rect& frame = {});
    explicit F2Slider(const platform::ui::Rect& frame = {});
};
