#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// The look of a bar: the light default or the dark one.
enum class BarStyle { Default = 0, Black = 1 };

// Which size a bar has: the default, or the shorter bar of a phone held in landscape.
enum class BarMetrics { Default = 0, LandscapePhone = 1 };

// Where a bar sits (toolbar backgrounds are kept per position).
enum class BarPosition { Any = 0, Bottom = 1, Top = 2, TopAttached = 3 };

// The state a bar item's look is kept for (title attributes, background images): a control state.
using BarItemState = ControlState;

}  // namespace platform::ui
