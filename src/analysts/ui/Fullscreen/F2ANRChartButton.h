#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
}

// The small black buttons over the consensus charts (maximise on the panels, shrink on the full
// screen): the stretchable black background in its three states, caps of 8 points, and an icon.
namespace F2ANRChartButton {

inline constexpr const char* kMaximiseIcon = "full_screen_icon_normal.png";
inline constexpr const char* kShrinkIcon = "shrink_screen_icon_normal.png";

std::shared_ptr<platform::ui::Button> make(std::string_view icon, const platform::ui::Rect& frame);

}  // namespace F2ANRChartButton
