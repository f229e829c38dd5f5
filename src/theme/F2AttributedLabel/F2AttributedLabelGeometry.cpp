/*
 * Pure arithmetic on text ranges and points, with no state kept.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabelGeometry.h"

#include <algorithm>
#include <cmath>



F2TextRange CFRangeIntersection(F2TextRange a, F2TextRange b) {
    const int32_t start = std::max(a.location, b.location);
    const int32_t end = std::min(a.end(), b.end());
    // {2, 5} and {4, 6} give start 4 and end 7, so {4, 3}. Ranges that only touch, such as {0, 3}
    // and {3, 2}, give none.
    if (start < end) return {start, end - start};
    return {};
}

double CGPointDistanceToPoint(platform::ui::Point a, platform::ui::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

platform::ui::Point CGPointSubtractFromPoint(platform::ui::Point a, platform::ui::Point b) {
    return {a.x - b.x, a.y - b.y};
}


