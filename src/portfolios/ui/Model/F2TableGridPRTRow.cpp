/*
 * Orders portfolio grid rows, and sections through their first visible row. compareRow picks the
 * pair of cells in the sort column and hands it to compareDouble or compareString by cell type,
 * falling back to row ids. The two value comparators are also used by the tree wrappers, so a
 * change here alters both orders.
 */
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"

#include <cmath>
#include <cstring>

#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"

std::shared_ptr<F2TableGridPRTRow> F2TableGridPRTRow::rowWithDataRow(std::shared_ptr<Row> row) {
    return std::make_shared<F2TableGridPRTRow>(std::move(row));
}

// Types not listed, including unknown ones, compare by their display text.
bool F2TableGridPRTRow::comparesNumerically(std::int32_t columnType) {
    switch (columnType) {
    case Column::REAL:
    case Column::INT:
    case Column::PRICE:
    case Column::DATE:
    case Column::TIME:
    case Column::CHANGE: return true;
    default: return false;
    }
}

// Sort types 2 and 3 compare magnitudes; 0 and 2 ascend, other types descend. For -5 and 3, type 1
// puts 3 first, while type 3 compares 5 with 3 and puts -5 first.
int F2TableGridPRTRow::compareDouble(double first, double second, const GridSortOptions& options) {
    if (options.sortType == 2 || options.sortType == 3) {
        first = std::fabs(first);
        second = std::fabs(second);
    }
    const bool ascending = options.sortType == 0 || options.sortType == 2;
    if (first < second) return ascending ? -1 : 1;
    if (first > second) return ascending ? 1 : -1;
    return 0;
}

// Compares bytes, so case matters and "Z" goes before "a" when ascending. If the shared length is
// equal the shorter text is lower: "AB" against "ABC" gives -1 ascending and 1 descending. Sort
// type 2 means plain ascending here, as text has no magnitude.
int F2TableGridPRTRow::compareString(const std::string& first, const std::string& second, const GridSortOptions& options) {
    const std::size_t shorter = std::min(first.size(), second.size());
    int bytes = shorter == 0 ? 0 : std::memcmp(first.data(), second.data(), shorter);
    if (bytes == 0) bytes = first.size() < second.size() ? -1 : (first.size() > second.size() ? 1 : 0);
    if (bytes == 0) return 0;
    const bool ascending = options.sortType == 0 || options.sortType == 2;
    const int order = bytes < 0 ? -1 : 1;
    return ascending ? order : -order;
}

int F2TableGridPRTRow::compareRow(const F2TableGridPRTRow* first, const F2TableGridPRTRow* second, const GridSortOptions& options) {
    if (first && second && first->row() && second->row() && options.sortColumn >= 0 && options.sortOption != 0) {
        const auto column = options.sortColumn;
        if (column < first->row()->dataCellCount() && column < second->row()->dataCellCount()) {
            const auto& a = first->row()->dataCellAt(column);
            const auto& b = second->row()->dataCellAt(column);
            if (a && b && a->type() == b->type()) {
                if (comparesNumerically(a->type())) return compareDouble(a->numericValue(), b->numericValue(), options);
                return compareString(a->displayString(), b->displayString(), options);
            }
        }
    }
    // Reached when sorting is off, a row or cell is missing, or the cell types differ. Equal cells
    // don't get here: they have already returned 0.
    const std::int32_t a = first ? first->rowId() : 0;
    const std::int32_t b = second ? second->rowId() : 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// An empty section, or one whose first row is of another class, gives null, which compareRow
// treats as row id 0.
int F2TableGridPRTRow::compareSection(F2TableGridSection& first, F2TableGridSection& second, const GridSortOptions& options) {
    const auto firstRow = [](F2TableGridSection& section) -> const F2TableGridPRTRow* {
        const auto& rows = section.visibleRows();
        return rows.empty() ? nullptr : dynamic_cast<const F2TableGridPRTRow*>(rows.front().get());
    };
    return compareRow(firstRow(first), firstRow(second), options);
}
