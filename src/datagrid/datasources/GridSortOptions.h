#pragma once

#include <cstdint>

// How a market grid's rows are laid out: no sorting (one section per row group, server order),
// all rows as one sorted section, or each section sorted by itself.
enum GridSortOption : std::int32_t {
    GridSortOptionNone = 0,
    GridSortOptionAllRows = 1,
    GridSortOptionWithinGroups = 2,
};

// Direction and sign handling. Absolute only changes how numbers compare; descending applies to
// every kind of column.
enum GridSortType : std::int32_t {
    GridSortTypeRelativeAscending = 0,
    GridSortTypeRelativeDescending = 1,
    GridSortTypeAbsoluteAscending = 2,
    GridSortTypeAbsoluteDescending = 3,
};

// The sort setting of a market grid, passed by value. All zeros is the setting of a new loader.
struct GridSortOptions {
    std::int32_t sortColumn = 0;
    std::int32_t sortOption = GridSortOptionNone;
    std::int32_t sortType = GridSortTypeRelativeAscending;

    bool operator==(const GridSortOptions&) const = default;
};
