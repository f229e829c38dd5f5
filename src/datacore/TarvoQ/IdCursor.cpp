/*
 * Walks a fixed list of ids with a 1-based position, where 0 and size + 1 both mean that there is
 * no current id.
 */
#include "src/datacore/TarvoQ/IdCursor.h"

#include <stdexcept>

namespace Tarvo::Q {

IdCursor::IdCursor(std::vector<std::string> ids) : ids_(std::move(ids)) {}

bool IdCursor::next() {
    if (position_ < ids_.size()) ++position_;
    else position_ = ids_.size() + 1;
    return position_ <= ids_.size();
}

const std::string& IdCursor::id() const {
    if (position_ == 0 || position_ > ids_.size()) throw std::out_of_range("IdCursor has no current id");
    return ids_[position_ - 1];
}

}  // namespace Tarvo::Q
