#pragma once

#include <map>
#include <memory>
#include <vector>

#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/datasources/GridSortOptions.h"

class F2ExtendedGridViewData;
class F2TableGridFixedRowCell;

// The data source of the sortable monitor grids: the plain provider plus fixed rows (model rows
// pinned under the header, shown as further header rows of F2TableGridFixedRowCell), sections
// opened by a header row drawn across the grid, and the sort arrow over the sorted column. The
// model (F2ExtendedGridViewData) sorts its rows and maps grid rows to its own. A tapped section
// header is reported to the grid's delegate as row kF2GridSectionHeaderRow of its section; a
// tapped fixed row highlights briefly and reports nothing. Made with `create`. Main thread only.
class F2ExtendedDataGridDataProvider : public F2DataGridDataProvider {
public:
    static std::shared_ptr<F2ExtendedDataGridDataProvider> create();

    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    // Takes effect at the next reload.
    void setSortOptions(const GridSortOptions& options) { m_sortOptions = options; }
    // Also drops the fixed-row cells made for the previous model. A model that is not an
    // F2ExtendedGridViewData is shown as the plain provider shows it.
    void setData(std::shared_ptr<F2GridViewData> data) override;
    const std::shared_ptr<F2ExtendedGridViewData>& extendedData() const { return m_extendedData; }

    std::shared_ptr<F2TableGridFixedRowCell> fixedRowCellViewForColumn(F2GridView& grid, unsigned column, unsigned dataRow);
    std::vector<std::shared_ptr<F2TableGridFixedRowCell>>& fixedRowCellsForFixedRowNumber(int row);

    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    std::optional<double> heightForHeaderRow(F2GridView& grid, std::size_t headerRow) override;
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    bool shouldSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    bool gridVIewCellShouldSpill(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;

    std::size_t modelSectionCount() override;
    std::size_t modelRowCount(std::size_t section) override;

private:
    bool isFixedRowCell(const F2TableGridHeaderCell& cell) const;

    GridSortOptions m_sortOptions{};
    std::shared_ptr<F2ExtendedGridViewData> m_extendedData;
    std::map<int, std::vector<std::shared_ptr<F2TableGridFixedRowCell>>> m_fixedRowCells;
};
