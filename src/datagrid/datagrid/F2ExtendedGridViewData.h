#pragma once

#include <cstddef>
#include <limits>

#include "src/datagrid/datagrid/F2GridViewData.h"

class F2GridView;

// The grid row of a section's header row in an index path (row −1 of the section).
inline constexpr std::size_t kF2GridSectionHeaderRow = std::numeric_limits<std::size_t>::max();

// A grid model with fixed rows (data rows pinned under the header, shown as further header rows),
// sections opened by a section-header row, and its own row order. `headerRows` counts the true
// header rows followed by one header row per fixed row.
class F2ExtendedGridViewData : public F2GridViewData {
public:
    virtual int rowNumForFixedRowFromHeaderRowNum(int headerRow) = 0;
    virtual int headerRowsWithoutFixedRows() = 0;
    virtual std::shared_ptr<F2GridCellData> dataForDataCellAtFixedRow(int row, int column) = 0;
    // At least 1.
    virtual unsigned numberOfSections() = 0;
    // The grid may be null when the caller has none at hand.
    virtual unsigned numberOfRowsForGridView(F2GridView* grid, unsigned section) = 0;
    virtual bool sectionHasHeaderView(unsigned section) = 0;
    virtual int rowNumForSection(int section) = 0;
    // Row −1 stands for the section's header row.
    virtual int originalRowNumberForRow(int row, int section) = 0;
};
