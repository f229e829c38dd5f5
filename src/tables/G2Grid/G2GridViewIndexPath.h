#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/IndexPath.h"

// The address of one grid cell: section, row path (the row's index among the section's top-level
// rows, then one index per sub-row level) and column. A value; ordered by row path (index-path
// order) and then by column, which is the order the grid view keeps its item records in.
class G2GridViewIndexPath {
public:
    using IndexPath = platform::ui::IndexPath;

    G2GridViewIndexPath() = default;
    G2GridViewIndexPath(std::uint32_t column, IndexPath rowPath, std::uint32_t section)
        : section_(section), rowPath_(std::move(rowPath)), column_(column) {}

    static G2GridViewIndexPath gridViewIndexPathForColumn(std::uint32_t column, IndexPath rowPath, std::uint32_t section) {
        return {column, std::move(rowPath), section};
    }
    // The row path built from `length` indexes.
    static G2GridViewIndexPath gridViewIndexPathForColumn(std::uint32_t column, const std::size_t* rowIndexes,
                                                          std::size_t length, std::uint32_t section);

    std::uint32_t section() const { return section_; }
    const IndexPath& rowPath() const { return rowPath_; }
    void setRowPath(IndexPath rowPath) { rowPath_ = std::move(rowPath); }
    std::uint32_t column() const { return column_; }
    std::size_t rowIndexAtPosition(std::size_t position) const { return rowPath_.indexAt(position); }
    std::size_t rowPathLength() const { return rowPath_.length(); }

    bool isEqualToGridViewIndexPath(const G2GridViewIndexPath& other) const { return *this == other; }
    bool operator==(const G2GridViewIndexPath& other) const {
        return section_ == other.section_ && column_ == other.column_ && rowPath_ == other.rowPath_;
    }
    // Row path first, then column (the section is not compared: records are per section).
    static int compare(const G2GridViewIndexPath& a, const G2GridViewIndexPath& b);

    // 31 × (31 × (31 + section) + hash of the row path) + column, in unsigned 32-bit arithmetic.
    std::uint32_t hash() const;
    // "%u %@ %u": section, row path, column.
    std::string description() const;

private:
    std::uint32_t section_ = 0;
    IndexPath rowPath_;
    std::uint32_t column_ = 0;
};

// `isParentOf`: `other` descends from `path` (IndexPath::isDescendantOf the other way round).
inline bool isParentOf(const platform::ui::IndexPath& path, const platform::ui::IndexPath& other) {
    return other.isDescendantOf(path);
}
