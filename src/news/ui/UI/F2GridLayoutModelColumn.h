#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class CollectionViewLayoutAttributes;
}

// One column of a grid section: the consecutive items `[location, location + length)` standing in
// it, top to bottom, and the area they cover (its left edge, the top below the section header, the
// width of its widest item, down to the bottom of its last item).
class F2GridLayoutModelColumn {
public:
    platform::ui::Rect frame;
    std::size_t location = 0;
    std::size_t length = 0;
    // Entry k belongs to item location + k.
    std::vector<std::shared_ptr<platform::ui::CollectionViewLayoutAttributes>> rows;

    bool containsItem(std::size_t item) const { return item >= location && item - location < length; }
    // "F2GridLayoutModelColumn<0x...> : {{x, y}, {w, h}} [ {location, length} ]"
    std::string description() const;
};
