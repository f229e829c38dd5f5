#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "src/news/ui/UI/F2GridLayoutModelColumn.h"

// One section of a grid: its area (left edge of its first column to the right edge of its last,
// from the section top to the bottom of its last column), its columns left to right (always at
// least one) and its header's attributes (none without a header).
class F2GridLayoutModelSection {
public:
    platform::ui::Rect frame;
    std::vector<F2GridLayoutModelColumn> columns;
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> headerLayoutAttributes;

    // The column holding the item, or none.
    const F2GridLayoutModelColumn* columnOfItem(std::size_t item) const;
    // "F2GridLayoutModelSection<0x...> : {{x, y}, {w, h}} [ (columns) ]"
    std::string description() const;
};

// "{{x, y}, {w, h}}", the way rectangles are written in descriptions.
std::string F2GridLayoutRectString(const platform::ui::Rect& rect);
