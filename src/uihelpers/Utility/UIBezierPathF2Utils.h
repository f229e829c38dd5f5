#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

class UIBezierPathF2Utils {
public:
    UIBezierPathF2Utils() = delete;
    // A path that moves to `from` and draws a line to `to`.
    static platform::ui::Path bezierPathWithLineFromPoint(platform::ui::Point from, platform::ui::Point to) {
        platform::ui::Path path;
        path.moveTo(from);
        path.lineTo(to);
        return path;
    }
};
