#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/datagrid/datasources/GridSortOptions.h"

class DataCell;
class Row;

// Orders the rows of a server-defined table by the cell at the options' sort column: numerically,
// by date and time, or by text, according to the cells' types. It is a strict weak ordering for
// any mix of cells, so a standard sort always ends normally:
//   - the kind is compared first: numbers (both cells numeric), then dates and times (both cells
//     DATE or TIME), then texts; a pair of different kinds orders by kind;
//   - numbers that are not a number come after all numbers; date and time texts that parse in
//     neither form come after those that do (and order by text among themselves);
//   - a row without a cell at the sort column comes after every row that has one.
// The direction reverses the order of values within a kind; those "after" rules hold both ways.
// Made for one sort and then dropped.
class RowComparator {
public:
    explicit RowComparator(GridSortOptions options);

    // True when a goes before b.
    bool operator()(const std::shared_ptr<Row>& a, const std::shared_ptr<Row>& b) const;

    // "x before y" in ascending order, with the options' sign handling.
    bool compareCells(const std::shared_ptr<DataCell>& x, const std::shared_ptr<DataCell>& y) const;
    // x's value below y's (magnitudes when `absolute`); a value that is not a number comes last.
    static bool compareNumeric(const DataCell& x, const DataCell& y, bool absolute);
    // Byte by byte as unsigned bytes; a prefix before the longer text.
    static bool compareString(const DataCell& x, const DataCell& y);
    // Later moments first; a text parsing in neither form after those that do.
    bool compareTimeString(const DataCell& x, const DataCell& y) const;

    // Seconds since 1970 of a "HH:mm:ss" text on the comparator's day, else of a "MM/dd/yy" text
    // at local midnight; none when the text is neither.
    std::optional<double> parseMoment(const std::string& text) const;

    const GridSortOptions& options() const { return options_; }

private:
    bool less(const DataCell& x, const DataCell& y, bool descending) const;

    GridSortOptions options_;
    // Midnight of the day the comparator was made, by the device's clock and in its time zone.
    double dayStart_ = 0;
    int thisYear_ = 1970;
};
