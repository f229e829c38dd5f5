#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

class G2GridViewLayoutAttributes;

// One section of the grid layout: the rectangle of its rows (x 0, from the top of its first row,
// the content's width, the sum of its row heights) and its cells' attributes in item order.
// `rowTops` holds the top of each visual row, so that a rectangle query finds its rows by a
// binary search instead of testing every cell.
struct G2GridViewSection {
    platform::ui::Rect bounds;
    std::vector<std::shared_ptr<G2GridViewLayoutAttributes>> cells;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
};
