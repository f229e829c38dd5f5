#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"
#include "src/datagrid/datasources/GridSortOptions.h"

class F2MarketViewData;
struct CellExtended;

// A market view grid model as the sortable grids show it: rows marked "fixed" (first-column
// property "fixed" with a number) leave the data rows and show as header rows under the real
// ones; top-group rows open sections; the data rows can be reordered by one column without
// touching the wrapped model. Every answer comes from the wrapped model. Main thread.
//
// Sorting is stable and its comparison a strict order: numbers (of a numeric type) before other
// cells in both directions, NaN after every number, texts case-insensitively, equal cells in
// server order. The row map, sorted or not, holds only the rows that are not fixed.
// docs/marketviewdata.md.
class F2ExtendedMarketViewData : public F2ExtendedGridViewData {
public:
    static std::shared_ptr<F2ExtendedMarketViewData> create(std::shared_ptr<F2MarketViewData> internal);
    explicit F2ExtendedMarketViewData(std::shared_ptr<F2MarketViewData> internal);
    ~F2ExtendedMarketViewData() override;

    // Applies the options; the same options as the last applied (column included) do nothing.
    void sortWithSortOptions(GridSortOptions options);
    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    const std::shared_ptr<F2MarketViewData>& internal() const { return m_internal; }
    // How many times rows were actually reordered or reset (for tests of the no-redo rule).
    int sortsApplied() const { return m_sortsApplied; }

    // F2GridViewData.
    int headerRows() override;
    int headerColumns() override;
    int dataRows() override;
    int dataColumns() override;
    float widthForColumn(unsigned column) override;
    std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
    unsigned columnsForHeaderRow(unsigned headerRow) override;
    F2GridColumnRange dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) override;
    std::optional<std::vector<std::size_t>> rowPathForDataRow(int row) override;
    std::optional<int> maximumNewsHeatBars() override;
    std::shared_ptr<platform::ui::Image> imageForImageCellWithText(const std::string& text) override;
    std::optional<std::shared_ptr<F2GridCellData>> dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) override;

    // F2ExtendedGridViewData.
    int rowNumForFixedRowFromHeaderRowNum(int headerRow) override;
    int headerRowsWithoutFixedRows() override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtFixedRow(int row, int column) override;
    unsigned numberOfSections() override;
    unsigned numberOfRowsForGridView(F2GridView* grid, unsigned section) override;
    bool sectionHasHeaderView(unsigned section) override;
    int rowNumForSection(int section) override;
    int originalRowNumberForRow(int row, int section) override;

private:
    void setupRowMaps();
    void applySort();

    const std::shared_ptr<F2MarketViewData> m_internal;
    GridSortOptions m_sortOptions;
    std::optional<std::vector<int>> m_rowMap;
    std::vector<int> m_noSortRowMap;
    std::vector<int> m_fixedRowMap;
    // Display positions (among the rows that are not fixed) of the top-group rows.
    std::vector<int> m_sections;
    int m_sortsApplied = 0;
};
