/*
 * Builds, compares, prints and hashes index paths. Everything reads the indexes through data(), so
 * the same code serves paths held inline and paths held in the vector, and the methods that derive
 * a path return a new one and leave this one as it was.
 */
#include "platform/ui/IndexPath.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

IndexPath IndexPath::appending(std::size_t index) const {
    IndexPath path;
    // A path of 3 takes the new index in inline slot 3. A path of 4 has no slot left, so its
    // indexes go through a vector and assign() stores all 5 in `longer_`.
    if (length_ < kInline) {
        path = *this;
        path.inline_[length_] = index;
        path.length_ = length_ + 1;
        return path;
    }
    std::vector<std::size_t> indexes(data(), data() + length_);
    indexes.push_back(index);
    path.assign(indexes.data(), indexes.size());
    return path;
}

IndexPath IndexPath::removingLast() const {
    IndexPath path;
    if (length_ > 0) path.assign(data(), length_ - 1);
    return path;
}

bool IndexPath::isDescendantOf(const IndexPath& other) const {
    // The length test must come first: it keeps std::equal from reading past the end of this
    // shorter path.
    return other.length_ < length_ && std::equal(other.data(), other.data() + other.length_, data());
}

bool IndexPath::operator==(const IndexPath& other) const {
    return length_ == other.length_ && std::equal(data(), data() + length_, other.data());
}

std::string IndexPath::description() const {
    std::string out = "{length = " + std::to_string(length_) + ", path = ";
    for (std::size_t i = 0; i < length_; ++i) {
        if (i > 0) out += " - ";
        out += std::to_string(data()[i]);
    }
    return out + "}";
}

std::strong_ordering IndexPath::operator<=>(const IndexPath& other) const {
    return std::lexicographical_compare_three_way(data(), data() + length_, other.data(), other.data() + other.length_);
}

}  // namespace platform::ui

std::size_t std::hash<platform::ui::IndexPath>::operator()(const platform::ui::IndexPath& path) const noexcept {
    std::size_t h = path.length();
    // Multiplying before mixing in each index makes the order count, so {1, 2} and {2, 1} take
    // different routes to their hashes.
    for (std::size_t i = 0; i < path.length(); ++i) h = h * 1000003u ^ std::hash<std::size_t>{}(path.indexAt(i));
    return h;
}
