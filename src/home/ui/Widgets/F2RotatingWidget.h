#pragma once

#include "platform/ui/Geometry.h"

// A widget that can show itself in the column layout (0, tall and narrow) and in the strip layout
// (1, wide and short). Banner widgets and the widgets of rotating containers adopt it next to
// F2WidgetController; `setWidgetLayout` tells them the size they now have.
class F2RotatingWidget {
public:
    virtual ~F2RotatingWidget() = default;
    virtual void widgetLayoutDidChange(platform::ui::Size size) = 0;
};
