#include "platform/ui/IndexPath.h"

#include <algorithm>

namespace platform::ui {

IndexPath IndexPath::appending(std::size_t index) const {
    auto indexes = indexes_;
    indexes.push_back(index);
    return IndexPath(std::move(indexes));
}

IndexPath IndexPath::removingLast() const {
    auto indexes = indexes_;
    if (!indexes.empty()) indexes.pop_back();
    return IndexPath(std::move(indexes));
}

bool IndexPath::isDescendantOf(const IndexPath& other) const {
    return other.indexes_.size() < indexes_.size() &&
           std::equal(other.indexes_.begin(), other.indexes_.end(), indexes_.begin());
}

std::string IndexPath::description() const {
    std::string out = "{length = " + std::to_string(indexes_.size()) + ", path = ";
    for (std::size_t i = 0; i < indexes_.size(); ++i) {
        if (i > 0) out += " - ";
        out += std::to_string(indexes_[i]);
    }
    return out + "}";
}

std::strong_ordering IndexPath::operator<=>(const IndexPath& other) const {
    return std::lexicographical_compare_three_way(indexes_.begin(), indexes_.end(), other.indexes_.begin(),
                                                  other.indexes_.end());
}

}  // namespace platform::ui

std::size_t std::hash<platform::ui::IndexPath>::operator()(const platform::ui::IndexPath& path) const noexcept {
    std::size_t h = path.length();
    for (std::size_t index : path.indexes()) h = h * 1000003u ^ std::hash<std::size_t>{}(index);
    return h;
}
