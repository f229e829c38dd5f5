#pragma once

#include "src/datagrid/datasources/GridSortOptions.h"

struct RowInfo;

// "a goes before b" for the row entries of a sorted portfolio grid. Entries that are not data
// rows go first; data rows compare by their cells at the sort column: numerically for numeric
// column types (REAL, INT, PRICE, DATE, TIME, CHANGE), else by display text, bytewise with the
// shorter first on a common prefix. The sort type picks the direction and whether numbers compare
// by absolute value; an unknown type orders nothing.
class RowInfoComparator {
public:
    explicit RowInfoComparator(GridSortOptions options) : options_(options) {}

    bool operator()(const RowInfo& a, const RowInfo& b) const;
    const GridSortOptions& options() const { return options_; }

private:
    GridSortOptions options_;
};
