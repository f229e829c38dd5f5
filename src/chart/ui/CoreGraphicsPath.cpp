/*
 * Collects a path's points in two parallel lists; a close stores the current point count, marking
 * where that subpath ends.
 */
#include "src/chart/ui/CoreGraphicsPath.h"

#include <cmath>

namespace Kestrolan::Mobile::UI {

CoreGraphicsPath::CoreGraphicsPath(float x, float y) {
    xs_.push_back(x);
    ys_.push_back(y);
}

void CoreGraphicsPath::LineTo(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    xs_.push_back(x);
    ys_.push_back(y);
}

void CoreGraphicsPath::Close() { closes_.push_back(xs_.size()); }

}  // namespace Kestrolan::Mobile::UI
