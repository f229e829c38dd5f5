/*
 * Builds, orders, hashes and prints grid cell addresses.
 */
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

#include <functional>
#include <vector>

G2GridViewIndexPath G2GridViewIndexPath::gridViewIndexPathForColumn(std::uint32_t column, const std::size_t* rowIndexes,
                                                                    std::size_t length, std::uint32_t section) {
    std::vector<std::size_t> indexes;
    // A null pointer gives the empty row path, whatever `length` says.
    if (rowIndexes) indexes.assign(rowIndexes, rowIndexes + length);
    return {column, IndexPath(std::move(indexes)), section};
}

int G2GridViewIndexPath::compare(const G2GridViewIndexPath& a, const G2GridViewIndexPath& b) {
    // The section plays no part here, so two cells that differ only in section compare as 0
    // although operator== tells them apart.
    auto order = a.rowPath_ <=> b.rowPath_;
    if (order < 0) return -1;
    if (order > 0) return 1;
    if (a.column_ < b.column_) return -1;
    if (a.column_ > b.column_) return 1;
    return 0;
}

std::uint32_t G2GridViewIndexPath::hash() const {
    // Keeps the low 32 bits of the row hash.
    auto rowHash = static_cast<std::uint32_t>(std::hash<IndexPath>{}(rowPath_));
    return 31u * (31u * (31u + section_) + rowHash) + column_;
}

std::string G2GridViewIndexPath::description() const {
    return std::to_string(section_) + " " + rowPath_.description() + " " + std::to_string(column_);
}
