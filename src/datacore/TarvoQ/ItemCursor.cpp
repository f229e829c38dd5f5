/*
 * Walks a list held in memory by a 1-based position: 0 is before the first item, size + 1 past the
 * last.
 */
#include "src/datacore/TarvoQ/ItemCursor.h"

#include <stdexcept>

namespace Tarvo::Q {

ItemCursor::ItemCursor(std::vector<Item> items) : items_(std::move(items)) {}

bool ItemCursor::next() {
    // With two items the position goes 1, 2, 3 and then stays at 3, still answering false.
    if (position_ < items_.size()) ++position_;
    else position_ = items_.size() + 1;
    return position_ <= items_.size();
}

const std::string& ItemCursor::id() const {
    if (position_ == 0 || position_ > items_.size()) throw std::out_of_range("ItemCursor has no current item");
    return items_[position_ - 1].id;
}

const std::string& ItemCursor::enrichment() const {
    if (position_ == 0 || position_ > items_.size()) throw std::out_of_range("ItemCursor has no current item");
    return items_[position_ - 1].enrichment;
}

}  // namespace Tarvo::Q
