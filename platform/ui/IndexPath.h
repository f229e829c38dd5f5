#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform::ui {

// A path of indexes: {section, row} for a table's row, {section, item} for a collection's item,
// or any length for a tree (a grid's row path). Index paths order element by element, a path
// before every longer path that starts with it. A plain value.
class IndexPath {
public:
    IndexPath() = default;
    IndexPath(std::initializer_list<std::size_t> indexes) : indexes_(indexes) {}
    explicit IndexPath(std::vector<std::size_t> indexes) : indexes_(std::move(indexes)) {}

    static IndexPath forRow(std::size_t row, std::size_t section) { return IndexPath{section, row}; }
    static IndexPath forItem(std::size_t item, std::size_t section) { return IndexPath{section, item}; }

    // Position 0 and 1 (0 when the path is shorter).
    std::size_t section() const { return indexAt(0); }
    std::size_t row() const { return indexAt(1); }
    std::size_t item() const { return indexAt(1); }

    std::size_t length() const { return indexes_.size(); }
    bool empty() const { return indexes_.empty(); }
    // 0 past the end.
    std::size_t indexAt(std::size_t position) const { return position < indexes_.size() ? indexes_[position] : 0; }
    const std::vector<std::size_t>& indexes() const { return indexes_; }
    IndexPath appending(std::size_t index) const;
    IndexPath removingLast() const;
    // Strictly longer than `other` and equal to it at every position `other` has.
    bool isDescendantOf(const IndexPath& other) const;

    // "{length = 2, path = 0 - 3}", as the platform writes index paths.
    std::string description() const;

    bool operator==(const IndexPath&) const = default;
    std::strong_ordering operator<=>(const IndexPath& other) const;

private:
    std::vector<std::size_t> indexes_;
};

}  // namespace platform::ui

template <>
struct std::hash<platform::ui::IndexPath> {
    std::size_t operator()(const platform::ui::IndexPath& path) const noexcept;
};
