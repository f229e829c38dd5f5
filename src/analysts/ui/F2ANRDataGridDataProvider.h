#pragma once

#include <memory>

#include "src/datagrid/datagrid/F2ExtendedDataGridDataProvider.h"

// The data source of the analyst grid screens, over an F2ANRMarketViewData: the sortable grids'
// provider (fixed rows as header rows of F2TableGridFixedRowCell, group rows as section headers
// across the grid, the sort arrow) with the analyst grids' own rules: the arrow sits on the sorted
// column of every true header row and only for the four known sort types; a section header
// belongs to no grid view, so touching it only highlights it; a tapped header cell of any kind
// goes to the header-selection delegate (the grid screen ignores fixed rows). Main thread only.
class F2ANRDataGridDataProvider : public F2ExtendedDataGridDataProvider {
public:
    static std::shared_ptr<F2ANRDataGridDataProvider> create();

    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
};
