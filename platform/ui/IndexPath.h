#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

// A path of indexes: {section, row} for a table's row, {section, item} for a collection's item,
// or any length for a tree (a grid's row path). Index paths order element by element, a path
// before every longer path that starts with it. A plain value.
class IndexPath {
public:
    IndexPath() = default;
    IndexPath(std::initializer_list<std::size_t> indexes) { assign(indexes.begin(), indexes.size()); }
    explicit IndexPath(const std::vector<std::size_t>& indexes) { assign(indexes.data(), indexes.size()); }
    IndexPath(const IndexPath&) = default;
    IndexPath& operator=(const IndexPath&) = default;
    // A moved-from path is empty.
    IndexPath(IndexPath&& other) noexcept;
    IndexPath& operator=(IndexPath&& other) noexcept;

    static IndexPath forRow(std::size_t row, std::size_t section) { return IndexPath{section, row}; }
    static IndexPath forItem(std::size_t item, std::size_t section) { return IndexPath{section, item}; }

    // Position 0 and 1 (0 when the path is shorter).
    std::size_t section() const { return indexAt(0); }
    std::size_t row() const { return indexAt(1); }
    std::size_t item() const { return indexAt(1); }

    std::size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    // 0 past the end.
    std::size_t indexAt(std::size_t position) const { return position < length_ ? data()[position] : 0; }
    std::vector<std::size_t> indexes() const { return {data(), data() + length_}; }
    IndexPath appending(std::size_t index) const;
    IndexPath removingLast() const;
    // Strictly longer than `other` and equal to it at every position `other` has.
    bool isDescendantOf(const IndexPath& other) const;

    // "{length = 2, path = 0 - 3}", as the platform writes index paths.
    std::string description() const;

    bool operator==(const IndexPath& other) const;
    std::strong_ordering operator<=>(const IndexPath& other) const;

private:
    // Paths of a table, a collection or a grid's cell fit inside: a grid's refresh makes one
    // per changed cell, thousands a reply, without an allocation each. Longer ones (deep trees)
    // live in `longer_`.
    static constexpr std::size_t kInline = 4;

    const std::size_t* data() const { return length_ <= kInline ? inline_ : longer_.data(); }
    // Inline, as the moves below: a grid's refresh makes and moves thousands of short paths.
    void assign(const std::size_t* indexes, std::size_t length) {
        length_ = length;
        if (length <= kInline) {
            for (std::size_t i = 0; i < length; ++i) inline_[i] = indexes[i];
            longer_.clear();
        } else {
            longer_.assign(indexes, indexes + length);
        }
    }

    std::size_t inline_[kInline] = {};
    std::size_t length_ = 0;
    std::vector<std::size_t> longer_;
};

inline IndexPath::IndexPath(IndexPath&& other) noexcept
    : length_(std::exchange(other.length_, 0)), longer_(std::move(other.longer_)) {
    for (std::size_t i = 0; i < kInline; ++i) inline_[i] = other.inline_[i];
}

inline IndexPath& IndexPath::operator=(IndexPath&& other) noexcept {
    if (this == &other) return *this;
    for (std::size_t i = 0; i < kInline; ++i) inline_[i] = other.inline_[i];
    length_ = std::exchange(other.length_, 0);
    longer_ = std::move(other.longer_);
    other.longer_.clear();
    return *this;
}

}  // namespace platform::ui

template <>
struct std::hash<platform::ui::IndexPath> {
    std::size_t operator()(const platform::ui::IndexPath& path) const noexcept;
};
