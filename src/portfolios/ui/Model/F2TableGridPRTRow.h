#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/datagrid/tablegrid/F2TableGridRow.h"

class F2TableGridSection;
class Row;
struct GridSortOptions;

// A grid row that shows one row of a portfolio table, with the row's id, its drill depth and a
// child count; and the comparators the portfolio screens order rows and sections with (-1 the
// first goes first, +1 the second, 0 equal). The comparators answer as given even where they are
// no strict order (a NaN compares equal to everything): the grid's sorts stay in bounds whatever
// they answer.
class F2TableGridPRTRow : public F2TableGridRow {
public:
    static std::shared_ptr<F2TableGridPRTRow> rowWithDataRow(std::shared_ptr<Row> row);
    explicit F2TableGridPRTRow(std::shared_ptr<Row> row) : m_row(std::move(row)) {}

    const std::shared_ptr<Row>& row() const { return m_row; }
    std::int32_t rowId() const { return m_rowId; }
    void setRowId(std::int32_t rowId) { m_rowId = rowId; }
    std::int32_t depth() const { return m_depth; }
    void setDepth(std::int32_t depth) { m_depth = depth; }
    std::int32_t childCount() const { return m_childCount; }
    void setChildCount(std::int32_t count) { m_childCount = count; }

    static int compareRow(const F2TableGridPRTRow* first, const F2TableGridPRTRow* second, const GridSortOptions& options);
    static int compareSection(F2TableGridSection& first, F2TableGridSection& second, const GridSortOptions& options);
    static int compareDouble(double first, double second, const GridSortOptions& options);
    static int compareString(const std::string& first, const std::string& second, const GridSortOptions& options);
    // Whether cells of this column type compare by value (else by text).
    static bool comparesNumerically(std::int32_t columnType);

private:
    std::shared_ptr<Row> m_row;
    std::int32_t m_rowId = 0;
    std::int32_t m_depth = 0;
    std::int32_t m_childCount = 0;
};
